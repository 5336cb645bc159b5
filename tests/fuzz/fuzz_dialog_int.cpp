// Fuzz target: the reading of a whole number from a dialog field, checked
// against a reference written here from the rules, character by character
// with a digit loop of its own. Each input is read twice: as it is, and as
// a shaped text built from tokens (digits, blanks, signs, numbers at the
// edges of the 32-bit range, control and non-ASCII characters), so that
// seeded random inputs reach every rule too.
#include "toolkit/parse_dialog_int.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kCharactersRead = 31;
constexpr int kUntouched = 0x5EED; // what the reader must leave alone on refusal

// One character of the field: the ASCII code, or kNonAscii for anything else.
constexpr int kNonAscii = -1;

// The field's text as characters, up to a NUL: a UTF-8 sequence is one
// character, and so is a stray byte that begins no sequence.
std::vector<int> FieldCharacters(std::string_view text) {
    std::vector<int> characters;
    std::size_t i = 0;
    while (i < text.size() && text[i] != '\0') {
        const auto lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) {
            characters.push_back(lead);
            continue;
        }
        const std::size_t followers = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        for (std::size_t n = 0; n < followers && i < text.size(); ++n) {
            const auto next = static_cast<unsigned char>(text[i]);
            if (next < 0x80 || next > 0xBF)
                break;
            ++i;
        }
        characters.push_back(kNonAscii);
    }
    return characters;
}

bool IsBlankOrTab(int c) {
    return c == ' ' || c == '\t';
}
// The white space that the C runtime's number reading skips on its own.
bool IsCSpace(int c) {
    return IsBlankOrTab(c) || (c >= '\n' && c <= '\r');
}
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// The rules: the first 31 characters; blanks and tabs, then the number as
// the C runtime reads base 10 (its own white space, a sign, digits), held
// within the int range; refused when the value is 0 and the first
// character after the blanks is not the digit 0, or when anything but
// blanks and tabs follows the number. The value on acceptance, else none.
std::optional<int> ReferenceRead(std::string_view text) {
    std::vector<int> field = FieldCharacters(text);
    if (field.size() > kCharactersRead)
        field.resize(kCharactersRead);
    field.push_back('\0'); // so that every look ahead finds an end

    std::size_t at = 0;
    while (IsBlankOrTab(field[at]))
        ++at;
    const int first = field[at];

    std::size_t number = at;
    while (IsCSpace(field[number]))
        ++number;
    const bool negative = field[number] == '-';
    if (field[number] == '-' || field[number] == '+')
        ++number;
    constexpr std::int64_t kMagnitudeCap = std::int64_t{INT_MAX} + 1;
    std::int64_t magnitude = 0;
    std::size_t end = number;
    while (IsDigit(field[end])) {
        magnitude = magnitude * 10 + (field[end] - '0');
        if (magnitude > kMagnitudeCap)
            magnitude = kMagnitudeCap;
        ++end;
    }
    if (end == number) // no digits: nothing was read, and the value is 0
        end = at;
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    const int value = signedValue > INT_MAX ? INT_MAX : static_cast<int>(signedValue);

    if (value == 0 && first != '0')
        return std::nullopt;
    while (IsBlankOrTab(field[end]))
        ++end;
    if (field[end] != '\0')
        return std::nullopt;
    return value;
}

// A text built from tokens: the first byte gives the count, each further
// byte picks one, digits most often.
std::string ShapedText(const std::uint8_t* data, std::size_t size) {
    static const std::string kTokens[] = {
        " ",
        "\t",
        "+",
        "-",
        "0",
        "00",
        "2147483647",
        "2147483648",
        "-2147483648",
        "4294967296",
        "99999999999",
        "\n",
        "\r",
        "\v",
        "\f",
        "x",
        "0x",
        "\xC3\xA9",
        "\xE2\x82\xAC",
        "\xF0\x9F\x98\x80",
        "\xFF",
        "\x80",
        std::string(1, '\0'),
        "\xEF\xBC\x95", // a full-width five
    };
    constexpr std::size_t kTokenCount = sizeof kTokens / sizeof kTokens[0];
    std::string text;
    if (size == 0)
        return text;
    const std::size_t count = data[0] % 24;
    for (std::size_t i = 1; i <= count && i < size; ++i) {
        const std::uint8_t pick = data[i];
        if (pick < 128)
            text += static_cast<char>('0' + pick % 10);
        else
            text += kTokens[(pick - 128) % kTokenCount];
    }
    return text;
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

void Check(std::string_view text) {
    int value = kUntouched;
    const bool accepted = ParseDialogInt(text, value);
    const std::optional<int> expected = ReferenceRead(text);
    const bool same = accepted ? expected && *expected == value : !expected && value == kUntouched;
    if (same)
        return;
    std::fprintf(stderr,
                 "field reader differs from the reference on \"%s\": read %s %d, expected %s %d\n",
                 Escaped(text).c_str(), accepted ? "accepted" : "refused", value,
                 expected ? "accepted" : "refused", expected.value_or(0));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check(std::string_view(reinterpret_cast<const char*>(data), size));
    Check(ShapedText(data, size));
    return 0;
}
