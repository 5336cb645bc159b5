#pragma once
// An icon compiled into the program: the same picture in several sizes, as
// images of the Qt resource system.

#include "toolkit/compiled_resource.h"

#include <QIcon>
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

  private:
    const std::span<const char* const> m_imagePaths;
    void (*const m_pfnLoadImages)();
};
