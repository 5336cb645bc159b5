#pragma once
// An icon compiled into the program: the same picture in several sizes, as
// images of the Qt resource system.

#include "toolkit/compiled_resource.h"

#include <QIcon>
#include <QPixmap>
#include <span>

class IconResource : public CompiledResource {
  public:
    // pfnLoadImages makes the images available (their library's resource
    // initialisation); it runs before the icon is first loaded.
    IconResource(UINT nID, std::span<const char* const> imagePaths, void (*pfnLoadImages)())
        : CompiledResource(ResourceKind::Icon, nID), m_imagePaths(imagePaths),
          m_pfnLoadImages(pfnLoadImages) {}

    // The icon with all its sizes; a null icon if there is none by that number.
    static QIcon Load(UINT nID);
    // The icon as one picture of nSize × nSize pixels on a screen of the
    // device pixel ratio: its smallest image that is large enough, scaled
    // if none is exact. Made afresh and owned by whoever holds it: unlike
    // an icon's pixmaps, nothing of it stays behind in Qt's pixmap cache.
    static QPixmap Picture(UINT nID, int nSize, qreal devicePixelRatio);

  private:
    // The resource with its images available; null if there is none.
    static const IconResource* Find(UINT nID);

    const std::span<const char* const> m_imagePaths;
    void (*const m_pfnLoadImages)();
};
