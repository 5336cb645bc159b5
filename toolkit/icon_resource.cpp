#include "toolkit/icon_resource.h"

QIcon IconResource::Load(UINT nID) {
    const auto* resource =
        static_cast<const IconResource*>(CompiledResource::Find(ResourceKind::Icon, nID));
    if (!resource)
        return QIcon();
    resource->m_pfnLoadImages();
    QIcon icon;
    for (const char* path : resource->m_imagePaths)
        icon.addFile(QString::fromUtf8(path));
    return icon;
}
