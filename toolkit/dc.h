#pragma once
// A device context: drawing on a window through a QPainter, pixel exact and
// without antialiasing. It starts with the usual defaults: a white brush, a
// solid black pen one pixel wide, black text on a white background drawn
// in opaque mode (text fills its character cells with the background
// colour), and the default font. All geometry is in logical pixels.
//
// As on any graphics system, drawing may be gathered and done together:
// fills are drawn at the latest by the next drawing that is not a fill, and
// all is drawn when the context goes.

#include "toolkit/gdi_object.h"
#include "toolkit/qt/fill_run.h"
#include "toolkit/qt/paint_device.h"
#include "toolkit/types.h"

#include <QPainter>
#include <memory>

class CWnd;
class PaintRecord;

class CDC {
  public:
    // The painter's transform, clip and device are read as the context is
    // made; they stay so while it draws.
    explicit CDC(QPainter* painter);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Each selection returns the object selected before, at first the
    // context's own default one; null, with nothing changed, for an
    // object that holds no handle.
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);

    // Each returns the colour set before.
    COLORREF SetBkColor(COLORREF color);
    COLORREF SetTextColor(COLORREF color);

    // The text's top left corner at (x, y); its character cells are filled
    // with the background colour first.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    // With ETO_OPAQUE the rectangle is filled with the background colour as
    // well; the text is not clipped to it. lpDxWidths must be null.
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, int nCount,
                    const int* lpDxWidths);

    // Lines with the pen, from the current position to the point given,
    // which is left out. Only lines across or down are pixel exact.
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    // The outline with the pen on the rectangle's edge pixels (left to
    // right - 1, top to bottom - 1), the inside with the brush.
    BOOL Rectangle(int x1, int y1, int x2, int y2);

  protected:
    // For contexts that make their painter after the base is constructed.
    void SetPainter(QPainter* painter);
    // Draws what is gathered; nothing is drawn after.
    void EndDrawing();
    // For contexts that keep what they draw in a record, as well or alone.
    void SetRecord(PaintRecord* record) { m_pRecord = record; }

  private:
    void Fill(const QRect& rect, COLORREF color);
    void DrawFills();
    int DeviceDpi();

    QPainter* m_pPainter = nullptr;
    PaintRecord* m_pRecord = nullptr;
    PaintDevice m_device;
    int m_nDpi = 0; // the device's, read when first needed
    FillRun m_fills;
    CBrush m_defaultBrush;
    CFont m_defaultFont;
    // What is selected; the objects' drawing data is copied at the
    // selection, so drawing never reads through a handle.
    CBrush* m_pBrush = &m_defaultBrush;
    CFont* m_pFont = &m_defaultFont;
    COLORREF m_crBrush;
    std::shared_ptr<TextImages> m_text;
    int m_nFontCellHeight = 0;
    COLORREF m_crBk;
    COLORREF m_crText;
    CPoint m_ptCurrent;
};

// The device context of a window's painting, in its client coordinates.
// While the window keeps its paintings as records, it draws into the record
// as well, or only into it when the painting is recorded ahead.
class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

  private:
    std::unique_ptr<QPainter> m_painter;
};
