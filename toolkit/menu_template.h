#pragma once
// A menu bar as data: its popups in order, each with its items. In a text an
// ampersand marks the mnemonic letter that follows it ("e&Xit").

#include "toolkit/compiled_resource.h"
#include "toolkit/constants.h"

#include <span>

struct MenuItemTemplate {
    UINT nFlags;      // MF_STRING or MF_SEPARATOR, with MF_CHECKED for a check mark
    UINT nID;         // the command; 0 for a separator
    LPCTSTR lpszText; // null for a separator
};

struct MenuPopupTemplate {
    LPCTSTR lpszText;
    std::span<const MenuItemTemplate> items;
};

// A menu template compiled into the program under its resource number.
class MenuResource : public CompiledResource {
  public:
    MenuResource(UINT nID, std::span<const MenuPopupTemplate> popups)
        : CompiledResource(ResourceKind::Menu, nID), m_popups(popups) {}

    static const MenuResource* Find(UINT nID) {
        return static_cast<const MenuResource*>(CompiledResource::Find(ResourceKind::Menu, nID));
    }

    const std::span<const MenuPopupTemplate> m_popups;
};
