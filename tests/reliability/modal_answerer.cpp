#include "tests/reliability/modal_answerer.h"

#include "res/resource.h"
#include "tests/reliability/field_texts.h"
#include "tests/support/dialog_driver.h"
#include "toolkit/parse_dialog_int.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QtTest/QTest>

namespace {

constexpr const char* kWellDone = "Well Done!";
constexpr const char* kNotAWholeNumber = "请键入一个整数。";
constexpr int kMostRounds = 4; // then the dialog is ended for sure

// How a player ends a dialog or dismisses a box, and how often.
enum class Answer { Ok, Enter, HomePage, Cancel, Escape, CloseBox };
struct AnswerChoice {
    Answer answer;
    int weight;
};
constexpr AnswerChoice kNewPuzzleAnswers[] = {{Answer::Ok, 35},
                                              {Answer::Enter, 25},
                                              {Answer::Cancel, 15},
                                              {Answer::Escape, 15},
                                              {Answer::CloseBox, 10}};
constexpr AnswerChoice kAboutAnswers[] = {{Answer::Ok, 35},
                                          {Answer::HomePage, 25},
                                          {Answer::Enter, 15},
                                          {Answer::Escape, 15},
                                          {Answer::CloseBox, 10}};
constexpr AnswerChoice kBoxAnswers[] = {
    {Answer::Ok, 1}, {Answer::Enter, 1}, {Answer::Escape, 1}, {Answer::CloseBox, 1}};

void ClickButton(CDialog& dialog, int nID) {
    if (auto* button = Control<QAbstractButton>(dialog, nID))
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The radio index that the level preset of a level code gives.
int PresetLevelChoice(int level) {
    return level == LEVEL_NORMAL ? 1 : level == LEVEL_HARD ? 2 : 0;
}

int CheckedLevel(CDialog& dialog) {
    for (int k = 0; k < 3; ++k) {
        if (auto* radio = Control<QAbstractButton>(dialog, IDC_LEVEL_EASY + k);
            radio && radio->isChecked())
            return k;
    }
    return -1;
}

} // namespace

ModalAnswerer::ModalAnswerer(Dice& dice) : m_dice(dice) {
    m_lookOut.setInterval(0);
    connect(&m_lookOut, &QTimer::timeout, this, &ModalAnswerer::LookOut);
}

void ModalAnswerer::Arm(const GameScreen& game) {
    m_game = game;
    m_outcome = {};
    m_dialog = nullptr;
    m_rounds = 0;
    m_refusalExpected = false;
    m_stepPending = false;
    ++m_action;
    m_lookOut.start();
}

ModalOutcome ModalAnswerer::Disarm() {
    m_lookOut.stop();
    if (m_refusalExpected)
        Fail("a refused Puzzle ID showed no message");
    return m_outcome;
}

void ModalAnswerer::Fail(const std::string& what) {
    if (m_outcome.failure.empty())
        m_outcome.failure = what;
}

// A step given once the look-out has returned. The action, or the dialog
// the step was meant for, may be over by then: it is dropped. While a step
// runs, only the boxes that it opens are answered: the dialog's next step
// waits until this one has returned.
void ModalAnswerer::Later(std::function<void()> step) {
    m_stepPending = true;
    QTimer::singleShot(0, this, [this, action = m_action, step = std::move(step)] {
        if (action != m_action || !m_lookOut.isActive())
            return;
        m_stepPending = false;
        m_stepRunning = true;
        step();
        m_stepRunning = false;
    });
}

// A dialog whose steps were decided on is still the one shown.
CDialog* ModalAnswerer::StillShown(const QWidget* widget) const {
    CDialog* dialog = ShownDialog();
    return dialog && dialog->GetWidget() == widget ? dialog : nullptr;
}

void ModalAnswerer::LookOut() {
    if (m_stepPending)
        return;
    // A menu that runs its own loop (the menu bar's overflow button opens
    // one) is put away, as a click elsewhere would.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        Later([popup = QPointer<QWidget>(popup)] {
            if (popup)
                popup->close();
        });
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (box->isVisible())
            AnswerBox(box);
        return;
    }
    CDialog* dialog = m_stepRunning ? nullptr : ShownDialog();
    if (!dialog)
        return;
    if (dialog->GetWidget() != m_dialog) {
        m_dialog = dialog->GetWidget();
        m_rounds = 0;
        if (m_game.frame->IsWindowEnabled())
            Fail("the frame takes input while a dialog is open");
        if (dialog->GetControl(IDC_PUZZLE_ID)) {
            ++m_outcome.newDialogs;
            CheckNewPuzzlePreset(*dialog);
        } else if (dialog->GetControl(IDC_HOMEPAGE)) {
            ++m_outcome.aboutDialogs;
        }
    }
    if (dialog->GetControl(IDC_PUZZLE_ID))
        StepNewPuzzle(*dialog);
    else if (dialog->GetControl(IDC_HOMEPAGE))
        StepAbout(*dialog);
    else
        Fail("a dialog of an unknown kind opened");
}

void ModalAnswerer::AnswerBox(QMessageBox* box) {
    const QString text = box->text();
    if (box->windowTitle() != QString::fromUtf8(AfxGetAppName()))
        Fail("a message box has the caption \"" + box->windowTitle().toStdString() + "\"");
    if (text == kWellDone) {
        ++m_outcome.wellDoneBoxes;
        if (!m_game.view->m_bSolved || m_game.view->m_bPlaying)
            Fail("\"Well Done!\" shows while the game is not marked solved");
    } else if (text == QString::fromUtf8(kNotAWholeNumber)) {
        ++m_outcome.refusalBoxes;
        if (!m_refusalExpected)
            Fail("an accepted Puzzle ID was refused");
        if (box->icon() != QMessageBox::Warning)
            Fail("the refusal shows no exclamation icon");
        m_refusalExpected = false;
    } else {
        Fail("an unexpected message box: \"" + text.toStdString() + "\"");
    }
    const QPointer<QMessageBox> shown = box;
    const Answer answer = m_dice.Weighted(kBoxAnswers).answer;
    Later([shown, answer] {
        if (!shown)
            return;
        if (answer == Answer::Ok)
            QTest::mouseClick(shown->buttons().value(0), Qt::LeftButton);
        else if (answer == Answer::Enter)
            QTest::keyClick(shown, Qt::Key_Return);
        else if (answer == Answer::Escape)
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            shown->close();
    });
}

// The dialog opens on the level being played and a number from 0 to 999.
void ModalAnswerer::CheckNewPuzzlePreset(CDialog& dialog) {
    if (CheckedLevel(dialog) != PresetLevelChoice(m_game.view->m_nLevel))
        Fail("the New Puzzle dialog opens on another level than the one played");
    const QString preset = Control<QLineEdit>(dialog, IDC_PUZZLE_ID)->text();
    if (!QRegularExpression("^(0|[1-9][0-9]{0,2})$").match(preset).hasMatch())
        Fail("the New Puzzle dialog offers the puzzle ID \"" + preset.toStdString() + "\"");
}

void ModalAnswerer::StepNewPuzzle(CDialog& dialog) {
    ++m_rounds;
    const Answer answer =
        m_rounds >= kMostRounds ? Answer::Cancel : m_dice.Weighted(kNewPuzzleAnswers).answer;
    Later([this, shown = dialog.GetWidget(), answer] {
        CDialog* dialog = StillShown(shown);
        if (!dialog)
            return;
        FillNewPuzzle(*dialog);
        if (answer == Answer::Ok || answer == Answer::Enter) {
            if (PressOk(*dialog, answer == Answer::Enter))
                CheckRefusal(shown);
        } else if (answer == Answer::Cancel) {
            ClickButton(*dialog, IDCANCEL);
        } else if (answer == Answer::Escape) {
            PressKey(dialog->GetWidget(), Qt::Key_Escape);
        } else {
            dialog->GetWidget()->close();
        }
    });
}

// A refused text was told, and the dialog stays open with the focus on
// the field and its whole text selected.
void ModalAnswerer::CheckRefusal(const QWidget* shown) {
    if (m_refusalExpected) {
        m_refusalExpected = false;
        return Fail("a refused Puzzle ID showed no message");
    }
    CDialog* dialog = StillShown(shown);
    if (!dialog)
        return Fail("the New Puzzle dialog closed on a refused Puzzle ID");
    const auto* field = Control<QLineEdit>(*dialog, IDC_PUZZLE_ID);
    if (dialog->GetWidget()->focusWidget() != field || field->selectedText() != field->text())
        Fail("after a refusal the Puzzle ID field is not focused with its text selected");
}

// A level, maybe, and always a text of the seed's choosing, so that the
// clock's preset never decides which puzzle comes next.
void ModalAnswerer::FillNewPuzzle(CDialog& dialog) {
    if (m_dice.Percent(40))
        ClickButton(dialog, IDC_LEVEL_EASY + m_dice.Below(3));
    auto* field = Control<QLineEdit>(dialog, IDC_PUZZLE_ID);
    const int way = m_dice.Below(100);
    if (way < 45) {
        field->setText(HostileFieldText(m_dice));
    } else if (way < 85) {
        field->setText(NumberFieldText(m_dice));
    } else { // typed into the emptied field, which takes digits only
        field->clear();
        static const char kKeys[] = "0123456789-+ a.";
        QString keys;
        for (int n = m_dice.Between(0, 6); n > 0; --n)
            keys += QChar(kKeys[m_dice.Below(static_cast<int>(sizeof kKeys) - 1)]);
        QTest::keyClicks(field, keys);
    }
}

// OK by its button or by Enter, with what the field reader makes of the
// text; true when the text is one to refuse.
bool ModalAnswerer::PressOk(CDialog& dialog, bool byEnter) {
    int value = 0;
    const std::string text = Control<QLineEdit>(dialog, IDC_PUZZLE_ID)->text().toStdString();
    const bool accepted = ParseDialogInt(text, value);
    if (byEnter && dialog.GetWidget()->focusWidget() ==
                       Control<QAbstractButton>(dialog, IDCANCEL)) { // Enter means Cancel there
        PressKey(dialog.GetWidget(), Qt::Key_Return);
        return false;
    }
    m_outcome.newAccepted = accepted;
    m_outcome.levelChoice = CheckedLevel(dialog);
    m_outcome.puzzleIdValue = value;
    m_refusalExpected = !accepted;
    if (byEnter)
        PressKey(dialog.GetWidget(), Qt::Key_Return);
    else
        ClickButton(dialog, IDOK);
    return !accepted;
}

void ModalAnswerer::StepAbout(CDialog& dialog) {
    ++m_rounds;
    const Answer answer =
        m_rounds >= kMostRounds ? Answer::Ok : m_dice.Weighted(kAboutAnswers).answer;
    Later([this, shown = dialog.GetWidget(), answer] {
        CDialog* dialog = StillShown(shown);
        if (!dialog)
            return;
        QWidget* widget = dialog->GetWidget();
        if (answer == Answer::Ok) {
            ClickButton(*dialog, IDOK);
        } else if (answer == Answer::HomePage) {
            ++m_outcome.homePageClicks;
            ClickButton(*dialog, IDC_HOMEPAGE);
        } else if (answer == Answer::Enter) {
            // Enter presses HomePage while it has the focus, else OK.
            if (widget->focusWidget() == Control<QAbstractButton>(*dialog, IDC_HOMEPAGE))
                ++m_outcome.homePageClicks;
            PressKey(widget, Qt::Key_Return);
        } else if (answer == Answer::Escape) {
            PressKey(widget, Qt::Key_Escape);
        } else {
            widget->close();
        }
    });
}
