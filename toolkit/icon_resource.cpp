/*
 * Turns a compiled icon's list of image paths into a Qt icon or a single picture. Both ways start
 * at Find, which runs the images' loader before a path is read, and decode through PngReader; Load
 * gathers all the sizes, while Picture compares widths, then decodes and scales one.
 */
#include "toolkit/icon_resource.h"

#include <QImageReader>
#include <QPixmap>
#include <cmath>

namespace {

// The images are PNG files, which the image reader reads itself; looking
// for the format would load every image plugin to ask.
class PngReader : public QImageReader {
  public:
    explicit PngReader(const char* path) : QImageReader(QString::fromUtf8(path), "png") {
        setAutoDetectImageFormat(false);
    }
};

} // namespace

const IconResource* IconResource::Find(UINT nID) {
    const auto* resource =
        static_cast<const IconResource*>(CompiledResource::Find(ResourceKind::Icon, nID));
    // This runs at every successful lookup, so the function has to bear repeated calls.
    if (resource)
        resource->m_pfnLoadImages();
    return resource;
}

QIcon IconResource::Load(UINT nID) {
    const IconResource* resource = Find(nID);
    if (!resource)
        return QIcon();
    QIcon icon;
    for (const char* path : resource->m_imagePaths)
        icon.addPixmap(QPixmap::fromImage(PngReader(path).read()));
    return icon;
}

QPixmap IconResource::Picture(UINT nID, int nSize, qreal devicePixelRatio) {
    const IconResource* resource = Find(nID);
    if (!resource)
        return QPixmap();
    const int wanted = static_cast<int>(std::lround(nSize * devicePixelRatio));
    // The smallest image at least as large as wanted, else the largest.
    const char* best = nullptr;
    int bestWidth = 0;
    for (const char* path : resource->m_imagePaths) {
        // The size comes from the PNG header, so only the chosen image is decoded.
        const int width = PngReader(path).size().width();
        // With widths 16, 32 and 48 and 24 wanted, 32 replaces 16 and 48 is refused; with 64
        // wanted, the choice climbs to 48.
        const bool better =
            bestWidth < wanted ? width > bestWidth : width >= wanted && width < bestWidth;
        if (!best || better) {
            best = path;
            bestWidth = width;
        }
    }
    if (!best)
        return QPixmap();
    QImage image = PngReader(best).read();
    if (image.width() != wanted)
        image = image.scaled(wanted, wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap picture = QPixmap::fromImage(image);
    // A size of 16 at ratio 1.5 gives 24 pixels, which this makes Qt lay out as 16.
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}
