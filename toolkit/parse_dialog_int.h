#pragma once
// How a dialog field's text is read as a whole number.

#include <string_view>

// Reads the first 31 characters of the text (UTF-8, up to a NUL) as a
// decimal int: blanks and tabs skipped before it, then an optional sign and
// digits as strtol reads them, a value beyond the int range held at its
// nearest end, and blanks and tabs after it. Refused (false, value left
// alone) when anything else follows, or when the value is 0 and the text
// does not begin with the digit 0: an empty text, "-0", "+0", "-" or "x".
bool ParseDialogInt(std::string_view text, int& value);
