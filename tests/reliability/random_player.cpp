/*
 * Plays sessions of the game with actions drawn from seeded dice and judges the game after each
 * action. PlaySession takes a snapshot, arms the modal answerer, plays one action and disarms the
 * answerer; it then lets the paintings settle and compares the game with what the action should
 * have done. The action methods leave their expectations in members (m_closing, m_expectUnchanged,
 * m_expectedPick, m_menuFailure), which are reset before the next action. A failure ends the
 * session, and the first one is kept with the seed, the action's number and its description.
 */
#include "tests/reliability/random_player.h"

#include "res/home_page.h"
#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>
#include <algorithm>
#include <iterator>

namespace {

// A command with its name for failure texts and its weight in the draw. The weights below add up
// to 79, not to 100.
struct CommandChoice {
    UINT id;
    const char* name;
    int weight;
};

constexpr CommandChoice kCommands[] = {
    {ID_GAME_UNDO, "Undo", 25},      {ID_GAME_REDO, "Redo", 20}, {ID_GAME_PEN, "Pen", 15},
    {ID_GAME_PENCIL, "Pencil", 6},   {ID_GAME_NEW, "New", 8},    {ID_HELP_ABOUT, "About", 3},
    {ID_GAME_RESTART, "Restart", 1}, {ID_GAME_EXIT, "Exit", 1},
};

// Commands that end the game being played.
bool EndsTheGame(UINT id) {
    return id == ID_GAME_NEW || id == ID_GAME_RESTART || id == ID_GAME_EXIT;
}

// Stretches of play in which nothing ends the game: some play mostly right
// digits, so that puzzles get solved, others mostly wrong ones and never
// Undo, so that the history fills up.
constexpr int kLongGameActions = 1200;
// Percent of moods that start a long game; the two below are the percent of PlayDigit actions that
// aim for the right digit.
constexpr int kLongGamePercent = 40;
constexpr int kRightDigitsPercent = 60;
constexpr int kFewRightDigitsPercent = 5;

const char* CommandName(UINT id) {
    for (const CommandChoice& c : kCommands) {
        if (c.id == id)
            return c.name;
    }
    return "?";
}

std::string PointText(QPoint p) {
    std::string text = "(";
    text += std::to_string(p.x());
    text += ", ";
    text += std::to_string(p.y());
    text += ')';
    return text;
}

// The names stand in the order of the Gesture enumerators, which index them; a new gesture needs
// its name at the same place.
const char* GestureName(Gesture gesture) {
    static const char* const kNames[] = {"left click", "right click", "double click"};
    return kNames[static_cast<int>(gesture)];
}

// A loop, because closing one popup can leave the one that opened it active.
void ClosePopups() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

// The answerer holds a reference to the same dice, so its answers and the player's actions come
// from one sequence and replay together.
RandomPlayer::RandomPlayer(std::uint32_t seed, long long actions)
    : m_seed(seed), m_actions(actions), m_dice(seed), m_answerer(m_dice),
      m_urls(QUrl(kHomePage).scheme()) {}

// m_played is raised before an action is judged, so a failure of the first action reads "action
// 1". Later failures don't replace the first.
void RandomPlayer::Fail(const std::string& what) {
    if (m_failure.empty())
        m_failure = "seed " + std::to_string(m_seed) + ", action " + std::to_string(m_played) +
                    " (" + m_doing + "): " + what;
}

std::string RandomPlayer::Figures() const {
    return "sessions " + std::to_string(m_sessions) + ", puzzles solved " +
           std::to_string(m_wellDone) + ", New dialogs " + std::to_string(m_newDialogs) + " (" +
           std::to_string(m_newAccepted) + " accepted, " + std::to_string(m_refusals) +
           " refusals), About dialogs " + std::to_string(m_aboutDialogs) + " (" +
           std::to_string(m_homePages) + " HomePage requests), full histories " +
           std::to_string(m_fullHistories);
}

// Runs inside the message loop, one call for each start of the game. It returns when the frame is
// gone or after destroying it, so that the loop can end and the caller can start the next session.
void RandomPlayer::PlaySession() {
    ++m_sessions;
    m_doing = "start the game";
    m_game = GameScreen::Find();
    if (!m_game.Complete()) {
        Fail("InitInstance made no complete game window");
        if (m_game.frame)
            m_game.frame->DestroyWindow();
        return;
    }
    (void)QTest::qWaitForWindowExposed(m_game.frame->GetWidget());
    // Must come before the first Settle, which tells from the count of paintings whether the view
    // has come to rest.
    m_invariants.Watch(m_game);
    // The first puzzle comes from the seed, not from the clock, so that a
    // seed replays the same game.
    m_game.view->StartPuzzle(LEVEL_EASY + m_dice.Below(3), m_dice.Bits() % kPuzzleCount);
    ChooseMood();
    Settle();
    if (const std::string failure = m_invariants.Check(m_game); !failure.empty())
        Fail(failure);

    while (!Finished()) {
        const Action action = Choose();
        // Taken before the answerer is armed and the action played, as CheckOutcome needs the
        // state that the action started from.
        const GameSnapshot before = GameSnapshot::Take(m_game);
        const qsizetype urlsBefore = m_urls.urls.size();
        // Play may set these again. A value left from the action before would judge this one by
        // the wrong expectation.
        m_closing = false;
        m_expectUnchanged = false;
        m_menuFailure.clear();
        m_expectedPick.reset();
        m_answerer.Arm(m_game);
        Play(action);
        // Disarmed before anything else is looked at, so the answerer gives no more answers during
        // ClosePopups and Settle.
        const ModalOutcome outcome = m_answerer.Disarm();
        ++m_played;
        m_newDialogs += outcome.newDialogs;
        // Adds at most 1 for an action, since newAccepted tells of the last New Puzzle dialog
        // alone.
        m_newAccepted += outcome.newDialogs > 0 && outcome.newAccepted;
        m_refusals += outcome.refusalBoxes;
        m_aboutDialogs += outcome.aboutDialogs;
        m_homePages += outcome.homePageClicks;
        m_wellDone += outcome.wellDoneBoxes;
        // Must come before the next use of m_game, whose pointers are of no use once the frame is
        // gone. Only an action that set m_closing may end the game.
        if (!AfxGetMainWnd()) {
            if (!m_closing)
                Fail("the game closed");
            return; // the message loop ends at the quit request of the frame
        }
        if (m_closing) {
            Fail("the frame is still open");
            break;
        }
        ClosePopups();
        Settle();
        // The stages run in this order, and the first that fails skips the rest: what the modal
        // windows showed, the menu items, the outcome of the action, the invariants.
        std::string failure = outcome.failure;
        if (failure.empty())
            failure = m_menuFailure;
        if (failure.empty())
            failure = CheckOutcome(before, outcome, urlsBefore);
        if (failure.empty())
            failure = m_invariants.Check(m_game);
        if (!failure.empty()) {
            Fail(failure);
            break;
        }
        // Counts the step from a shorter history to a full one, so a history that stays full is
        // counted once.
        if (before.historyLen < kHistorySize && m_game.view->m_nHistoryLen == kHistorySize)
            ++m_fullHistories;
        // A new mood is drawn when the history went from some entries to none and no long game is
        // left, which is how a fresh game shows. A puzzle started over an empty history keeps the
        // mood it had.
        if (m_longGameLeft > 0)
            --m_longGameLeft;
        else if (m_game.view->m_nHistoryLen == 0 && before.historyLen != 0)
            ChooseMood();
    }
    // Reached when the actions are used up or a check failed; the frame has to go for the message
    // loop to end.
    m_game.frame->DestroyWindow();
}

// How the player plays the game that begins now.
void RandomPlayer::ChooseMood() {
    // Of 100 moods about 40 start a long game, and half of those, about 20, play with 5 percent
    // right digits. The others use 60 percent.
    m_longGameLeft = m_dice.Percent(kLongGamePercent) ? kLongGameActions : 0;
    m_rightDigitsPercent =
        m_longGameLeft > 0 && m_dice.Percent(50) ? kFewRightDigitsPercent : kRightDigitsPercent;
}

RandomPlayer::Action RandomPlayer::Choose() {
    struct ActionChoice {
        Action action;
        int weight;
    };
    static constexpr ActionChoice kActions[] = {
        {Action::PlayDigit, 330},        {Action::ClickBoard, 110},   {Action::ClickPicker, 90},
        {Action::OtherClickOnBoard, 70}, {Action::ClickAnywhere, 60}, {Action::Command, 150},
        {Action::MenuItem, 100},         {Action::OpenPopup, 30},     {Action::Resize, 60},
        {Action::CloseBox, 1},
    };
    // In a long game half of the actions are digits at once, and about a third of the rest are
    // drawn as digits, so roughly two in three play a digit.
    if (m_longGameLeft > 0 && m_dice.Percent(50))
        return Action::PlayDigit;
    const Action action = m_dice.Weighted(kActions).action;
    // The close box would end the long game early, so a digit is played in its place.
    return m_longGameLeft > 0 && action == Action::CloseBox ? Action::PlayDigit : action;
}

void RandomPlayer::Play(Action action) {
    switch (action) {
    case Action::PlayDigit:
        return PlayDigit();
    case Action::ClickBoard:
        return ClickBoardOrPicker(Gesture::LeftClick);
    case Action::ClickPicker:
        // A hidden picker cannot be clicked, so the click goes to the board, where it may open
        // one.
        if (!m_game.picker->IsWindowVisible())
            return ClickBoardOrPicker(Gesture::LeftClick);
        return ClickPicker(Gesture::LeftClick);
    case Action::OtherClickOnBoard:
        return ClickBoardOrPicker(m_dice.Percent(50) ? Gesture::RightClick : Gesture::DoubleClick);
    case Action::ClickAnywhere:
        return ClickAnywhere();
    case Action::Command:
        return Command(false);
    case Action::MenuItem:
        return Command(true);
    case Action::OpenPopup:
        return OpenPopup();
    case Action::Resize:
        return Resize();
    case Action::CloseBox:
        m_doing = "the frame's close box";
        m_closing = true;
        m_game.frame->GetWidget()->close();
        return;
    }
}

// The right digit of the first cell that lacks it, or any digit on any
// cell that is no given: a click on the cell, then on the digit.
void RandomPlayer::PlayDigit() {
    const CSudokuView& v = *m_game.view;
    // The solution is kept until another puzzle is loaded, so the solver does not run for each
    // digit played.
    if (v.m_nLevel != m_solutionLevel || v.m_nPuzzleId != m_solutionId) {
        m_solution = SolutionOf(v.m_Givens);
        m_solutionLevel = v.m_nLevel;
        m_solutionId = v.m_nPuzzleId;
    }
    int cell = m_dice.Below(kCellCount);
    // Walks on to the next cell that is no given, from the last cell to cell 0. At least one cell
    // must be open or the walk would not end.
    while (v.m_Givens[cell] != 0)
        cell = (cell + 1) % kCellCount;
    int digit = m_dice.Between(1, 9);
    if (m_dice.Percent(m_rightDigitsPercent)) {
        // Takes the first cell in index order that differs from the solution. If none does, the
        // random cell stays and its own digit is picked again, which in Pen mode clears it. In
        // Pencil mode the grid stays as it is, so the same cell comes up again and the pick
        // switches a mark.
        for (int i = 0; i < kCellCount; ++i) {
            if (v.m_Grid[i] != m_solution[i]) {
                cell = i;
                break;
            }
        }
        digit = m_solution[cell];
    }
    // Cells are numbered row by row: cell 42 is row 4, column 6, both counted from 0.
    const int row = cell / 9, col = cell % 9;
    m_doing = "pick " + std::to_string(digit) + " for row " + std::to_string(row) + ", column " +
              std::to_string(col);
    // A picker shown over the cell is put away first, with a right click
    // on the far side of the board.
    const QPoint centre = CellCentre(row, col);
    // The picker's geometry is in the view's widget coordinates; taking off the client origin
    // makes it comparable with the cell's centre.
    const QRect picker = m_game.picker->GetWidget()->geometry().translated(-v.ClientOrigin());
    if (m_game.picker->IsWindowVisible() && picker.contains(centre)) {
        // Each axis takes the end away from the picker's centre: a picker centred at (100, 300)
        // gives the point (380, 10).
        const QPoint far(picker.center().x() < kBoardSide / 2 ? 380 : 10,
                         picker.center().y() < kBoardSide / 2 ? 380 : 10);
        Act(ClientToWindow(m_game.view, far), Gesture::RightClick);
    }
    Act(CellCentre(m_game, row, col), Gesture::LeftClick);
    // The digit's place is worked out after the click on the cell, because that click may open or
    // move the picker. If no picker shows, no digit is picked.
    if (m_game.picker->IsWindowVisible())
        Act(PickerDigitCentre(m_game, digit), Gesture::LeftClick);
}

// The gesture as the player makes it. A left click on the shown picker's
// client area must pick the digit under the mouse for the selected cell:
// the cell of the last column or row for the pixels beyond the three cells.
void RandomPlayer::Act(QPoint point, Gesture gesture) {
    QWidget* window = m_game.frame->GetWidget();
    const CSudokuView& v = *m_game.view;
    // Asks for the topmost child at the point, just as Perform does, so a click meant for the
    // board or the frame that meets the picker is held to a pick as well. A double click is
    // expected to pick once.
    if (gesture != Gesture::RightClick && window->childAt(point) == m_game.picker->GetWidget()) {
        CRect client;
        m_game.picker->GetClientRect(&client);
        const QPoint at =
            m_game.picker->GetWidget()->mapFrom(window, point) - m_game.picker->ClientOrigin();
        const int c = client.Width() / 3;
        // Points on the picker's edge lie outside its client area and set no expectation.
        if (at.x() >= 0 && at.y() >= 0 && at.x() < client.Width() && at.y() < client.Height()) {
            // With a client 56 pixels wide c is 18, and 3 * c - 1 is 53. The point (55, 20) then
            // falls in column 53 / 18 = 2 and row 20 / 18 = 1, which is digit 3 * 1 + 2 + 1 = 6.
            // Without the limit, x = 55 would give column 3.
            const int digit =
                3 * (std::min(at.y(), 3 * c - 1) / c) + std::min(at.x(), 3 * c - 1) / c + 1;
            // The selection, the mode and the cell's content are read before the click is made,
            // since the click may change them all.
            const int cell = 9 * v.m_nSelRow + v.m_nSelCol;
            m_expectedPick =
                ExpectedPick{cell, digit, v.m_bPencilMode != 0, v.m_Grid[cell], v.m_Marks[cell]};
        }
    }
    Perform(window, point, gesture);
}

void RandomPlayer::ClickBoardOrPicker(Gesture gesture) {
    // A left click always goes to the board here; the other gestures go to a shown picker in about
    // 40 of 100 cases.
    const bool onPicker =
        gesture != Gesture::LeftClick && m_game.picker->IsWindowVisible() && m_dice.Percent(40);
    if (onPicker)
        return ClickPicker(gesture);
    const QPoint point = BoardPoint();
    m_doing = std::string(GestureName(gesture)) + " on the board view at " + PointText(point);
    // The picker may cover this point. Act then finds it there and expects a pick.
    Act(ClientToWindow(m_game.view, point), gesture);
}

void RandomPlayer::ClickPicker(Gesture gesture) {
    const QPoint point = PickerPoint();
    m_doing = std::string(GestureName(gesture)) + " on the picker at " + PointText(point);
    // The point counts from the corner of the picker's window, edge included, so no client origin
    // is added as it is for the board.
    Act(m_game.picker->GetWidget()->mapTo(m_game.frame->GetWidget(), point), gesture);
}

// A point of the view's client area: mostly on the board, often on its
// last pixels or outside it.
QPoint RandomPlayer::BoardPoint() {
    // Of 100 draws about 70 fall anywhere on the board, 15 on its first four or last pixels and 15
    // from its far side up to 460. The axes are drawn apart, so about 28 of 100 points lie off the
    // board on at least one axis.
    auto coordinate = [this] {
        const int way = m_dice.Below(100);
        if (way < 70)
            return m_dice.Below(kBoardSide);
        if (way < 85)
            return m_dice.Percent(50) ? m_dice.Below(4) : m_dice.Between(386, 391);
        return m_dice.Between(kBoardSide, 460);
    };
    // x is drawn in a statement of its own, ahead of y, which keeps the order of the draws plain.
    const int x = coordinate();
    return {x, coordinate()};
}

// A point of the picker's window: its client area, its last pixels, its edge.
QPoint RandomPlayer::PickerPoint() {
    // The client covers 2 to 57 on each axis, with a two-pixel edge around it. About 15 of 100
    // draws give an edge coordinate, so about 72 of 100 points have both coordinates in the client
    // and must pick a digit.
    auto coordinate = [this] {
        const int way = m_dice.Below(100);
        if (way < 60)
            return m_dice.Between(2, 57);
        if (way < 85)
            return m_dice.Between(56, 57); // the client's last two pixels
        static constexpr int kEdge[] = {0, 1, 58, 59};
        return kEdge[m_dice.Below(4)];
    };
    const int x = coordinate();
    return {x, coordinate()};
}

void RandomPlayer::ClickAnywhere() {
    QWidget* window = m_game.frame->GetWidget();
    // Resize can shrink the frame to nothing; the lower bound of 1 keeps the range of the draw
    // from being empty.
    const QPoint point(m_dice.Below(std::max(window->width(), 1)),
                       m_dice.Below(std::max(window->height(), 1)));
    // The bound is the number of Gesture enumerators and has to grow with them.
    const auto gesture = static_cast<Gesture>(m_dice.Below(3));
    m_doing = std::string(GestureName(gesture)) + " on the frame at " + PointText(point);
    Act(point, gesture);
}

UINT RandomPlayer::ChooseCommand() {
    const UINT id = m_dice.Weighted(kCommands).id;
    // In a long game New, Restart and Exit turn into Pen, which raises its weight from 15 to 25 of
    // 79. With few right digits Undo does too, which makes it 50, so the history can fill up.
    const bool keepTheGame =
        m_longGameLeft > 0 &&
        (EndsTheGame(id) || (id == ID_GAME_UNDO && m_rightDigitsPercent < kRightDigitsPercent));
    return keepTheGame ? ID_GAME_PEN : id;
}

void RandomPlayer::Command(bool byMenuItem) {
    const UINT id = ChooseCommand();
    m_doing = std::string(byMenuItem ? "menu item " : "WM_COMMAND ") + CommandName(id);
    // PlaySession takes this as a demand: after Exit the frame must be gone.
    m_closing = id == ID_GAME_EXIT;
    // A dialog that is cancelled, and the About box, leave the game alone.
    m_expectUnchanged = id == ID_GAME_NEW || id == ID_HELP_ABOUT;
    // The message goes straight to the frame, whether or not the menu item is enabled, and returns
    // when it has been handled, any dialog included.
    if (!byMenuItem)
        return static_cast<void>(m_game.frame->SendMessage(WM_COMMAND, id, 0));
    // Opening the popup first brings the item up to date, and trigger() does nothing on a disabled
    // item.
    CheckMenuItems(id);
    MenuItem(m_game.frame, id)->trigger();
}

void RandomPlayer::OpenPopup() {
    const UINT id = ChooseCommand();
    m_doing = std::string("open the popup of ") + CommandName(id);
    CheckMenuItems(id);
}

void RandomPlayer::CheckMenuItems(UINT id) {
    const QMenu* popup = OpenPopupOf(m_game.frame, id);
    const CSudokuView& v = *m_game.view;
    // An item without an update handler is enabled when it has a command handler.
    auto handled = [this](UINT nID) {
        // By the MFC convention, a handler info that is not null makes OnCmdMsg look for the
        // handler without calling it, so asking about Exit does not close the game.
        AFX_CMDHANDLERINFO info;
        return m_game.frame->OnCmdMsg(nID, CN_COMMAND, nullptr, &info) != FALSE;
    };
    struct Expected {
        UINT id;
        bool enabled;
        int checked; // -1: not looked at
    };
    // What each item should show, worked out from the view's state. Redo, for example, is enabled
    // at position 3 of a history of 5 and disabled at position 5.
    const Expected items[] = {
        {ID_GAME_NEW, handled(ID_GAME_NEW), -1},
        {ID_GAME_RESTART, v.m_bPlaying != 0, -1},
        {ID_GAME_UNDO, v.m_nHistoryPos != 0, -1},
        {ID_GAME_REDO, v.m_nHistoryPos < v.m_nHistoryLen, -1},
        {ID_GAME_PEN, v.m_bPenMode == 0, v.m_bPenMode},
        {ID_GAME_PENCIL, v.m_bPencilMode == 0, v.m_bPencilMode},
        {ID_GAME_EXIT, handled(ID_GAME_EXIT), -1},
        {ID_HELP_ABOUT, handled(ID_HELP_ABOUT), -1},
    };
    for (const Expected& e : items) {
        const QAction* item = MenuItem(m_game.frame, e.id);
        // One popup was opened, so the items of the others have not been updated and may show an
        // older state.
        if (!popup->actions().contains(item))
            continue;
        if (item->isEnabled() != e.enabled ||
            (e.checked >= 0 && item->isChecked() != (e.checked != 0)))
            m_menuFailure = std::string("the menu item ") + CommandName(e.id) + " is " +
                            (item->isEnabled() ? "enabled" : "disabled") +
                            (item->isChecked() ? " and checked" : "");
    }
}

// A size from nothing to well beyond the board, let paint; mostly, and
// always in a long game, the player then makes the frame larger than the
// board again.
void RandomPlayer::Resize() {
    // Kind 0 gives 0 to 2, kind 1 a side of 40 to 440, and kind 2 a side of 460 to 1000.
    auto side = [this](int kind) {
        switch (kind) {
        case 0:
            return m_dice.Below(3); // nothing left of the frame
        case 1:
            return m_dice.Between(40, 440); // about the board's size, smaller or larger
        default:
            return m_dice.Between(460, 1000);
        }
    };
    QWidget* frame = m_game.frame->GetWidget();
    // Each side draws its own kind, so a frame may come out wide and almost without height.
    const QSize size(side(m_dice.Below(3)), side(m_dice.Below(3)));
    m_doing = "resize the frame to " + std::to_string(size.width()) + " x " +
              std::to_string(size.height());
    frame->resize(size);
    if (m_longGameLeft > 0 || m_dice.Percent(80)) {
        // Events must run between the two sizes, or the first could be replaced before it was ever
        // painted.
        Settle();
        const QSize larger(side(2), side(2));
        m_doing += ", paint, then to " + std::to_string(larger.width()) + " x " +
                   std::to_string(larger.height());
        frame->resize(larger);
    }
}

// Paintings, and the frame's fitting that a painting makes, take a few
// rounds of events; until the view paints no more and the frame keeps its size.
void RandomPlayer::Settle() {
    constexpr int kMostRounds = 10;
    // No count of paintings is -1, so the first round never counts as calm and at least two rounds
    // run.
    long long paintings = -1;
    QSize size;
    // After ten rounds it returns without a failure, even if the view still paints; the invariants
    // are then checked as things stand.
    for (int round = 0; round < kMostRounds; ++round) {
        QCoreApplication::processEvents();
        const long long paintedNow = m_invariants.PaintingsSeen();
        const QSize sizeNow = m_game.frame->GetWidget()->size();
        if (paintedNow == paintings && sizeNow == size)
            return;
        paintings = paintedNow;
        size = sizeNow;
    }
}

std::string RandomPlayer::CheckOutcome(const GameSnapshot& before, const ModalOutcome& outcome,
                                       qsizetype urlsBefore) const {
    const GameSnapshot after = GameSnapshot::Take(m_game);
    // Is 1 just when the action took the puzzle from unsolved to solved. A puzzle that was solved
    // before must bring no further box.
    const int solvedNow = before.solved == 0 && after.solved == 1 ? 1 : 0;
    if (outcome.wellDoneBoxes != solvedNow)
        return "\"Well Done!\" shown " + std::to_string(outcome.wellDoneBoxes) +
               " times as the puzzle became solved " + std::to_string(solvedNow) + " times";
    const qsizetype requests = m_urls.urls.size() - urlsBefore;
    if (requests != outcome.homePageClicks)
        return std::to_string(outcome.homePageClicks) + " HomePage clicks made " +
               std::to_string(requests) + " requests to open the home page";
    // Looks at the requests of this action alone; earlier ones were checked after their own
    // action.
    for (qsizetype i = urlsBefore; i < m_urls.urls.size(); ++i) {
        if (m_urls.urls[i] != QUrl(kHomePage))
            return "HomePage opened " + m_urls.urls[i].toString().toStdString();
    }
    // Dialogs disable their owner while they are up, so a frame still disabled here was not
    // released by one.
    if (!m_game.frame->IsWindowEnabled())
        return "the frame takes no input after the action";
    if (m_expectedPick) {
        const ExpectedPick& pick = *m_expectedPick;
        const CSudokuView& v = *m_game.view;
        // Pencil leaves the digit alone. Pen puts in the picked digit, or clears the cell when
        // that digit already stands there.
        const int digit = pick.pencil                   ? pick.oldDigit
                          : pick.oldDigit == pick.digit ? 0
                                                        : pick.digit;
        // Pencil switches the bit numbered like the digit: marks 8 (digit 3) become 8 ^ 32 = 40
        // after picking 5, and 8 again after picking it once more. Pen leaves the marks as they
        // were.
        const int marks = pick.pencil ? pick.oldMarks ^ (1 << pick.digit) : pick.oldMarks;
        if (v.m_Grid[pick.cell] != digit || v.m_Marks[pick.cell] != marks)
            return "the pick of " + std::to_string(pick.digit) + " left cell " +
                   std::to_string(pick.cell) + " with " + std::to_string(v.m_Grid[pick.cell]) +
                   " and the marks " + std::to_string(v.m_Marks[pick.cell]);
    }
    // Must come before the check for an unchanged game, because Command sets m_expectUnchanged for
    // New before it is known how the dialog ends.
    if (outcome.newDialogs > 0 && outcome.newAccepted)
        return CheckNewPuzzle(outcome);
    // The counts of dialogs also cover those opened by a click on the menu bar or elsewhere, where
    // m_expectUnchanged is not set.
    if (m_expectUnchanged || outcome.newDialogs > 0 || outcome.aboutDialogs > 0) {
        if (const std::string change = after.DifferenceFrom(before); !change.empty())
            return change + " though no puzzle was started";
    }
    return {};
}

// OK with an accepted number starts the chosen level and the reduced ID
// afresh.
std::string RandomPlayer::CheckNewPuzzle(const ModalOutcome& outcome) const {
    const CSudokuView& v = *m_game.view;
    // The choice is the index of the checked radio button, 0 to 2, and the level codes follow on
    // from LEVEL_EASY in the same order.
    const int level = LEVEL_EASY + outcome.levelChoice;
    // The cast comes before the reduction: a value of -1 goes in as 4294967295.
    const int id = ReducePuzzleId(static_cast<std::uint32_t>(outcome.puzzleIdValue));
    if (v.m_nLevel != level || v.m_nPuzzleId != id)
        return "OK on " + std::to_string(outcome.puzzleIdValue) + " started " +
               FormatPuzzleLabel(v.m_nLevel, v.m_nPuzzleId) + " instead of " +
               FormatPuzzleLabel(level, id);
    const std::uint8_t* record = GetPuzzleRecord(level, id);
    for (int i = 0; i < kCellCount; ++i) {
        // The grid must equal the givens too, so no digit or mark of the game before may be left
        // over.
        if (v.m_Givens[i] != record[i] || v.m_Grid[i] != record[i] || v.m_Marks[i] != 0)
            return "the new puzzle does not start from its givens";
    }
    if (v.m_nHistoryLen != 0 || v.m_bPenMode != 1 || v.m_bPlaying != 1 || v.m_bPickerOpen != 0 ||
        m_game.picker->IsWindowVisible())
        return "the new puzzle does not start with an empty history, Pen and no picker";
    return {};
}
