#pragma once
// Drawing objects: solid brushes and fonts. Each is made by a Create
// function that returns a handle, lives until DeleteObject, and is usually
// held in a CBrush or CFont that a device context can select.

#include "toolkit/object.h"
#include "toolkit/types.h"

#include <QFont>

// What a handle stands for.
struct GdiObjectData {
    virtual ~GdiObjectData() = default;
};

struct GdiBrushData final : GdiObjectData {
    COLORREF color = 0;
};

struct GdiFontData final : GdiObjectData {
    QFont font;
    int cellHeight = 0; // ascent + descent: the height a line of text fills
};

using HGDIOBJ = GdiObjectData*;
using HBRUSH = GdiBrushData*;
using HFONT = GdiFontData*;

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
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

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
