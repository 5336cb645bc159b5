#pragma once
// Dialog units and pixels. A dialog's sizes are given in units of its font,
// so that the dialog grows with the font: a horizontal unit is a quarter of
// the font's average character width, a vertical unit an eighth of its height.

#include "toolkit/types.h"

#include <QFont>

// number × numerator / denominator, rounded half away from zero, without
// overflowing in between; -1 for a zero denominator.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

// The font a dialog template names, at its point size on a 96 dpi screen.
QFont DialogFont(LPCTSTR lpszFaceName, int nPointSize);

// The font's base units: the average width of the letters A to Z and a to z,
// rounded, and the height of a line (ascent plus descent), in pixels.
CSize DialogBaseUnits(const QFont& font);

// A rectangle in dialog units as pixels: left and width by the horizontal
// unit, top and height by the vertical one.
CRect DialogUnitsToPixels(int x, int y, int cx, int cy, CSize baseUnits);
