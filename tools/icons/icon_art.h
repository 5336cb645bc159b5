#pragma once
// The program's icon, drawn pixel by pixel at each size a desktop asks for,
// so that every line and digit stays sharp.

#include <QImage>
#include <QString>
#include <array>

inline constexpr std::array kIconSizes{16, 32, 48, 64, 128, 256};

// The icon at size x size pixels. At 16: a light grey square split 3 x 3 by
// teal lines. From 32 up: a 3 x 3 grid of light grey cells in black lines,
// the cells holding the digits 1 to 9, each in a colour of its own.
QImage RenderSudokuIcon(int size);

// The name of the icon's file at that size, as kept under res/icons.
QString IconFileName(int size);
