// Data exchange between a dialog's members and its controls: the reading of
// whole numbers on its own, radio groups both ways, and a number field whose
// refused text is told to the player and leaves the dialog open.
#include "tests/support/dialog_driver.h"
#include "tests/support/test_dialog_template.h"
#include "toolkit/data_exchange.h"
#include "toolkit/parse_dialog_int.h"
#include "toolkit/win_app.h"

#include <QLineEdit>
#include <QRadioButton>
#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

struct Reading {
    std::string text;
    std::optional<int> value; // none: refused
};

// Plain zeros give 0, but a signed zero is refused. Numbers beyond the range of int are accepted
// and held at its nearest end, so 2147483648 reads as INT_MAX.
const Reading kReadings[] = {
    {"0", 0},
    {"00", 0},
    {"007", 7},
    {"1234", 1234},
    {" \t 42 \t ", 42},
    {"+7", 7},
    {"-5", -5},
    {"2147483647", INT_MAX},
    {"2147483648", INT_MAX},
    {"-2147483648", INT_MIN},
    {"-2147483649", INT_MIN},
    {std::string(35, '9'), INT_MAX},       // only 31 nines are read
    {std::string(30, ' ') + "12", 1},      // the cut leaves the 1
    {std::string(31, ' ') + "12", {}},     // and here nothing
    {"5" + std::string(30, ' ') + "x", 5}, // the x lies beyond the cut
    {std::string("12\0x", 4), 12},         // a NUL ends the text
    {"\n5", 5},                            // strtol skips other white space itself
    {"", {}},
    {"   ", {}},
    {"-0", {}},
    {"+0", {}},
    {"-", {}},
    {"+", {}},
    {"12a", {}},
    {"4 2", {}},
    {"0x10", {}},
    {"1e3", {}},
    {"5\n", {}},
    {"- 5", {}},
    {"٣", {}},                                        // a digit of another script is no digit
    {"12\xEF\xBC\x95", {}},                           // nor is a full-width one
    {std::string(30, '1') + "\xE4\xB8\x80", {}},      // a Chinese character in the cut
    {std::string(31, '1') + "\xE4\xB8\x80", INT_MAX}, // and one just beyond it
};

// GoogleTest finds this by argument type, so it must stay in the namespace of Reading. A failing
// case then shows its text.
void PrintTo(const Reading& reading, std::ostream* os) {
    *os << testing::PrintToString(reading.text);
}

class ReadingNumbers : public testing::TestWithParam<Reading> {};

TEST_P(ReadingNumbers, AcceptsOrRefusesTheText) {
    // A refused text must leave the caller's variable alone, so the expected value of a refusal is
    // this marker. No accepted row yields -12345, so a stray write shows.
    constexpr int kUntouched = -12345;
    int value = kUntouched;
    const bool accepted = ParseDialogInt(GetParam().text, value);
    EXPECT_EQ(accepted, GetParam().value.has_value());
    EXPECT_EQ(value, GetParam().value.value_or(kUntouched));
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadingNumbers, testing::ValuesIn(kReadings));

constexpr UINT kTemplate = 910;
constexpr int kFirst = 400;
constexpr int kSecond = 401;
constexpr int kThird = 402;
constexpr int kNumber = 410;
constexpr int kLaterNumber = 411;

using enum DialogItemClass;

// The radio group starts at First and ends before the number field, the next item with WS_GROUP.
// The group box stands between First and Second without WS_GROUP, so a walk over the group meets
// an item that is no radio button and must neither stop at it nor count it.
constexpr DialogItemTemplate kItems[] = {
    {IDOK, Button, "OK", 100, 10, 50, 14, kControl | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {kFirst, Button, "First", 15, 15, 40, 10, kControl | BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_STATIC, Button, "Group", 10, 5, 60, 50, kControl | BS_GROUPBOX},
    {kSecond, Button, "Second", 15, 27, 40, 10, kControl | BS_AUTORADIOBUTTON},
    {kThird, Button, "Third", 15, 39, 40, 10, kControl | BS_AUTORADIOBUTTON},
    {kNumber, Edit, "", 10, 60, 50, 12, kControl | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {kLaterNumber, Edit, "", 10, 75, 50, 12, kControl | WS_BORDER | WS_TABSTOP},
};
constexpr DialogTemplate kDialog = TestDialogTemplate("Exchange", 160, 95, kItems);
// Ties the number to the template; the dialog's constructor passes on just the number.
const DialogResource kResource(kTemplate, kDialog);

class ExchangeDialog : public CDialog {
  public:
    ExchangeDialog() : CDialog(kTemplate) {}

    int m_nChoice = 0;
    int m_nNumber = 0;
    int m_nLaterNumber = 0;

  protected:
    // The order matters to the refusal test: the choice comes before the number that is refused,
    // and the later number after it.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Radio(pDX, kFirst, m_nChoice);
        DDX_Text(pDX, kNumber, m_nNumber);
        DDX_Text(pDX, kLaterNumber, m_nLaterNumber);
    }
};

// The name given here is the caption the refusal test expects on the message box.
CWinApp testApp("exchange-test");

// The states come in the order First, Second, Third, so the position of a true is the index the
// dialog's member holds.
std::vector<bool> Checks(CDialog& dialog) {
    std::vector<bool> checks;
    for (int id : {kFirst, kSecond, kThird})
        checks.push_back(Control<QRadioButton>(dialog, id)->isChecked());
    return checks;
}

TEST(DataExchange, FillsTheRadioGroupAndTheFieldsAsTheDialogOpens) {
    struct Case {
        int choice;
        std::vector<bool> checks;
    };
    // Indexes run from 0 to 2. Both -1 and 3, one past the last button, must leave the whole group
    // unchecked.
    for (const Case& c : {Case{0, {true, false, false}}, Case{1, {false, true, false}},
                          Case{2, {false, false, true}}, Case{-1, {false, false, false}},
                          Case{3, {false, false, false}}}) {
        SCOPED_TRACE(c.choice);
        ExchangeDialog dialog;
        dialog.m_nChoice = c.choice;
        dialog.m_nNumber = -42;
        RunModal(dialog, [&](QWidget* widget) {
            EXPECT_EQ(Checks(dialog), c.checks);
            EXPECT_EQ(Control<QLineEdit>(dialog, kNumber)->text(), "-42");
            EXPECT_EQ(Control<QLineEdit>(dialog, kLaterNumber)->text(), "0");
            // RunModal returns once the dialog has ended, so each pass has to close its own.
            PressKey(widget, Qt::Key_Escape);
        });
    }
}

TEST(DataExchange, ReadsTheCheckedRadioButtonPassingOverTheGroupBox) {
    ExchangeDialog dialog;
    dialog.m_nChoice = 0;
    EXPECT_EQ(RunModal(dialog,
                       [&](QWidget* widget) {
                           // Third is the fourth button of the group in the template if the group
                           // box is counted, but its index must come out as 2, not 3.
                           Control<QRadioButton>(dialog, kThird)->click();
                           EXPECT_EQ(Checks(dialog), (std::vector<bool>{false, false, true}));
                           PressKey(widget, Qt::Key_Return);
                       }),
              IDOK);
    EXPECT_EQ(dialog.m_nChoice, 2);
}

TEST(DataExchange, ReadsNoChoiceAsMinusOne) {
    ExchangeDialog dialog;
    // No button is checked at the opening, and Enter alone must not check one, so -1 makes the
    // round trip.
    dialog.m_nChoice = -1;
    EXPECT_EQ(RunModal(dialog, [&](QWidget* widget) { PressKey(widget, Qt::Key_Return); }), IDOK);
    EXPECT_EQ(dialog.m_nChoice, -1);
}

TEST(DataExchange, RefusedFieldIsToldAndKeepsTheDialogOpenWithItsTextSelected) {
    ExchangeDialog dialog;
    // The starting values differ from all that is typed below, so a member that was written can be
    // told from one left alone.
    dialog.m_nNumber = 5;
    dialog.m_nLaterNumber = 6;
    // It has to live before the click on OK, as the message box comes up and is answered while
    // that click is handled.
    MessageBoxAnswerer answerer;
    const int result = RunModal(dialog, [&](QWidget* widget) {
        auto* field = Control<QLineEdit>(dialog, kNumber);
        field->setText("12a");
        Control<QLineEdit>(dialog, kLaterNumber)->setText("7");
        Control<QRadioButton>(dialog, kSecond)->click();
        QTest::mouseClick(Control(dialog, IDOK), Qt::LeftButton);

        // Stops here if no box was seen, before the first entry is used.
        ASSERT_EQ(answerer.seen.size(), 1u);
        const SeenMessageBox& box = answerer.seen[0];
        EXPECT_EQ(box.text, "请键入一个整数。");
        EXPECT_EQ(box.caption, "exchange-test");
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.buttons, 1);
        EXPECT_EQ(box.owner, widget);

        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(FocusIn(widget), field);
        EXPECT_EQ(field->selectedText(), "12a");
        EXPECT_EQ(field->text(), "12a");
        // What came before the refused field was read; nothing after it.
        EXPECT_EQ(dialog.m_nChoice, 1);
        // The refused field leaves its member at 5, and the later field, though it holds a valid
        // "7", has not reached its member.
        EXPECT_EQ(dialog.m_nNumber, 5);
        EXPECT_EQ(dialog.m_nLaterNumber, 6);

        // With the text put right, Enter runs the whole exchange again: the number becomes -8, and
        // the 7 typed before the refusal is now read too.
        field->setText("-8");
        PressKey(widget, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    // The second attempt must bring up no further box.
    EXPECT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(dialog.m_nNumber, -8);
    EXPECT_EQ(dialog.m_nLaterNumber, 7);
}

} // namespace
