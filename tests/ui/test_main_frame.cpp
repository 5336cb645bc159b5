// The main frame as the game starts it: its window, menu and status bar,
// the board view in its client area, and where commands and focus go.
#include "game/status_panes.h"
#include "res/resource.h"
#include "tests/ui/running_game.h"
#include "toolkit/system_metrics.h"
#include "ui/main_frame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <span>

namespace {

// The frame is examined in two stages: created by hand with LoadFrame for its bare size, then as
// the RunningGame fixture provides it for menus, panes, layout and focus. Commands are sent by
// triggering the menu item with their ID, and their effect is read from the status bar or from the
// item states. Those states are read after Open on the popup, because that is when the update
// handlers set them.
constexpr DWORD kMainFrameStyle = 0x00CE8000;

TEST(MainFrameClassTest, IsDynamicallyCreatableUnderItsName) {
    EXPECT_STREQ(RUNTIME_CLASS(CMainFrame)->m_lpszClassName, "CMainFrame");
    CObject* made = RUNTIME_CLASS(CMainFrame)->CreateObject();
    // Stops here on null, since the next line calls through the pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    delete made;
}

TEST(MainFrameSizeTest, IsOuterly450By500BeforeTheBoardFitsIt) {
    auto* frame = new CMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle));
    CRect outer;
    frame->GetWindowRect(&outer);
    EXPECT_EQ(outer.Width(), 450);
    EXPECT_EQ(outer.Height(), 500);
    // There is no delete: a frame window in the MFC manner frees itself along with its window.
    frame->DestroyWindow();
}

using MainFrameTest = RunningGame;

TEST_F(MainFrameTest, HasTheTitleTheIconAndNoMaximizeBox) {
    const QWidget* widget = frame->GetWidget();
    EXPECT_EQ(widget->windowTitle(), "Marnox Sudoku 1.0 VezoRiredar");
    // Every size goes to the window system at start-up: only those a window
    // shows, at one and two device pixels per pixel.
    EXPECT_EQ(widget->windowIcon().availableSizes(),
              (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
    const Qt::WindowFlags flags = widget->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainFrameTest, MenuHasTheGameAndHelpPopupsWithTheirItemsInOrder) {
    struct Item {
        const char* text; // null for a separator
        UINT id;
    };
    const Item game[] = {{"&New", ID_GAME_NEW},  {"&Restart", ID_GAME_RESTART}, {nullptr, 0},
                         {"Undo", ID_GAME_UNDO}, {"Redo", ID_GAME_REDO},        {nullptr, 0},
                         {"Pen", ID_GAME_PEN},   {"Pencil", ID_GAME_PENCIL},    {nullptr, 0},
                         {"e&Xit", ID_GAME_EXIT}};
    const Item help[] = {{"&About sudoku", ID_HELP_ABOUT}};
    struct PopupItems {
        const char* text;
        // A span lets popups of different lengths, ten entries and one, share a single table type.
        std::span<const Item> items;
    } popups[] = {{"&Game", game}, {"&Help", help}};

    // An assertion and not an expectation, because the loop below indexes both popups and would
    // run past a shorter menu.
    ASSERT_EQ(MenuBar()->actions().size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(MenuBar()->actions().at(p)->text(), popups[p].text);
        const QList<QAction*> actions = Popup(p)->actions();
        // Equal sizes keep the index i valid for the expected items as well as for the actions.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(popups[p].items.size()));
        for (int i = 0; i < actions.size(); ++i) {
            const Item& item = popups[p].items[static_cast<std::size_t>(i)];
            const QAction* action = actions.at(i);
            EXPECT_EQ(action->isSeparator(), item.text == nullptr) << p << "/" << i;
            // A separator has no text or ID to compare, so its check ends here.
            if (!item.text)
                continue;
            EXPECT_EQ(action->text(), item.text);
            EXPECT_EQ(action->data().toUInt(), item.id) << item.text;
            // Mnemonics only: no keyboard shortcut.
            EXPECT_TRUE(action->shortcut().isEmpty()) << item.text;
        }
    }
}

struct ItemState {
    UINT id;
    bool enabled;
    bool checked;
};

// Compares just the listed items, so a caller may pass a part of the menu. The popups holding them
// should have been opened first, or the states may predate the update handlers. A mismatch does
// not stop the loop, and the item's text names it in the output.
void ExpectItemStates(const CWnd* frame, std::span<const ItemState> states) {
    for (const ItemState& state : states) {
        const QAction* item = MenuItem(frame, state.id);
        EXPECT_EQ(item->isEnabled(), state.enabled) << item->text().toStdString();
        EXPECT_EQ(item->isChecked(), state.checked) << item->text().toStdString();
    }
}

TEST_F(MainFrameTest, FirstOpeningOfTheMenusShowsWhatTheUpdateHandlersSet) {
    // Both popups are opened because the table below has items from each; About is in the second.
    Open(0);
    Open(1);
    // Pen is checked and Pencil not, although the template marks both.
    const ItemState states[] = {{ID_GAME_NEW, true, false},   {ID_GAME_RESTART, true, false},
                                {ID_GAME_UNDO, false, false}, {ID_GAME_REDO, false, false},
                                {ID_GAME_PEN, false, true},   {ID_GAME_PENCIL, true, false},
                                {ID_GAME_EXIT, true, false},  {ID_HELP_ABOUT, true, false}};
    ExpectItemStates(frame, states);
}

TEST_F(MainFrameTest, CommandsReachTheBoardViewAndItsUpdateHandlers) {
    MenuItem(frame, ID_GAME_PENCIL)->trigger();
    EXPECT_EQ(StatusBar()->GetPaneText(3), "Pencil");
    Open(0);
    // The mode in use is checked and disabled while the other can be chosen, the reverse of the
    // states at start-up.
    const ItemState states[] = {{ID_GAME_PEN, true, false}, {ID_GAME_PENCIL, false, true}};
    ExpectItemStates(frame, states);

    MenuItem(frame, ID_GAME_RESTART)->trigger();
    // Restart also puts the mode back to Pen, although Pencil was chosen just before.
    EXPECT_EQ(StatusBar()->GetPaneText(3), "Pen");
    EXPECT_EQ(frame->GetWidget()->windowTitle(), "Marnox Sudoku 1.0 VezoRiredar");
}

// The dialog window shown at the moment, or null.
QWidget* ShownDialog() {
    // Takes the first match; the visibility test passes over dialogs that exist but are hidden.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowType() == Qt::Dialog)
            return widget;
    return nullptr;
}

TEST_F(MainFrameTest, AboutReachesTheApplicationWhichShowsTheAboutBoxModally) {
    QString title;
    bool frameDisabled = false;
    // Triggering About does not return while the box is open, so a timer has to find and close it
    // from inside the box's event loop. The timer is declared after the variables its function
    // refers to and is therefore destroyed before them.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* box = ShownDialog()) {
            title = box->windowTitle();
            // Read before the box is closed, because the frame is disabled only while the box is
            // up.
            frameDisabled = !frame->IsWindowEnabled();
            box->close();
        }
    });
    poll.start(10);
    // Should the box never show or never close, this ends its loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    // Ten seconds, against a poll every ten milliseconds, leaves about a thousand looks for the
    // box before the loop is ended.
    watchdog.start(10000);

    MenuItem(frame, ID_HELP_ABOUT)->trigger();
    // An empty title here means that the poll never found a box.
    EXPECT_EQ(title, "About Sudoku");
    EXPECT_TRUE(frameDisabled);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(ShownDialog(), nullptr);
}

TEST_F(MainFrameTest, TheWidestPuzzleLabelFitsItsPane) {
    // Measured in the status bar's own font, since the same text has another width in another
    // font.
    const QFontMetrics metrics(StatusBar()->GetWidget()->font());
    EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(kWidestPuzzleLabel)),
              kPuzzleLabelPane.width);
}

TEST_F(MainFrameTest, StatusBarHasFivePanesOfTheirWidthsAndPaneZeroStaysBlank) {
    CStatusBar* bar = StatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetCount(), 5);
    // Whole-number division: a screen 1366 pixels wide gives 341. The last pane depends on the
    // screen, so its width cannot be a constant in the table.
    const int quarter = GetSystemMetrics(SM_CXSCREEN) / 4;
    struct Pane {
        UINT id, style;
        int width;
    } panes[] = {{0, SBPS_STRETCH, 1},
                 {1, SBPS_NORMAL, 100},
                 {2, SBPS_NORMAL, 40},
                 {3, SBPS_NORMAL, 40},
                 {0, SBPS_NORMAL, quarter}};
    for (int i = 0; i < 5; ++i) {
        // The starting values 99 and -1 match no row, so an output that GetPaneInfo left unset
        // would show up as a mismatch.
        UINT id = 99, style = 99;
        int width = -1;
        bar->GetPaneInfo(i, id, style, width);
        EXPECT_EQ(id, panes[i].id) << i;
        EXPECT_EQ(style, panes[i].style) << i;
        EXPECT_EQ(width, panes[i].width) << i;
    }
    CRect pane4;
    bar->GetItemRect(4, &pane4);
    // The rectangle of a pane is wider than the width stored for it by the border.
    EXPECT_EQ(pane4.Width(), quarter + CStatusBar::kPaneBorder);

    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix.
    EXPECT_EQ(bar->GetPaneText(1).rfind("PuzzleID:", 0), 0u) << bar->GetPaneText(1);
    EXPECT_EQ(bar->GetPaneText(3), "Pen");
    // Panes 0 and 4 are read after both popups have opened, so text that opening a menu left there
    // would be noticed.
    Open(0);
    Open(1);
    EXPECT_EQ(bar->GetPaneText(0), "");
    EXPECT_EQ(bar->GetPaneText(4), "");
}

TEST_F(MainFrameTest, BoardViewFillsTheClientAreaAboveTheStatusBarAndIsFittedToTheBoard) {
    const QRect view = BoardView()->GetWidget()->geometry();
    const QRect bar = StatusBar()->GetWidget()->geometry();
    const QWidget* widget = frame->GetWidget();
    EXPECT_EQ(view.top(), MenuBar()->height());
    // The bottom of a QRect is its last row, top + height - 1, so the next widget starts one
    // further down: top 20 and height 400 give bottom 419, and the bar begins at 420.
    EXPECT_EQ(view.bottom() + 1, bar.top());
    EXPECT_EQ(bar.bottom() + 1, widget->height());
    EXPECT_EQ(view.width(), widget->width());
    CRect client;
    BoardView()->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 392, 392));
}

TEST_F(MainFrameTest, FocusIsHandedOnToTheBoardView) {
    // Sent straight to the frame, so it is the frame's own handling that passes the focus on.
    // focusWidget names the child that holds the focus within the window, whether or not the
    // window is active.
    frame->SendMessage(WM_SETFOCUS, 0, 0);
    EXPECT_EQ(frame->GetWidget()->focusWidget(), BoardView()->GetWidget());
}

} // namespace
