// The frame: made from its resource, laid out as menu bar, view and status
// bar from top to bottom, routing commands to its active view, its own table
// and the application in that order, and ending the program when closed.
#include "toolkit/frame_wnd.h"
#include "toolkit/menu_template.h"
#include "toolkit/status_bar.h"
#include "toolkit/view.h"
#include "toolkit/win_app.h"

#include <QMenuBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// Loads a real frame with a menu bar, a view and a status bar, then checks its creation, layout,
// command routing and closing through the Qt widgets beneath. Loading runs PreCreateWindow and
// then OnCreate, which makes the children, so a fixture test starts with a complete window.
// Handlers append a letter to one shared string, from which the tests read who took a command.
// Destructors set flags owned by the test, so a deletion can be seen without touching the deleted
// object.
constexpr UINT kTestFrameResource = 700;
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

constexpr UINT kCmdEverywhere = 200; // view, frame and application
constexpr UINT kCmdFrameAndApp = 201;
constexpr UINT kCmdAppOnly = 202;
constexpr UINT kCmdNowhere = 203;

// Shared by the application, view and frame handlers and kept between tests, so it must be cleared
// before a test relies on it.
std::string trace;

class TestApp : public CWinApp {
  public:
    afx_msg void OnTrace() { trace += "a"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(kCmdEverywhere, OnTrace)
ON_COMMAND(kCmdFrameAndApp, OnTrace)
ON_COMMAND(kCmdAppOnly, OnTrace)
END_MESSAGE_MAP()

TestApp testApp;

// Three popups, so that a narrow frame wraps its menu bar.
constexpr MenuItemTemplate kItems[] = {{MF_STRING, kCmdEverywhere, "&Everywhere"}};
constexpr MenuPopupTemplate kPopups[] = {
    {"&First", kItems}, {"&Second", kItems}, {"&Third", kItems}};
// Nothing refers to this object by name: LoadFrame finds the menu by its number, so the object
// must exist before a frame is loaded.
const MenuResource kTestMenu(kTestFrameResource, kPopups);

class TestView : public CView {
  public:
    // The flag is written by the destructor, so it must outlive the view.
    explicit TestView(bool* deleted) : m_pDeleted(deleted) {}
    ~TestView() override { *m_pDeleted = true; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Only notes the message; it still goes on to the base class, as all others do, so the
        // message map keeps working.
        if (message == WM_INITIALUPDATE)
            trace += "i";
        return CView::WindowProc(message, wParam, lParam);
    }
    afx_msg void OnTrace() { trace += "v"; }

  protected:
    void OnDraw(CDC*) override {}
    DECLARE_MESSAGE_MAP()

  private:
    bool* m_pDeleted;
};

BEGIN_MESSAGE_MAP(TestView, CView)
ON_COMMAND(kCmdEverywhere, OnTrace)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
  public:
    TestFrame(bool* deleted, bool* viewDeleted)
        : m_pDeleted(deleted), m_pViewDeleted(viewDeleted) {}
    ~TestFrame() override { *m_pDeleted = true; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        // Copied before the size is changed, so the tests can see what LoadFrame asked for. The
        // fixed 300 by 200 set afterwards gives the layout tests known numbers.
        m_csSeen = cs;
        cs.cx = 300;
        cs.cy = 200;
        return CFrameWnd::PreCreateWindow(cs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        // The base class goes first, and its -1 is passed on to report that creation failed,
        // before any child is made.
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        // Measured before the status bar and view exist, to show that the menu bar's height is
        // already taken off at this point.
        GetClientRect(&m_rcClientAtCreate);
        m_wndStatusBar.Create(this);
        const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR};
        m_wndStatusBar.SetIndicators(panes, 2);
        // No delete matches this new: destroying the view's window deletes the object too, which
        // the tests observe through viewDeleted.
        m_pView = new TestView(m_pViewDeleted);
        return m_pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(), this,
                               AFX_IDW_PANE_FIRST)
                   ? 0
                   : -1;
    }
    afx_msg void OnTrace() { trace += "f"; }

    CREATESTRUCT m_csSeen;
    CRect m_rcClientAtCreate;
    CStatusBar m_wndStatusBar;
    // Null until OnCreate has run, and dangling once the view's window is destroyed.
    TestView* m_pView = nullptr;

  protected:
    DECLARE_MESSAGE_MAP()

  private:
    bool* m_pDeleted;
    bool* m_pViewDeleted;
};

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(kCmdEverywhere, OnTrace)
ON_COMMAND(kCmdFrameAndApp, OnTrace)
END_MESSAGE_MAP()

struct FrameTest : testing::Test {
    void SetUp() override {
        // Cleared before loading, not after, so that what the view receives during LoadFrame stays
        // in the trace for ChildrenGetTheInitialUpdateOnce.
        trace.clear();
        frame = new TestFrame(&frameDeleted, &viewDeleted);
        ASSERT_TRUE(frame->LoadFrame(kTestFrameResource, kFrameStyle));
        widget = frame->GetWidget();
    }
    void TearDown() override {
        // A frame that was closed during the test has already deleted itself, and calling it
        // through this pointer would touch freed memory.
        if (!frameDeleted)
            frame->DestroyWindow();
    }
    QRect Geometry(const CWnd& wnd) const { return wnd.GetWidget()->geometry(); }

    bool frameDeleted = false;
    bool viewDeleted = false;
    TestFrame* frame = nullptr;
    QWidget* widget = nullptr;
};

TEST_F(FrameTest, IsATopLevelWindowAtTheDefaultPlaceWithAnEmptyTitle) {
    EXPECT_EQ(frame->m_csSeen.x, CW_USEDEFAULT);
    EXPECT_EQ(frame->m_csSeen.y, CW_USEDEFAULT);
    EXPECT_EQ(frame->m_csSeen.style, kFrameStyle);
    EXPECT_TRUE(widget->isWindow());
    EXPECT_EQ(widget->windowTitle(), "");
    EXPECT_EQ(widget->size(), QSize(300, 200));
    EXPECT_EQ(frame->GetStyle(), kFrameStyle);
    EXPECT_EQ(frame->m_pView->GetParentFrame(), frame);
}

TEST_F(FrameTest, ChildrenGetTheInitialUpdateOnce) {
    EXPECT_EQ(trace, "i");
}

TEST(FrameResourceTest, LoadingFailsWithoutAMenuOfThatNumber) {
    bool deleted = false, viewDeleted = false;
    auto* frame = new TestFrame(&deleted, &viewDeleted);
    EXPECT_FALSE(frame->LoadFrame(kTestFrameResource + 1, kFrameStyle));
    EXPECT_EQ(frame->GetWidget(), nullptr);
    // No window was made whose destruction would delete the frame, so the test has to do it.
    delete frame;
}

TEST_F(FrameTest, ClientAreaLiesBelowTheMenuBarFromCreationOn) {
    const QMenuBar* menuBar = widget->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    // A native menu bar would be drawn outside the window and take no height from it, leaving the
    // sums below without meaning.
    EXPECT_FALSE(menuBar->isNativeMenuBar());
    // With a menu bar 20 high, the client area would be 300 by 180 and start at (0, 20) in the
    // widget.
    EXPECT_EQ(frame->m_rcClientAtCreate, CRect(0, 0, 300, 200 - menuBar->height()));
    EXPECT_EQ(frame->ClientOrigin(), QPoint(0, menuBar->height()));
}

// Menu bar, view and status bar from top to bottom, the view taking the rest.
void ExpectStacked(const TestFrame& frame) {
    const QWidget* widget = frame.GetWidget();
    const QMenuBar* menuBar = widget->findChild<QMenuBar*>();
    const int width = widget->width();
    // Taken from the size hint and not from the current geometry, so a menu bar left at an
    // outdated height fails the first check.
    const int menuHeight = menuBar->sizeHint().height();
    const QRect bar = frame.m_wndStatusBar.GetWidget()->geometry();
    EXPECT_EQ(menuBar->geometry(), QRect(0, 0, width, menuHeight)) << width;
    EXPECT_EQ(frame.ClientOrigin(), QPoint(0, menuHeight)) << width;
    EXPECT_EQ(bar, QRect(0, widget->height() - bar.height(), width, bar.height())) << width;
    // In a 300 by 200 frame with a menu bar 20 high and a status bar 18 high, the view would start
    // at 20 and be 162 high.
    EXPECT_EQ(frame.m_pView->GetWidget()->geometry(),
              QRect(0, menuHeight, width, widget->height() - menuHeight - bar.height()))
        << width;
}

TEST_F(FrameTest, LayoutKeepsMenuBarViewAndStatusBarStackedAtEverySize) {
    widget->show();
    for (const QSize size : {QSize(300, 200), QSize(640, 480), QSize(70, 300)}) {
        widget->resize(size);
        ExpectStacked(*frame);
    }
}

TEST_F(FrameTest, ClientAreaFollowsTheMenuBarsHeight) {
    widget->show();
    QMenuBar* menuBar = widget->findChild<QMenuBar*>();
    const int before = menuBar->sizeHint().height();
    QFont font = menuBar->font();
    font.setPixelSize(40);
    menuBar->setFont(font);
    // Delivers the pending layout request at once, since no event loop runs here to do it.
    QCoreApplication::sendPostedEvents(widget, QEvent::LayoutRequest);
    // Makes sure the larger font really changed the height; otherwise the layout check after it
    // would prove nothing.
    EXPECT_GT(menuBar->sizeHint().height(), before);
    ExpectStacked(*frame);
}

// Each expected trace has at most one letter, because the first handler found ends the search. The
// command all three handle gives v with an active view and f without one.
TEST_F(FrameTest, CommandsGoToTheActiveViewThenTheFrameThenTheApplication) {
    struct Case {
        UINT id;
        bool activeView;
        const char* trace;
    } cases[] = {{kCmdEverywhere, true, "v"},
                 {kCmdEverywhere, false, "f"},
                 {kCmdFrameAndApp, true, "f"},
                 {kCmdAppOnly, true, "a"},
                 {kCmdNowhere, true, ""}};
    for (const Case& c : cases) {
        frame->SetActiveView(c.activeView ? frame->m_pView : nullptr);
        // Also drops the letter left by the initial update during loading.
        trace.clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(trace, c.trace) << c.id << " " << c.activeView;
    }
}

TEST_F(FrameTest, FocusGoesToTheActiveView) {
    widget->show();
    frame->SetActiveView(frame->m_pView);
    frame->SendMessage(WM_SETFOCUS, 0, 0);
    // focusWidget() names the child that holds focus within this window, even if the window itself
    // is not the active one on the desktop.
    EXPECT_EQ(widget->focusWidget(), frame->m_pView->GetWidget());
}

TEST_F(FrameTest, DestroyedViewIsNoLongerActive) {
    frame->SetActiveView(frame->m_pView);
    frame->m_pView->DestroyWindow();
    EXPECT_TRUE(viewDeleted);
    // The view object is gone by now, so a frame that kept its pointer would route the next
    // command into freed memory.
    EXPECT_EQ(frame->GetActiveView(), nullptr);
}

TEST_F(FrameTest, ClosingTheMainFrameDestroysItAndEndsTheLoopWithCodeZero) {
    testApp.m_pMainWnd = frame;
    widget->show();
    // Waits for the event loop: the timer can fire only once Run is processing events, so the
    // close happens inside the loop it has to end.
    QTimer::singleShot(0, widget, [this] { widget->close(); });
    // Should closing fail to end the loop, this ends it with another code.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    EXPECT_EQ(testApp.Run(), 0);
    EXPECT_TRUE(frameDeleted);
    EXPECT_TRUE(viewDeleted);
    // The application object outlives this frame, so it must not go on pointing to it.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

} // namespace
