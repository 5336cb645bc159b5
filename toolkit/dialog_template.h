#pragma once
// A dialog as data: its window style, place and size in dialog units, title
// and font, and its controls in order. The order of the controls is also
// the order of their windows: Tab visits the tab stops in it, and later
// controls are drawn over earlier ones.

#include "toolkit/compiled_resource.h"
#include "toolkit/constants.h"

#include <functional>
#include <span>

enum class DialogItemClass {
    Button, // push button, radio button or group box, by its BS_ style
    Edit,   // a one-line text field
    Static, // a text or an icon, by its SS_ style
};

// One control. Positions and sizes are in dialog units: a quarter of the
// dialog font's average character width across, an eighth of its height down.
struct DialogItemTemplate {
    int nID;
    DialogItemClass itemClass;
    LPCTSTR lpszText;
    short x;
    short y;
    short cx;
    short cy;
    DWORD style;      // WS_CHILD, WS_VISIBLE and the control's own styles
    UINT nIconID = 0; // the icon resource an SS_ICON static shows
};

struct DialogTemplate {
    DWORD style; // DS_SETFONT: the controls use the font below
    short x;
    short y;
    short cx; // the size of the client area
    short cy;
    LPCTSTR lpszTitle;
    short nPointSize;
    LPCTSTR lpszFaceName;
    std::span<const DialogItemTemplate> items;
};

// A dialog template compiled into the program under its resource number.
class DialogResource : public CompiledResource {
  public:
    DialogResource(UINT nID, const DialogTemplate& dialog)
        : CompiledResource(ResourceKind::Dialog, nID), m_dialog(dialog) {}

    static const DialogTemplate* Find(UINT nID) {
        const auto* resource =
            static_cast<const DialogResource*>(CompiledResource::Find(ResourceKind::Dialog, nID));
        return resource ? &resource->m_dialog : nullptr;
    }

    static void ForEach(const std::function<void(const DialogTemplate&)>& fn) {
        CompiledResource::ForEach(ResourceKind::Dialog, [&fn](const CompiledResource& resource) {
            fn(static_cast<const DialogResource&>(resource).m_dialog);
        });
    }

  private:
    const DialogTemplate& m_dialog;
};
