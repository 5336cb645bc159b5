#pragma once
// Drawing objects: solid brushes and fonts. Each is made by a Create
// function that returns a handle, lives until DeleteObject, and is usually
// held in a CBrush or CFont that a device context can select. As on any
// graphics system a process may hold only so many at once: past that the
// Create functions fail and return null. Stock objects are always there and
// count against no limit.

#include "toolkit/object.h"
#include "toolkit/qt/text_images.h"
#include "toolkit/types.h"

#include <QFont>
#include <memory>

// What a handle stands for.
struct GdiObjectData {
    virtual ~GdiObjectData() = default;
    // What DeleteObject does with the object once it is let go.
    virtual void Destroy() { delete this; }
    bool stock = false; // shared for the whole run; DeleteObject leaves it alone
};

struct GdiBrushData final : GdiObjectData {
    COLORREF color = 0;
};

struct GdiFontData final : GdiObjectData {
    // The font with the images of text drawn in it, shared by every handle
    // of the same request, so that a font made anew for each drawing draws
    // from images.
    std::shared_ptr<TextImages> text;
    const QFont& Font() const { return text->Font(); }
    // The height a line of text fills: the cell height asked for, or 0 for
    // the font's own ascent + descent, measured when text is drawn.
    int cellHeight = 0;
    // Kept for a font made next, as a painting makes and deletes one for
    // nearly every text it draws.
    void Destroy() override;
};

using HGDIOBJ = GdiObjectData*;
using HBRUSH = GdiBrushData*;
using HFONT = GdiFontData*;

// How many drawing objects a process may hold at once.
inline constexpr int kDrawingObjectLimit = 10000;

// Null when the process already holds kDrawingObjectLimit objects.
HBRUSH CreateSolidBrush(COLORREF color);

// A font by face name and size. A positive height is the character cell
// height (ascent + descent) in pixels, a negative one the em height, 0 the
// default size; a width above 0 is the average character width, else the
// face's own. A missing face gives whatever font matching finds. Text is
// always drawn without antialiasing, so escapement, orientation, character
// set, precisions, quality, and pitch and family are not looked at.
HFONT CreateFontA(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                  DWORD fdwItalic, DWORD fdwUnderline, DWORD fdwStrikeOut, DWORD fdwCharSet,
                  DWORD fdwOutputPrecision, DWORD fdwClipPrecision, DWORD fdwQuality,
                  DWORD fdwPitchAndFamily, LPCSTR lpszFace);

BOOL DeleteObject(HGDIOBJ hObject);

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int SYSTEM_FONT = 13;
// A stock object: WHITE_BRUSH or SYSTEM_FONT (the default font); null for others.
HGDIOBJ GetStockObject(int fnObject);

// Holds one drawing object by its handle and deletes it at the latest when
// the holder goes.
class CGdiObject : public CObject {
  public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }

    // Takes over the handle; FALSE for a null handle or while one is held.
    BOOL Attach(HGDIOBJ hObject);
    // Deletes the object held; FALSE if there is none.
    BOOL DeleteObject();

  protected:
    HGDIOBJ m_hObject = nullptr;
};

class CBrush : public CGdiObject {
  public:
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
  public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
