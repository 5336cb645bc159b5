#include "toolkit/parse_dialog_int.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kCharactersRead = 31;

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool ParseDialogInt(std::string_view text, int& value) {
    // The field holds characters, this text bytes. Cutting at 31 bytes
    // decides as cutting at 31 characters would: up to the first non-ASCII
    // character the two counts agree, and a non-ASCII character within the
    // cut refuses the text whichever way it was cut.
    const std::string head(text.substr(0, std::min(text.find('\0'), kCharactersRead)));
    const char* first = head.c_str();
    while (IsBlankOrTab(*first))
        ++first;
    char* end = nullptr;
    const long parsed = std::strtol(first, &end, 10);
    if (parsed == 0 && *first != '0')
        return false;
    while (IsBlankOrTab(*end))
        ++end;
    if (*end != '\0')
        return false;
    value = static_cast<int>(std::clamp<long>(parsed, INT_MIN, INT_MAX));
    return true;
}
