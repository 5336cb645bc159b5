#include "toolkit/icon_resource.h"

#include <QImageReader>
#include <QPixmap>

QIcon IconResource::Load(UINT nID) {
    const auto* resource =
        static_cast<const IconResource*>(CompiledResource::Find(ResourceKind::Icon, nID));
    if (!resource)
        return QIcon();
    resource->m_pfnLoadImages();
    QIcon icon;
    for (const char* path : resource->m_imagePaths) {
        // The images are PNG files, which the image reader reads itself;
        // looking for the format would load every image plugin to ask.
        QImageReader reader(QString::fromUtf8(path), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
