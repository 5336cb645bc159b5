/*
 * Builds random texts for a number field, drawing each choice from the caller's Dice.
 * NumberFieldText sets a signed, zero-padded or out-of-range number between optional blanks.
 * HostileFieldText picks evenly among six kinds of text and uses NumberFieldText for two of them,
 * once with random bytes appended, so plain numbers stay in the mix.
 */
#include "tests/reliability/field_texts.h"

#include <QStringList>

namespace {

QString Blanks(Dice& dice) {
    static const QString kBlanks[] = {"", "", " ", "\t", "  \t "};
    return kBlanks[dice.Below(5)];
}

// Half the texts decode the bytes as Latin-1 and half as UTF-8, where invalid sequences turn into
// U+FFFD.
QString RandomBytes(Dice& dice, int length) {
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(static_cast<char>(dice.Below(256)));
    return dice.Percent(50) ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

} // namespace

QString NumberFieldText(Dice& dice) {
    static const QStringList kEdges = {
        "2147483647",  "2147483648",   "-2147483648",    "-2147483649", "4294967295", "4294967296",
        "99999999999", "-99999999999", QString(35, '9'), "0",           "00",         "007"};
    QString number;
    switch (dice.Below(4)) {
    case 0:
        number = kEdges[dice.Below(static_cast<int>(kEdges.size()))];
        break;
    case 1:
        number = QString::number(-dice.Between(1, 5000));
        break;
    case 2:
        number = "+" + QString::number(dice.Below(100000));
        break;
    default:
        // Up to two zeros go in front, so 7 can come out as 7, 07 or 007.
        number = QString(dice.Below(3), '0') + QString::number(dice.Below(1000));
        break;
    }
    return Blanks(dice) + number + Blanks(dice);
}

QString HostileFieldText(Dice& dice) {
    // The no-break space entry is split in two literals because a hex escape would otherwise
    // swallow the 42 as further hex digits.
    static const QStringList kOddTexts = {
        "",
        " \t ",
        "-0",
        "+0",
        "-",
        "+",
        "0x1A",
        "12a",
        "4 2",
        "1e3",
        "3.5",
        "--5",
        "+-5",
        "5-",
        "\n42",
        "42\n",
        "\r\n",
        "\x01\x02",
        "\x7f",
        "\xc3\xa9",
        "42\xc3\xa9",
        "\xef\xbc\x94\xef\xbc\x92", // full-width 4 2
        "\xd9\xa4\xd9\xa2",         // Arabic-Indic 4 2
        "\xc2\xa0"
        "42",                       // a no-break space first
        "\xf0\x9f\x98\x80",         // an emoji
        "\xe4\xb8\x80\xe4\xba\x8c", // 一二
    };
    switch (dice.Below(6)) {
    case 0:
        return kOddTexts[dice.Below(static_cast<int>(kOddTexts.size()))];
    case 1:
        return RandomBytes(dice, dice.Between(1, 64));
    case 2: { // 10,000 characters
        static const QString kFills[] = {"9", "0", " ", "a", "\xc3\xa9"};
        QString text = kFills[dice.Below(5)].repeated(10000);
        // Three characters replace three, so the length stays 10,000.
        if (dice.Percent(50))
            text.replace(0, 3, "42 ");
        return text;
    }
    case 3: // a lone half of a surrogate pair, or a NUL inside a number
        // A QString stores its length, so the NUL does not end it and the x stays part of the
        // text.
        return dice.Percent(50) ? QString("12") + QChar(0xD800) : QString("12") + QChar(0) + "x";
    case 4:
        return NumberFieldText(dice) + RandomBytes(dice, dice.Between(1, 4));
    default:
        return NumberFieldText(dice);
    }
}
