// The New Puzzle dialog on its real template: its controls, the presets it
// opens with, how each field text fares on OK, and the ways to cancel.
#include "res/resource.h"
#include "tests/support/dialog_driver.h"
#include "toolkit/win_app.h"
#include "ui/new_puzzle_dlg.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// The tests set the dialog's two members as presets, then give RunModal a function that works the
// open dialog and ends it. RunModal returns the ID of the button that ended it, and the members
// are compared afterwards: OK reads the controls back into them, cancelling does not. The level
// member is an index from 0 to 2 in the order of this array. The parameterised test at the end
// runs one field text per case and branches on whether the text is accepted or refused.
constexpr int kLevels[] = {IDC_LEVEL_EASY, IDC_LEVEL_NORMAL, IDC_LEVEL_HARD};

QLineEdit* Field(CNewPuzzleDlg& dialog) {
    return Control<QLineEdit>(dialog, IDC_PUZZLE_ID);
}

// Returns the state of all three buttons and not just the checked one, so that two checked
// buttons, or none, would also fail a comparison.
std::vector<bool> LevelChecks(CNewPuzzleDlg& dialog) {
    std::vector<bool> checks;
    for (int id : kLevels)
        checks.push_back(Control<QRadioButton>(dialog, id)->isChecked());
    return checks;
}

TEST(NewPuzzleDialog, StartsWithBothMembersZero) {
    const CNewPuzzleDlg dialog;
    EXPECT_EQ(dialog.m_nLevelChoice, 0);
    EXPECT_EQ(dialog.m_nPuzzleIdEdit, 0);
}

TEST(NewPuzzleDialog, ShowsItsTemplateInDialogUnitsOfItsFont) {
    struct Expected {
        int id;
        const char* text;
        // In dialog units, which Pixels turns into pixels with the base units measured on the open
        // dialog; the expected geometry thus follows the font actually in use.
        int x, y, cx, cy;
    };
    // The order matters: row n is compared with the n-th direct child of the dialog, and the
    // checks below use the same positions.
    const Expected kControls[] = {
        {IDOK, "OK", 95, 15, 50, 14},
        {IDCANCEL, "Cancel", 95, 32, 50, 14},
        {IDC_LEVEL_EASY, "Easy", 25, 25, 39, 10},
        {IDC_LEVEL_NORMAL, "Normal", 25, 40, 40, 10},
        {IDC_LEVEL_HARD, "Hard", 25, 55, 32, 10},
        {IDC_STATIC, "Level", 15, 10, 65, 65},
        {IDC_STATIC, "Puzzle ID:", 15, 85, 35, 8},
        {IDC_PUZZLE_ID, "0", 15, 95, 65, 15},
    };
    CNewPuzzleDlg dialog;
    RunModal(dialog, [&](QWidget* widget) {
        EXPECT_EQ(widget->windowTitle(), "New Puzzle");
        // 10 * 96 / 72 is 13.33, which becomes 13 whole pixels.
        EXPECT_EQ(widget->font().pixelSize(), 13); // 10 points at 96 dpi
        const CSize units = MeasuredBaseUnits(widget);
        EXPECT_EQ(widget->size(), Pixels(0, 0, 159, 126, units).size());

        const QList<QWidget*> children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Has to hold before the loop, which indexes the table by the child's position.
        ASSERT_EQ(children.size(), std::ssize(kControls));
        for (int index = 0; index < children.size(); ++index) {
            const Expected& c = kControls[index];
            SCOPED_TRACE(c.text);
            QWidget* child = children[index];
            EXPECT_EQ(CWnd::FromWidget(child)->GetDlgCtrlID(), static_cast<UINT>(c.id));
            EXPECT_EQ(child->geometry(), Pixels(c.x, c.y, c.cx, c.cy, units));
            // The group box and the label share one ID, so a lookup by ID cannot tell them apart;
            // their texts are read from the child widgets further down.
            if (c.id != IDC_STATIC) {
                EXPECT_EQ(dialog.GetControl(c.id)->GetText(), c.text);
            }
        }
        EXPECT_TRUE(qobject_cast<QPushButton*>(children[0])->isDefault());
        EXPECT_FALSE(qobject_cast<QPushButton*>(children[1])->isDefault());
        for (int index : {2, 3, 4})
            EXPECT_NE(qobject_cast<QRadioButton*>(children[index]), nullptr);
        EXPECT_EQ(qobject_cast<QGroupBox*>(children[5])->title(), "Level");
        const auto* label = qobject_cast<QLabel*>(children[6]);
        EXPECT_EQ(label->text(), "Puzzle ID:");
        // The text must not be wider than the label, or its end would be cut off.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        EXPECT_TRUE(Field(dialog)->hasFrame());
        PressKey(widget, Qt::Key_Escape);
    });
}

TEST(NewPuzzleDialog, OpensOnThePresetLevelAndIdWithTheFocusOnOk) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        CNewPuzzleDlg dialog;
        dialog.m_nLevelChoice = level;
        // Gives 407, 408 and 409, so each round has an ID of its own to find in the field.
        dialog.m_nPuzzleIdEdit = 407 + level;
        RunModal(dialog, [&](QWidget* widget) {
            std::vector<bool> expected(3, false);
            // Level 1, for example, expects false, true, false.
            expected[level] = true;
            EXPECT_EQ(LevelChecks(dialog), expected);
            EXPECT_EQ(Field(dialog)->text(), QString::number(407 + level));
            EXPECT_EQ(FocusIn(widget), Control(dialog, IDOK));
            PressKey(widget, Qt::Key_Escape);
        });
    }
}

TEST(NewPuzzleDialog, EnterAtOnceGivesOkWithThePresets) {
    CNewPuzzleDlg dialog;
    dialog.m_nLevelChoice = 2;
    dialog.m_nPuzzleIdEdit = 5;
    EXPECT_EQ(RunModal(dialog, [](QWidget* widget) { PressKey(widget, Qt::Key_Return); }), IDOK);
    EXPECT_EQ(dialog.m_nLevelChoice, 2);
    EXPECT_EQ(dialog.m_nPuzzleIdEdit, 5);
}

TEST(NewPuzzleDialog, CancellingReadsNothingBack) {
    // Each entry must end the dialog by itself, since nothing after it in the steps does so.
    const std::function<void(QWidget*, CNewPuzzleDlg&)> kCancels[] = {
        [](QWidget*, CNewPuzzleDlg& d) { Control<QPushButton>(d, IDCANCEL)->click(); },
        [](QWidget* w, CNewPuzzleDlg&) { PressKey(w, Qt::Key_Escape); },
        [](QWidget* w, CNewPuzzleDlg&) { w->close(); },
        [](QWidget* w, CNewPuzzleDlg& d) {
            // With the focus on Cancel, Enter presses Cancel and not the default button OK.
            d.GetControl(IDCANCEL)->SetFocus();
            PressKey(w, Qt::Key_Return);
        },
    };
    for (const auto& cancel : kCancels) {
        CNewPuzzleDlg dialog;
        dialog.m_nLevelChoice = 1;
        dialog.m_nPuzzleIdEdit = 321;
        const int result = RunModal(dialog, [&](QWidget* widget) {
            // Both controls are changed before cancelling, so values read back by mistake would
            // appear as 2 and 99 in place of 1 and 321.
            Control<QRadioButton>(dialog, IDC_LEVEL_HARD)->click();
            Field(dialog)->setText("99");
            cancel(widget, dialog);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dialog.m_nLevelChoice, 1);
        EXPECT_EQ(dialog.m_nPuzzleIdEdit, 321);
    }
}

TEST(NewPuzzleDialog, TabVisitsOkCancelAndTheField) {
    CNewPuzzleDlg dialog;
    RunModal(dialog, [&](QWidget* widget) {
        std::vector<int> visited;
        // Four steps for three stops: the fourth shows that Tab wraps round to OK. The focus is
        // noted before the key is pressed, so the first entry is where the dialog opened. The
        // level buttons are not among the stops.
        for (int step = 0; step < 4; ++step) {
            visited.push_back(static_cast<int>(CWnd::FromWidget(FocusIn(widget))->GetDlgCtrlID()));
            PressKey(widget, Qt::Key_Tab);
        }
        EXPECT_EQ(visited, (std::vector<int>{IDOK, IDCANCEL, IDC_PUZZLE_ID, IDOK}));
        PressKey(widget, Qt::Key_Escape);
    });
}

TEST(NewPuzzleDialog, FieldTakesTypedDigitsOnlyButPastedTextArrives) {
    CNewPuzzleDlg dialog;
    const int result = RunModal(dialog, [&](QWidget* widget) {
        QLineEdit* field = Field(dialog);
        field->setFocus();
        // Selected first so that the typing replaces the preset text instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, "a1b2");
        // The letters are dropped one by one as they are typed, which leaves 1 and 2.
        EXPECT_EQ(field->text(), "12");
        field->selectAll();
        QApplication::clipboard()->setText("-5");
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), "-5");
        PressKey(widget, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    // The dialog sets no lower limit: the pasted -5 passes OK and arrives as a negative number.
    EXPECT_EQ(dialog.m_nPuzzleIdEdit, -5);
}

struct FieldText {
    const char* name;
    std::string text;
    std::optional<int> value; // none: refused
};

// Numbers too large for an int end at its limits, so eleven and thirty-five nines both give
// 2147483647. The lowest value is written as a subtraction because 2147483648 does not fit an int
// before the minus sign is applied. A plain 0 is accepted, while a zero with a sign is refused.
const FieldText kFieldTexts[] = {
    {"Zero", "0", 0},
    {"LeadingZeros", "007", 7},
    {"AboveTheRange", "1234", 1234},
    {"Blanks", " 42 ", 42},
    {"Plus", "+7", 7},
    {"MinusFive", "-5", -5},
    {"MinusOne", "-1", -1},
    {"ElevenNines", "99999999999", 2147483647},
    {"ElevenNinesNegative", "-99999999999", -2147483647 - 1},
    {"ThirtyFiveNines", std::string(35, '9'), 2147483647},
    {"Empty", "", {}},
    {"MinusZero", "-0", {}},
    {"PlusZero", "+0", {}},
    {"MinusAlone", "-", {}},
    {"Letter", "12a", {}},
    {"BlankInside", "4 2", {}},
    {"Hexadecimal", "0x10", {}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FieldText. It prints the text in quotes, which makes blanks and the empty text visible in the
// output.
void PrintTo(const FieldText& field, std::ostream* os) {
    *os << testing::PrintToString(field.text);
}

class NewPuzzleField : public testing::TestWithParam<FieldText> {};

TEST_P(NewPuzzleField, OnOkIsReadOrRefused) {
    const FieldText& c = GetParam();
    // No row of the table yields 123, so finding it afterwards means the field was not read into
    // the member.
    constexpr int kPreset = 123;
    CNewPuzzleDlg dialog;
    dialog.m_nPuzzleIdEdit = kPreset;
    // Must exist before the dialog runs, because a refused text raises its message box during the
    // click on OK.
    MessageBoxAnswerer answerer;
    const int result = RunModal(dialog, [&](QWidget* widget) {
        QLineEdit* field = Field(dialog);
        field->setText(QString::fromStdString(c.text));
        Control<QRadioButton>(dialog, IDC_LEVEL_NORMAL)->click();
        QTest::mouseClick(Control(dialog, IDOK), Qt::LeftButton);
        // An accepted text has already ended the dialog with that click, so no steps remain.
        if (c.value)
            return;

        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].text, "请键入一个整数。");
        EXPECT_EQ(answerer.seen[0].icon, QMessageBox::Warning);
        EXPECT_EQ(answerer.seen[0].buttons, 1);
        EXPECT_EQ(answerer.seen[0].caption, AfxGetAppName());
        EXPECT_EQ(answerer.seen[0].owner, widget);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(FocusIn(widget), field);
        EXPECT_EQ(field->text(), QString::fromStdString(c.text));
        // QLineEdit reports -1 when nothing is selected, and an empty text has nothing to select;
        // otherwise the whole text is selected from position 0.
        EXPECT_EQ(field->selectionStart(), c.text.empty() ? -1 : 0);
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_EQ(dialog.m_nLevelChoice, 1); // read before the field
        EXPECT_EQ(dialog.m_nPuzzleIdEdit, kPreset);
        // A refusal leaves the dialog open, so it is cancelled here, which is why the result below
        // is IDCANCEL.
        Control<QPushButton>(dialog, IDCANCEL)->click();
    });
    if (c.value) {
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(answerer.seen.empty());
        EXPECT_EQ(dialog.m_nLevelChoice, 1);
        EXPECT_EQ(dialog.m_nPuzzleIdEdit, *c.value);
    } else {
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dialog.m_nPuzzleIdEdit, kPreset);
    }
}

// The name of each row becomes part of the test name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, NewPuzzleField, testing::ValuesIn(kFieldTexts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
