#pragma once
// Answers the dialogs and message boxes that an action opens, the way a
// player would, and checks what each one shows. It is armed before an action
// and disarmed after it; in between it looks at the window on top whenever
// the event loop of a dialog or box runs. Every answer that may open another
// modal window is given from a fresh event so that the look-out keeps running.
#include "tests/reliability/dice.h"
#include "tests/reliability/game_screen.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

class CDialog;
class QMessageBox;

// What the modal windows of one action did.
struct ModalOutcome {
    int newDialogs = 0;
    int aboutDialogs = 0;
    bool newAccepted = false; // the last New Puzzle dialog ended with an accepted OK
    int levelChoice = 0;      // and these were its level and number
    int puzzleIdValue = 0;
    int homePageClicks = 0;
    int wellDoneBoxes = 0;
    int refusalBoxes = 0;
    std::string failure; // the first thing seen that is wrong, or empty
};

class ModalAnswerer : public QObject {
  public:
    explicit ModalAnswerer(Dice& dice);

    void Arm(const GameScreen& game);
    ModalOutcome Disarm();

  private:
    void LookOut();
    void Later(std::function<void()> step);
    CDialog* StillShown(const QWidget* widget) const;
    void Fail(const std::string& what);

    void AnswerBox(QMessageBox* box);
    void StepNewPuzzle(CDialog& dialog);
    void StepAbout(CDialog& dialog);
    void CheckNewPuzzlePreset(CDialog& dialog);
    void FillNewPuzzle(CDialog& dialog);
    bool PressOk(CDialog& dialog, bool byEnter);
    void CheckRefusal(const QWidget* shown);

    Dice& m_dice;
    GameScreen m_game;
    QTimer m_lookOut;
    bool m_stepPending = false;
    bool m_stepRunning = false;
    long long m_action = 0; // armings so far: a step belongs to the action that made it
    ModalOutcome m_outcome;
    QPointer<QWidget> m_dialog;     // the dialog that the steps below belong to
    int m_rounds = 0;               // answers given to it
    bool m_refusalExpected = false; // OK was pressed on a text the reader refuses
};
