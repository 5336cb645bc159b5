// The New Puzzle dialog as a screen reader's side of the platform reads it,
// through Qt's accessibility on the real template: the radio buttons inside
// their group box with the tree the same read down and up, the field named
// by the text before it, and the default button moving with the focus as
// Enter does.
#include "res/resource.h"
#include "tests/support/dialog_driver.h"
#include "toolkit/qt/accessible_factory.h"
#include "ui/new_puzzle_dlg.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QAccessibleInterface* Read(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

QStringList Names(QAccessibleInterface* parent) {
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names << parent->child(i)->text(QAccessible::Name);
    return names;
}

class AccessibleDialog : public ::testing::Test {
  protected:
    void SetUp() override { InstallAccessibleFactory(); }
};

TEST_F(AccessibleDialog, TheLevelsAreRadioButtonsInsideTheirGroupBox) {
    CNewPuzzleDlg dialog;
    dialog.m_nLevelChoice = 1;
    RunModal(dialog, [&](QWidget* widget) {
        QAccessibleInterface* window = Read(widget);
        EXPECT_EQ(window->role(), QAccessible::Dialog);
        EXPECT_EQ(Names(window),
                  QStringList({"OK", "Cancel", "Level", "Puzzle ID:", "Puzzle ID:"}));
        QAccessibleInterface* box = window->child(2);
        EXPECT_EQ(box->role(), QAccessible::Grouping);
        EXPECT_EQ(Names(box), QStringList({"Easy", "Normal", "Hard"}));
        for (int i = 0; i < box->childCount(); ++i) {
            QAccessibleInterface* radio = box->child(i);
            EXPECT_EQ(radio->role(), QAccessible::RadioButton);
            EXPECT_EQ(radio->state().checked, i == 1) << i;
            // Read upwards the tree is the same: the box holds the button.
            EXPECT_EQ(radio->parent(), box);
            EXPECT_EQ(box->indexOfChild(radio), i);
        }
        for (int i = 0; i < window->childCount(); ++i) {
            EXPECT_EQ(window->child(i)->parent(), window) << i;
            EXPECT_EQ(window->indexOfChild(window->child(i)), i);
        }
        QAccessibleInterface* field = Read(Control<QLineEdit>(dialog, IDC_PUZZLE_ID));
        EXPECT_EQ(field->role(), QAccessible::EditableText);
        EXPECT_EQ(field->text(QAccessible::Name), "Puzzle ID:");
        PressKey(widget, Qt::Key_Escape);
    });
}

TEST_F(AccessibleDialog, TheDefaultButtonIsTheOneEnterPresses) {
    CNewPuzzleDlg dialog;
    RunModal(dialog, [&](QWidget* widget) {
        QPushButton* ok = Control<QPushButton>(dialog, IDOK);
        QPushButton* cancel = Control<QPushButton>(dialog, IDCANCEL);
        const auto defaults = [&] {
            return std::pair(Read(ok)->state().defaultButton != 0,
                             Read(cancel)->state().defaultButton != 0);
        };
        EXPECT_EQ(defaults(), std::pair(true, false)); // OK has the focus
        cancel->setFocus();
        EXPECT_EQ(defaults(), std::pair(false, true));
        EXPECT_TRUE(Read(cancel)->state().focused);
        Control<QLineEdit>(dialog, IDC_PUZZLE_ID)->setFocus();
        EXPECT_EQ(defaults(), std::pair(true, false));
        PressKey(widget, Qt::Key_Escape);
    });
}

} // namespace
