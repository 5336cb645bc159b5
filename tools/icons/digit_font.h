#pragma once
// A hand-made 5 x 7 pixel font of the digits 1 to 9, for icons small enough
// that any outline font would blur.

#include <array>

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// One row per line of the glyph, '#' for an inked pixel, '.' for none.
using Glyph = std::array<const char*, kGlyphHeight>;

// The glyph of a digit from 1 to 9.
const Glyph& DigitGlyph(int digit);
