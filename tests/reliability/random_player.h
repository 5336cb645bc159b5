#pragma once
// A player who does anything at random: clicks of every kind anywhere on the
// frame, the board and the picker, every menu command by message and by menu
// item, New with hostile texts, About with HomePage, resizing, Exit and the
// close box. The invariants are checked after every action, and the first
// failure names the seed and the action so that it replays.
#include "tests/reliability/dice.h"
#include "tests/reliability/game_invariants.h"
#include "tests/reliability/game_snapshot.h"
#include "tests/reliability/modal_answerer.h"
#include "tests/support/url_requests.h"

#include <optional>
#include <string>

class RandomPlayer {
  public:
    RandomPlayer(std::uint32_t seed, long long actions);

    // Plays the game that InitInstance has just started until it is closed
    // by an action, the actions are used up or an invariant fails; then
    // closes it if it is still open, so that the message loop ends.
    void PlaySession();

    bool Finished() const { return m_played >= m_actions || Failed(); }
    bool Failed() const { return !m_failure.empty(); }
    // "seed S, action N (what it did): what went wrong".
    const std::string& Failure() const { return m_failure; }

    long long ActionsPlayed() const { return m_played; }
    long long ChecksMade() const { return m_invariants.ChecksMade(); }
    // What the play reached, for the summary line.
    std::string Figures() const;

  private:
    enum class Action {
        PlayDigit,
        ClickBoard,
        ClickPicker,
        OtherClickOnBoard,
        ClickAnywhere,
        Command,
        MenuItem,
        OpenPopup,
        Resize,
        CloseBox,
    };

    void ChooseMood();
    Action Choose();
    void Play(Action action);
    void PlayDigit();
    void Act(QPoint point, Gesture gesture);
    void ClickBoardOrPicker(Gesture gesture);
    void ClickPicker(Gesture gesture);
    void ClickAnywhere();
    void Command(bool byMenuItem);
    void OpenPopup();
    void Resize();

    UINT ChooseCommand();
    QPoint BoardPoint();
    QPoint PickerPoint();
    // Opens the popup that holds the command and checks the states that its
    // update handlers give the items.
    void CheckMenuItems(UINT id);
    void Settle();
    std::string CheckOutcome(const GameSnapshot& before, const ModalOutcome& outcome,
                             qsizetype urlsBefore) const;
    std::string CheckNewPuzzle(const ModalOutcome& outcome) const;
    void Fail(const std::string& what);

    const std::uint32_t m_seed;
    const long long m_actions;
    Dice m_dice;
    ModalAnswerer m_answerer;
    InvariantChecker m_invariants;
    UrlRequests m_urls;
    GameScreen m_game;
    std::array<int, kCellCount> m_solution{};
    int m_solutionLevel = -1, m_solutionId = -1;

    int m_longGameLeft = 0;         // actions before anything may end the game again
    int m_rightDigitsPercent = 0;   // how often a digit played is the right one
    std::string m_doing;            // what the action being played does
    bool m_closing = false;         // the action closes the game
    bool m_expectUnchanged = false; // the action must leave the game as it was
    std::string m_menuFailure;
    // What a click on the picker must do to the selected cell.
    struct ExpectedPick {
        int cell, digit;
        bool pencil;
        int oldDigit, oldMarks;
    };
    std::optional<ExpectedPick> m_expectedPick;
    std::string m_failure;
    long long m_played = 0;
    long long m_sessions = 0, m_wellDone = 0, m_newDialogs = 0, m_newAccepted = 0;
    long long m_refusals = 0, m_aboutDialogs = 0, m_homePages = 0, m_fullHistories = 0;
};
