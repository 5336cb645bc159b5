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
        // The images are PNG files; naming the format spares loading every
        // image plugin to find out.
        QImageReader reader(QString::fromUtf8(path), "png");
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
