/*
 * Converts dialog units to pixels through the font's measured size. DialogBaseUnits measures the
 * font, and DialogUnitsToPixels scales by the result, with MulDiv doing the rounding.
 */
#include "toolkit/qt/dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <cstdint>

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

} // namespace

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0)
        return -1;
    std::int64_t product = std::int64_t{nNumber} * nNumerator;
    std::int64_t divisor = nDenominator;
    if (divisor < 0) {
        divisor = -divisor;
        product = -product;
    }
    // Half the divisor is added to the magnitude: 7 * 6 / 4 is 10.5 and gives 44 / 4 = 11, and -7
    // gives -11.
    const std::int64_t quotient =
        product >= 0 ? (product + divisor / 2) / divisor : -((-product + divisor / 2) / divisor);
    return static_cast<int>(quotient);
}

QFont DialogFont(LPCTSTR lpszFaceName, int nPointSize) {
    QFont font(QString::fromUtf8(lpszFaceName ? lpszFaceName : ""));
    // The point size is the height of the characters without the line's extra leading.
    font.setPixelSize(MulDiv(nPointSize, kScreenDpi, kPointsPerInch));
    return font;
}

CSize DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    int totalWidth = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        totalWidth += metrics.horizontalAdvance(QChar(letter));
        totalWidth += metrics.horizontalAdvance(QChar(letter - 'A' + 'a'));
    }
    // There are 52 letters, and adding 26 rounds to the nearest: a total of 390 is 7.5 each and
    // gives 8.
    return CSize{(totalWidth + 26) / 52, metrics.height()};
}

CRect DialogUnitsToPixels(int x, int y, int cx, int cy, CSize baseUnits) {
    const int left = MulDiv(x, baseUnits.cx, 4);
    const int top = MulDiv(y, baseUnits.cy, 8);
    // The width is converted by itself, so equal controls stay equally wide wherever they stand.
    return CRect(left, top, left + MulDiv(cx, baseUnits.cx, 4), top + MulDiv(cy, baseUnits.cy, 8));
}
