// A dialog made from a template: its controls and their places, the owner it
// disables and centres over, the keys and buttons that end it, and the
// controls' own behaviour (radio groups, digits-only fields).
#include "tests/support/dialog_driver.h"
#include "tests/support/test_dialog_template.h"
#include "tests/support/top_level_window.h"
#include "toolkit/data_exchange.h"
#include "toolkit/parse_dialog_int.h"
#include "toolkit/qt/dialog_units.h"
#include "toolkit/win_app.h"

#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>

namespace {

constexpr UINT kTemplate = 900;
// No resource is made for this number, so a dialog that asks for it finds no template.
constexpr UINT kMissingTemplate = 901;
constexpr int kAction = 300;
constexpr int kRadioA = 310;
constexpr int kRadioB = 311;
constexpr int kRadioC = 312;
constexpr int kRadioD = 313;
constexpr int kField = 320;
// Differs from IDOK, IDCANCEL and the -1 of a failed start, so the result can have come from the
// early EndDialog alone.
constexpr int kEndedEarly = 77;

using enum DialogItemClass;

// The tests use this order by index, both for the child widgets and for the tab stops, so an item
// put in the middle shifts their expectations. A and B form one radio group and C and D the next,
// which WS_GROUP on C begins. The frame comes after A and B and covers both: it spans 70 to 130
// across and 5 to 41 down, while B lies at 75 to 115 and 27 to 37.
constexpr DialogItemTemplate kItems[] = {
    {IDOK, Button, "OK", 10, 10, 50, 14, kControl | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, Button, "Cancel", 10, 30, 50, 14, kControl | BS_PUSHBUTTON | WS_TABSTOP},
    {kAction, Button, "Action", 10, 50, 50, 14, kControl | BS_PUSHBUTTON | WS_TABSTOP},
    {kRadioA, Button, "A", 75, 15, 40, 10, kControl | BS_AUTORADIOBUTTON | WS_GROUP},
    {kRadioB, Button, "B", 75, 27, 40, 10, kControl | BS_AUTORADIOBUTTON},
    {IDC_STATIC, Button, "Frame", 70, 5, 60, 36, kControl | BS_GROUPBOX},
    {kRadioC, Button, "C", 75, 50, 40, 10, kControl | BS_AUTORADIOBUTTON | WS_GROUP},
    {kRadioD, Button, "D", 75, 62, 40, 10, kControl | BS_AUTORADIOBUTTON},
    {IDC_STATIC, Static, nullptr, 140, 10, 20, 20, kControl | SS_ICON, 1},
    {IDC_STATIC, Static, "Text", 140, 40, 40, 8, kControl | SS_LEFT | WS_GROUP},
    {kField, Edit, "", 10, 75, 50, 12, kControl | ES_NUMBER | WS_BORDER | WS_TABSTOP},
};
constexpr DialogTemplate kDialog = TestDialogTemplate("Test Dialog", 190, 95, kItems);
const DialogResource kResource(kTemplate, kDialog);

class TestDialog : public CDialog {
  public:
    explicit TestDialog(UINT nIDTemplate = kTemplate, CWnd* pParent = nullptr)
        : CDialog(nIDTemplate, pParent) {}

    // The base class sets the dialog up first. EndDialog then runs while DoModal is still opening
    // the window, which is the case the early ending test needs.
    BOOL OnInitDialog() override {
        const BOOL result = CDialog::OnInitDialog();
        if (m_bEndAtOnce)
            EndDialog(kEndedEarly);
        return result;
    }

    afx_msg void OnAction() { trace += "action;"; }

    bool m_bEndAtOnce = false;
    // Grows by one entry for each call of the handler, so a test can see how often it ran as well
    // as whether it did.
    std::string trace;

    DECLARE_MESSAGE_MAP()
};

// The table names just the action button. OK and Cancel must work without an entry of their own
// here.
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_BN_CLICKED(kAction, OnAction)
END_MESSAGE_MAP()

// The main window the dialogs run over.
constexpr DWORD kOwnerStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
// Left, top, right and bottom, so the window is 600 wide and 500 high.
constexpr CRect kOwnerPlace(300, 200, 900, 700);

CWinApp testApp("dialog-test");

TEST(Dialog, WithoutItsTemplateGivesMinusOneAndNoWindow) {
    TestDialog dialog(kMissingTemplate);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.GetWidget(), nullptr);
}

TEST(Dialog, EndedWhileItOpensIsNeverShown) {
    TestDialog dialog;
    dialog.m_bEndAtOnce = true;
    EXPECT_EQ(dialog.DoModal(), kEndedEarly);
    EXPECT_EQ(dialog.GetWidget(), nullptr);
}

TEST(Dialog, PlacesItsControlsByTheDialogUnitsOfItsFont) {
    TestDialog dialog;
    RunModal(dialog, [&](QWidget* widget) {
        // The units are measured from the live widget and compared with those computed from the
        // font alone. The positions below then rest on a value that has been checked in two ways.
        const CSize units = MeasuredBaseUnits(widget);
        EXPECT_EQ(units, DialogBaseUnits(DialogFont("System", 10)));
        // 10 * 96 / 72 is 13.3, which gives 13 whole pixels.
        EXPECT_EQ(widget->font().pixelSize(), 13); // 10 points at 96 dpi
        EXPECT_EQ(widget->windowTitle(), "Test Dialog");
        EXPECT_EQ(widget->size(), Pixels(0, 0, 190, 95, units).size());
        // Equal limits mean that the user cannot resize the dialog.
        EXPECT_EQ(widget->minimumSize(), widget->maximumSize());

        // Direct children only, as a control may hold widgets of its own that are no template
        // items.
        const QList<QWidget*> children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // The loop indexes kItems by the child's position, so the counts must agree before it
        // runs.
        ASSERT_EQ(children.size(), std::ssize(kItems));
        for (int index = 0; index < children.size(); ++index) {
            const DialogItemTemplate& item = kItems[index];
            SCOPED_TRACE(index);
            QRect expected = Pixels(item.x, item.y, item.cx, item.cy, units);
            // The style bits alone do not tell an icon, since each control class gives them its
            // own meaning: 3 is SS_ICON for a static control but BS_AUTOCHECKBOX for a button. An
            // icon measures 32 by 32 pixels, whatever its 20 by 20 units in the template come to.
            if ((item.style & SS_TYPEMASK) == SS_ICON && item.itemClass == Static)
                expected.setSize(QSize(32, 32));
            EXPECT_EQ(children[index]->geometry(), expected);
            EXPECT_TRUE(children[index]->isVisible());
            EXPECT_EQ(CWnd::FromWidget(children[index])->GetDlgCtrlID(),
                      static_cast<UINT>(item.nID));
        }
        EXPECT_TRUE(qobject_cast<QPushButton*>(children[0])->isDefault());
        EXPECT_FALSE(qobject_cast<QPushButton*>(children[1])->isDefault());
        EXPECT_EQ(qobject_cast<QRadioButton*>(children[3])->text(), "A");
        EXPECT_EQ(qobject_cast<QGroupBox*>(children[5])->title(), "Frame");
        EXPECT_EQ(qobject_cast<QLabel*>(children[9])->text(), "Text");
        EXPECT_TRUE(qobject_cast<QLineEdit*>(children[10])->hasFrame());
        PressKey(widget, Qt::Key_Escape);
    });
}

TEST(Dialog, DisablesAndCentresOverTheMainWindowWhileItRuns) {
    TopLevelWindow owner;
    ASSERT_TRUE(owner.CreateShown(kOwnerStyle, kOwnerPlace));
    // The dialog is given no parent, so its owner has to come from the application's main window.
    testApp.m_pMainWnd = &owner;
    TestDialog dialog;
    RunModal(dialog, [&](QWidget* widget) {
        EXPECT_FALSE(owner.IsWindowEnabled());
        EXPECT_TRUE(dialog.IsWindowEnabled());
        EXPECT_EQ(widget->parentWidget(), owner.GetWidget());
        // Centred as a window without decorations: their size is known only once shown.
        const QPoint offset =
            widget->frameGeometry().center() - owner.GetWidget()->frameGeometry().center();
        // The centring did not count the frame, so the centres may lie apart by half of what the
        // frame adds, and one more pixel for rounding. A frame that adds 10 across and 30 down
        // allows 6 and 16.
        const QSize decorations = widget->frameGeometry().size() - widget->size();
        EXPECT_LE(std::abs(offset.x()), decorations.width() / 2 + 1);
        EXPECT_LE(std::abs(offset.y()), decorations.height() / 2 + 1);
        PressKey(widget, Qt::Key_Escape);
    });
    EXPECT_TRUE(owner.IsWindowEnabled());
    // The owner dies with this test while testApp lives on, so the pointer must not outlast it.
    testApp.m_pMainWnd = nullptr;
}

TEST(Dialog, IsOwnedByTheTopLevelWindowOfItsParent) {
    TopLevelWindow owner;
    ASSERT_TRUE(owner.CreateShown(kOwnerStyle, kOwnerPlace));
    CWnd child;
    // The dialog is given this child as its parent, but the window that is disabled and owns the
    // dialog must be the top-level one around it.
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), &owner, 7));
    TestDialog dialog(kTemplate, &child);
    RunModal(dialog, [&](QWidget* widget) {
        EXPECT_EQ(widget->parentWidget(), owner.GetWidget());
        EXPECT_FALSE(owner.IsWindowEnabled());
        EXPECT_TRUE(widget->isWindow());
        PressKey(widget, Qt::Key_Escape);
    });
    EXPECT_TRUE(owner.IsWindowEnabled());
}

// How each way of ending comes out, from where the focus is.
struct Ending {
    const char* name;
    int focus; // the control with the focus, 0 for the first tab stop
    // Gets both the dialog's widget and the dialog itself: keys and the close box act on the
    // first, clicks look up their button through the second.
    std::function<void(QWidget*, CDialog&)> act;
    int result;
};

void Key(QWidget* widget, Qt::Key key) {
    PressKey(widget, key);
}

// Enter gives IDOK from a field or a radio button, as OK is the default button. With the focus on
// Cancel it presses Cancel instead. Escape and the close box give IDCANCEL wherever the focus is.
const Ending kEndings[] = {
    {"EnterAtOnce", 0, [](QWidget* w, CDialog&) { Key(w, Qt::Key_Return); }, IDOK},
    {"EnterInField", kField, [](QWidget* w, CDialog&) { Key(w, Qt::Key_Return); }, IDOK},
    {"KeypadEnterOnRadio", kRadioB, [](QWidget* w, CDialog&) { Key(w, Qt::Key_Enter); }, IDOK},
    {"EnterOnCancel", IDCANCEL, [](QWidget* w, CDialog&) { Key(w, Qt::Key_Return); }, IDCANCEL},
    {"SpaceOnCancel", IDCANCEL, [](QWidget* w, CDialog&) { Key(w, Qt::Key_Space); }, IDCANCEL},
    {"EscapeInField", kField, [](QWidget* w, CDialog&) { Key(w, Qt::Key_Escape); }, IDCANCEL},
    {"EscapeOnOk", 0, [](QWidget* w, CDialog&) { Key(w, Qt::Key_Escape); }, IDCANCEL},
    {"CloseBox", 0, [](QWidget* w, CDialog&) { w->close(); }, IDCANCEL},
    {"ClickOk", 0,
     [](QWidget*, CDialog& d) { QTest::mouseClick(Control(d, IDOK), Qt::LeftButton); }, IDOK},
    {"ClickCancel", 0,
     [](QWidget*, CDialog& d) { QTest::mouseClick(Control(d, IDCANCEL), Qt::LeftButton); },
     IDCANCEL},
};

void PrintTo(const Ending& ending, std::ostream* os) {
    *os << ending.name;
}

class DialogEnding : public testing::TestWithParam<Ending> {};

TEST_P(DialogEnding, GivesItsResult) {
    const Ending& ending = GetParam();
    TestDialog dialog;
    const int result = RunModal(dialog, [&](QWidget* widget) {
        // Zero leaves the focus where the opening put it.
        if (ending.focus)
            dialog.GetControl(ending.focus)->SetFocus();
        ending.act(widget, dialog);
    });
    EXPECT_EQ(result, ending.result);
    // The window is gone by the time the result is back, while the dialog object can still be
    // read.
    EXPECT_EQ(dialog.GetWidget(), nullptr);
    // None of these ways of ending may pass through the action button's handler.
    EXPECT_EQ(dialog.trace, "");
}

// The names become parts of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Ways, DialogEnding, testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dialog, OtherButtonsReachItsMessageTableAndLeaveItOpen) {
    TestDialog dialog;
    RunModal(dialog, [&](QWidget* widget) {
        // The click makes the first entry in the trace and the Enter below the second. Enter must
        // not reach the default OK button here, or the dialog would have closed.
        QTest::mouseClick(Control(dialog, kAction), Qt::LeftButton);
        dialog.GetControl(kAction)->SetFocus();
        PressKey(widget, Qt::Key_Return); // Enter presses the focused push button
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(dialog.trace, "action;action;");
        PressKey(widget, Qt::Key_Escape);
    });
}

TEST(Dialog, TabVisitsTheTabStopsInTemplateOrder) {
    TestDialog dialog;
    RunModal(dialog, [&](QWidget* widget) {
        std::vector<UINT> visited;
        // The control is noted before Tab is pressed, so five steps show the four tab stops and
        // the return to the first. The radio buttons have no WS_TABSTOP and must not appear.
        for (int step = 0; step < 5; ++step) {
            visited.push_back(CWnd::FromWidget(FocusIn(widget))->GetDlgCtrlID());
            PressKey(widget, Qt::Key_Tab);
        }
        EXPECT_EQ(visited, (std::vector<UINT>{IDOK, IDCANCEL, kAction, kField, IDOK}));
        PressKey(widget, Qt::Key_Escape);
    });
}

TEST(Dialog, RadioButtonsAreExclusiveWithinTheirGroupOnly) {
    TestDialog dialog;
    RunModal(dialog, [&](QWidget* widget) {
        auto checked = [&](int id) { return Control<QRadioButton>(dialog, id)->isChecked(); };
        auto clickAt = [&](int id) {
            // Through the window, so that whatever lies on top takes the click.
            const QWidget* radio = Control(dialog, id);
            // The controls are direct children of the dialog, so their geometry is already in the
            // window's coordinates. The click lands 4 pixels in from the left edge, at half the
            // height.
            QTest::mouseClick(widget->windowHandle(), Qt::LeftButton, {},
                              radio->geometry().topLeft() + QPoint(4, radio->height() / 2));
        };
        clickAt(kRadioA);
        clickAt(kRadioB); // under the group box, which is drawn over it
        clickAt(kRadioC);
        EXPECT_FALSE(checked(kRadioA));
        EXPECT_TRUE(checked(kRadioB));
        EXPECT_TRUE(checked(kRadioC));
        // D takes the check from C, its own group, while B in the other group keeps its check.
        clickAt(kRadioD);
        EXPECT_TRUE(checked(kRadioB));
        EXPECT_FALSE(checked(kRadioC));
        PressKey(widget, Qt::Key_Escape);
    });
}

TEST(Dialog, DigitsOnlyFieldRefusesTypedOtherCharactersButTakesPastedText) {
    TestDialog dialog;
    RunModal(dialog, [&](QWidget* widget) {
        auto* field = Control<QLineEdit>(dialog, kField);
        field->setFocus();
        // The letter, the minus and the blank are dropped one by one, and the digits on either
        // side still arrive.
        QTest::keyClicks(field, "4a- 2");
        EXPECT_EQ(field->text(), "42");
        // Pasting goes in unfiltered at the cursor, which stands after the 42, so the field can
        // hold text that is no number.
        QApplication::clipboard()->setText("-5");
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "42-5");
        // An editing key must still work in a field that filters typing; it takes off the 5 and
        // leaves the pasted minus.
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "42-");
        PressKey(widget, Qt::Key_Escape);
    });
}

// A key typed onto "7" in the digits-only field, and what the field holds then.
struct TypedKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // What the key event carries as typed text, which need not match the key: a space key may
    // bring a zero width character.
    QString text;
    QString held;
};

void PrintTo(const TypedKey& typed, std::ostream* os) {
    *os << typed.name;
}

// The filter has to judge by the text and accept 0 to 9 alone. U+0663 is a digit to Unicode and
// still refused, and the character outside the basic plane comes as two code units, neither of
// which may slip in. Ctrl+A leaves the 7 as it was, and Backspace, whose text is a control
// character, must delete it.
const TypedKey kTypedKeys[] = {
    {"Digit", Qt::Key_4, {}, "4", "74"},
    {"KeypadDigit", Qt::Key_4, Qt::KeypadModifier, "4", "74"},
    {"ZeroWidthNonJoiner", Qt::Key_unknown, {}, QStringLiteral("\u200c"), "7"},
    {"ZeroWidthNonJoinerShiftSpace", Qt::Key_Space, Qt::ShiftModifier, QStringLiteral("\u200c"),
     "7"},
    {"ZeroWidthNonJoinerCtrlShift", Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier,
     QStringLiteral("\u200c"), "7"},
    {"ZeroWidthSpace", Qt::Key_unknown, {}, QStringLiteral("\u200b"), "7"},
    {"RightToLeftMark", Qt::Key_unknown, {}, QStringLiteral("\u200f"), "7"},
    {"SoftHyphen", Qt::Key_unknown, {}, QStringLiteral("\u00ad"), "7"},
    {"PrivateUse", Qt::Key_unknown, {}, QStringLiteral("\ue000"), "7"},
    {"OutsideTheBasicPlane", Qt::Key_unknown, {}, QStringLiteral("\U0001F600"), "7"},
    {"OtherScriptsDigit", Qt::Key_unknown, {}, QStringLiteral("\u0663"), "7"},
    {"AltLetter", Qt::Key_A, Qt::AltModifier, "a", "7"},
    {"AltGrAt", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", "7"},
    {"Blank", Qt::Key_Space, {}, " ", "7"},
    {"Backspace", Qt::Key_Backspace, {}, "\b", ""},
    {"CtrlA", Qt::Key_A, Qt::ControlModifier, "a", "7"},
};

class DigitsOnlyTyping : public testing::TestWithParam<TypedKey> {};

TEST_P(DigitsOnlyTyping, TakesOnlyDigits) {
    const TypedKey& typed = GetParam();
    TestDialog dialog;
    RunModal(dialog, [&](QWidget* widget) {
        auto* field = Control<QLineEdit>(dialog, kField);
        field->setFocus();
        field->setText("7");
        // Built by hand, so that key, modifiers and text can be combined freely. sendEvent
        // delivers it before returning, and the field can be read at once.
        QKeyEvent press(QEvent::KeyPress, typed.key, typed.modifiers, typed.text);
        QApplication::sendEvent(field, &press);
        EXPECT_EQ(field->text(), typed.held);
        PressKey(widget, Qt::Key_Escape);
    });
}

INSTANTIATE_TEST_SUITE_P(Keys, DigitsOnlyTyping, testing::ValuesIn(kTypedKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// An input method's commit is typed: its digits arrive, nothing else does,
// and what it replaces is replaced.
TEST(Dialog, DigitsOnlyFieldFiltersWhatAnInputMethodCommits) {
    TestDialog dialog;
    RunModal(dialog, [&](QWidget* widget) {
        auto* field = Control<QLineEdit>(dialog, kField);
        field->setFocus();
        field->setText("7");
        EXPECT_TRUE(field->inputMethodHints() & Qt::ImhDigitsOnly);
        // The start counts from the cursor and the length says how many characters are replaced.
        // With both at 0 the text is inserted.
        auto commit = [&](const QString& text, int from = 0, int length = 0) {
            QInputMethodEvent event;
            event.setCommitString(text, from, length);
            QApplication::sendEvent(field, &event);
        };
        // The 4 and the 2 go in behind the 7; the zero width character between them and the x are
        // left out.
        commit(QStringLiteral("4\u200c2x"));
        EXPECT_EQ(field->text(), "742");
        commit(QStringLiteral("\u200f"));
        EXPECT_EQ(field->text(), "742");
        // Starting one before the cursor and replacing one character swaps the 2 for the 9, so 742
        // becomes 749.
        commit(QStringLiteral("9"), -1, 1);
        EXPECT_EQ(field->text(), "749");
        PressKey(widget, Qt::Key_Escape);
    });
}

// A pasted NUL, which the field draws as a blank, is held as one: the field
// is read as it is seen, and refused. Undo cannot bring the NUL back.
TEST(Dialog, FieldHoldsAPastedNulAsTheBlankItShows) {
    TestDialog dialog;
    RunModal(dialog, [&](QWidget* widget) {
        auto* field = Control<QLineEdit>(dialog, kField);
        field->setFocus();
        field->setText("5");
        field->setCursorPosition(0);
        // An octal escape takes at most three digits, so this is 1, NUL, 2, NUL. The length of 4
        // is given because the text would otherwise end at the first NUL.
        QApplication::clipboard()->setText(QString::fromLatin1("1\0002\000", 4));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "1 2 5");
        // The cursor stands behind the four pasted characters, just before the old 5, so the
        // replacement has not moved it.
        EXPECT_EQ(field->cursorPosition(), 4);
        EXPECT_EQ(dialog.GetControl(kField)->GetText(), "1 2 5");
        int value = 0;
        // Blanks between digits make the text no number, so 1, 2 and 5 are neither joined nor cut
        // short.
        EXPECT_FALSE(ParseDialogInt(dialog.GetControl(kField)->GetText(), value));
        field->undo();
        EXPECT_EQ(field->text(), "1 2 5");
        PressKey(widget, Qt::Key_Escape);
    });
}

// Pasted UTF-8 text arrives as its owner wrote it: a leading byte order
// mark, which the library's own reading of it drops, stays, and so the text
// does not begin with a number. Both keys that paste take the same way.
TEST(Dialog, FieldKeepsTheByteOrderMarkOfPastedText) {
    TestDialog dialog;
    RunModal(dialog, [&](QWidget* widget) {
        auto* field = Control<QLineEdit>(dialog, kField);
        field->setFocus();
        for (const auto& [key, modifier] : {std::pair(Qt::Key_V, Qt::ControlModifier),
                                            std::pair(Qt::Key_Insert, Qt::ShiftModifier)}) {
            // The second round must not find the text of the first.
            field->clear();
            // The clipboard takes ownership of the data, so each round needs a new object and must
            // not delete it.
            auto* data = new QMimeData;
            // The literal is split because a hexadecimal escape runs on over all the hex digits
            // that follow, and would take in the 4 and the 2.
            data->setData("text/plain;charset=utf-8", "\xef\xbb\xbf"
                                                      "42");
            QApplication::clipboard()->setMimeData(data);
            QTest::keyClick(field, key, modifier);
            EXPECT_EQ(field->text(), QStringLiteral("\ufeff42"));
            int value = 0;
            EXPECT_FALSE(ParseDialogInt(dialog.GetControl(kField)->GetText(), value));
        }
        PressKey(widget, Qt::Key_Escape);
    });
}

} // namespace
