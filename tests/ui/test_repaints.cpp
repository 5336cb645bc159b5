// A click and a pick repaint what they change and nothing else: the pane
// that is written, the picker where it appears, the board where the picker
// uncovers it or where a digit changes; never the menu bar, never the whole
// frame, and each only once.
#include "tests/ui/board_game.h"

#include <QPaintEvent>
#include <QWindow>
#include <map>
#include <vector>

namespace {

constexpr int kSelectedCellPane = 2;

// Every painting of every widget on the screen, with the region it painted;
// not one into an image before its window is shown. Paintings of a hidden
// widget, into an image ahead of its showing, are counted apart.
class PaintLog : public QObject {
  public:
    PaintLog() { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }

    std::vector<QRegion> Of(const QWidget* widget) const {
        const auto found = m_paints.find(widget);
        return found == m_paints.end() ? std::vector<QRegion>() : found->second;
    }
    int Count(const QWidget* widget) const { return static_cast<int>(Of(widget).size()); }
    int HiddenCount(const QWidget* widget) const {
        const auto found = m_hiddenPaints.find(widget);
        return found == m_hiddenPaints.end() ? 0 : found->second;
    }
    void Clear() { m_paints.clear(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QWindow* window = widget->window()->windowHandle();
        if (!widget->isVisible())
            ++m_hiddenPaints[widget];
        else if (window && window->isExposed())
            m_paints[widget].push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }

  private:
    std::map<const QWidget*, std::vector<QRegion>> m_paints;
    std::map<const QWidget*, int> m_hiddenPaints;
};

// Lets every painting that was asked for happen.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

QRect ToQRect(const CRect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

struct Repaints : BoardGame {
    void SetUp() override {
        BoardGame::SetUp();
        // Two empty cells far apart, and a given.
        const auto puzzle = FindPuzzle([](const std::uint8_t* record) {
            return !record[0] && !record[80] && record[40];
        });
        ASSERT_TRUE(puzzle);
        Start(*puzzle);
        Settle();
        log.Clear();
    }

    QWidget* ViewWidget() const { return View()->GetWidget(); }
    QWidget* PickerWidget() const { return Picker()->GetWidget(); }
    QWidget* BarWidget() const { return StatusBar()->GetWidget(); }
    QWidget* MenuWidget() const { return MenuBar(); }
    QWidget* FrameWidget() const { return frame->GetWidget(); }

    // The picker's rectangle in the board view widget's coordinates.
    QRect PickerArea() const { return PickerWidget()->geometry(); }
    QRect PaneArea(int pane) const {
        CRect rect;
        StatusBar()->GetItemRect(pane, &rect);
        return ToQRect(rect);
    }

    void ExpectNoPaintingOfTheFrameOrItsMenuBar() const {
        EXPECT_EQ(log.Count(FrameWidget()), 0);
        EXPECT_EQ(log.Count(MenuWidget()), 0);
    }
    void ExpectOnlyPaneTwoPaintedOnce() const {
        const std::vector<QRegion> bar = log.Of(BarWidget());
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_TRUE(QRegion(PaneArea(kSelectedCellPane)).contains(bar.front().boundingRect()))
            << "painted " << bar.front().boundingRect().x() << ","
            << bar.front().boundingRect().width();
    }

    PaintLog log;
};

TEST_F(Repaints, ACellClickPaintsPaneTwoAndTheShownPickerOnly) {
    ClickCell(0, 0);
    Settle();
    ExpectNoPaintingOfTheFrameOrItsMenuBar();
    ExpectOnlyPaneTwoPaintedOnce();
    EXPECT_EQ(log.Count(PickerWidget()), 1);
    // The picker appears over the board and uncovers nothing of it.
    EXPECT_EQ(log.Count(ViewWidget()), 0);
}

TEST_F(Repaints, MovingThePickerPaintsTheBoardOnlyWhereItWas) {
    ClickCell(0, 0);
    Settle();
    const QRect before = PickerArea();
    log.Clear();

    ClickCell(8, 8);
    Settle();
    ExpectNoPaintingOfTheFrameOrItsMenuBar();
    ExpectOnlyPaneTwoPaintedOnce();
    // Its pixels may be carried along instead of painted again.
    EXPECT_LE(log.Count(PickerWidget()), 1);
    const std::vector<QRegion> board = log.Of(ViewWidget());
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board.front().boundingRect(), before);
}

TEST_F(Repaints, AClickOnAGivenPaintsPaneTwoAndWhatTheHiddenPickerUncovers) {
    ClickCell(0, 0);
    Settle();
    const QRect before = PickerArea();
    log.Clear();

    ClickCell(4, 4);
    Settle();
    ExpectNoPaintingOfTheFrameOrItsMenuBar();
    ExpectOnlyPaneTwoPaintedOnce();
    EXPECT_EQ(log.Count(PickerWidget()), 0);
    const std::vector<QRegion> board = log.Of(ViewWidget());
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board.front().boundingRect(), before);
}

TEST_F(Repaints, APickPaintsTheBoardOnceAndNothingElse) {
    ClickCell(0, 0);
    Settle();
    log.Clear();

    ClickPickerDigit(View()->m_Grid[0] == 5 ? 6 : 5);
    Settle();
    ExpectNoPaintingOfTheFrameOrItsMenuBar();
    EXPECT_EQ(log.Count(BarWidget()), 0);
    EXPECT_EQ(log.Count(PickerWidget()), 0);
    const std::vector<QRegion> board = log.Of(ViewWidget());
    ASSERT_EQ(board.size(), 1u);
    EXPECT_TRUE(board.front().contains(ViewWidget()->contentsRect()));
}

// Moving a window to the rectangle it has changes nothing and paints nothing.
TEST_F(Repaints, MovingAWindowToItsOwnRectanglePaintsNothing) {
    CRect outer;
    frame->GetWindowRect(&outer);
    frame->MoveWindow(outer.left, outer.top, outer.Width(), outer.Height(), TRUE);
    // A child's rectangle is in its parent's client coordinates.
    for (CWnd* child : {static_cast<CWnd*>(View()), static_cast<CWnd*>(StatusBar())}) {
        const QRect rect =
            child->GetWidget()->geometry().translated(-child->GetParent()->ClientOrigin());
        child->MoveWindow(rect.x(), rect.y(), rect.width(), rect.height(), TRUE);
    }
    Settle();
    ExpectNoPaintingOfTheFrameOrItsMenuBar();
    EXPECT_EQ(log.Count(ViewWidget()), 0);
    EXPECT_EQ(log.Count(BarWidget()), 0);
}

} // namespace

// The size each top-level window is first shown at.
class ShowLog : public QObject {
  public:
    ShowLog() { qApp->installEventFilter(this); }
    ~ShowLog() override { qApp->removeEventFilter(this); }
    std::map<const QWidget*, QSize> shownAt;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                shownAt.try_emplace(widget, widget->size());
        }
        return false;
    }
};

// The logs are there before the game starts.
struct StartUpPaints : RunningGame {
    PaintLog log;
    ShowLog shows;
};

// The frame is fitted before it is shown, so the board is painted once, at
// its fitted size, and the frame is shown at that size.
TEST_F(StartUpPaints, StartUpPaintsTheBoardOnceAtItsFittedSize) {
    Settle();
    QWidget* board = BoardView()->GetWidget();
    EXPECT_EQ(log.Count(board), 1);
    CRect client;
    BoardView()->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 392);
    EXPECT_EQ(client.Height(), 392);
    EXPECT_EQ(shows.shownAt[board->window()], board->window()->size());
}

// The picker, hidden at start, is painted once into an image when the game
// is idle after its first painting: its first opening then finds its font
// and its digits made, and comes as quick as any other. Nothing on the
// screen is painted for it.
TEST_F(StartUpPaints, TheHiddenPickerPaintsAheadOnceWhenIdle) {
    QWidget* board = BoardView()->GetWidget();
    const QList<QWidget*> pickers = board->findChildren<QWidget*>();
    ASSERT_EQ(pickers.size(), 1);
    QWidget* picker = pickers.front();
    Settle();
    log.Clear();
    QTest::qWait(300);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(log.HiddenCount(picker), 1);
    EXPECT_EQ(log.Count(board), 0);
    EXPECT_EQ(log.Count(board->window()), 0);
}
