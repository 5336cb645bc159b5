// Messages and commands reach the window's override first, then its table,
// then the base class's table, then the default handling.
#include "tests/support/top_level_window.h"
#include "toolkit/cmd_ui.h"
#include "toolkit/view.h"
#include "toolkit/win_app.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// Each identifier stands for one combination of tables that can handle it, so what a test sees
// shows which table was used.
constexpr UINT kCmdBoth = 100;   // handled by base and derived: derived wins
constexpr UINT kCmdBase = 101;   // handled by the base table only
constexpr UINT kCmdNone = 102;   // no handler anywhere
constexpr UINT kCmdUpdate = 103; // has an update handler

// Shared log of the handlers: each appends its own letters, and a test compares the whole string,
// so a missing, repeated or misordered call shows up alike. Tests that send messages clear it
// first, because creating the window has already written to it.
std::string trace;

class BaseWindow : public CWnd {
  public:
    afx_msg void OnBoth() { trace += "b"; }
    afx_msg void OnBase() { trace += "B"; }
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        trace += "c";
        return CWnd::OnCreate(cs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
ON_WM_CREATE()
ON_COMMAND(kCmdBoth, OnBoth)
ON_COMMAND(kCmdBase, OnBase)
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
  public:
    // Notes one private message only, which keeps the other tests' traces free of it. Everything
    // goes on to the base, since the message tables are reached through there.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER + 1)
            trace += "w";
        return BaseWindow::WindowProc(message, wParam, lParam);
    }
    afx_msg void OnBoth() { trace += "d"; }
    // Sets the opposite of what a command with a handler gets by default, so the result can only
    // come from this handler.
    afx_msg void OnUpdate(CCmdUI* ui) {
        ui->Enable(FALSE);
        ui->SetCheck(1);
    }
    afx_msg void OnLButtonDown(UINT, CPoint point) {
        trace += "L(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
    }
    afx_msg void OnLButtonDblClk(UINT, CPoint) { trace += "D"; }
    afx_msg void OnRButtonDown(UINT, CPoint) {
        trace += "R";
        // Passes the message being handled on to DefWindowProc, which adds "def" after the "R".
        Default();
    }

  protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_RBUTTONDOWN || message == WM_USER + 1)
            trace += "def";
        return BaseWindow::DefWindowProc(message, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

// WM_CREATE and kCmdBase are left out here, so they have to be found in BaseWindow's table;
// kCmdBoth is in both.
BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_COMMAND(kCmdBoth, OnBoth)
ON_UPDATE_COMMAND_UI(kCmdUpdate, OnUpdate)
END_MESSAGE_MAP()

// Records what update handlers set.
class RecordingCmdUI : public CCmdUI {
  public:
    using CCmdUI::CCmdUI;
    // Writes a capital for on and a small letter for off, in the order of the calls: Enable(FALSE)
    // then SetCheck(1) gives "eC".
    void Enable(BOOL on) override {
        CCmdUI::Enable(on);
        state += on ? "E" : "e";
    }
    void SetCheck(int check) override { state += check ? "C" : "c"; }
    std::string state;
};

// The top-level window the windows under test are children of.
constexpr DWORD kParentStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr CRect kParentPlace(0, 0, 200, 200);

struct RoutingTest : testing::Test {
    void SetUp() override {
        trace.clear();
        // A failed assertion in SetUp makes the test framework skip the test body, so no test runs
        // with half-made windows.
        ASSERT_TRUE(parent.CreateTopLevel(kParentStyle, kParentPlace));
        ASSERT_TRUE(window.Create(nullptr, nullptr, WS_VISIBLE, CRect(10, 10, 110, 110), &parent, 5));
        parent.GetWidget()->show();
    }
    // Declared before the child, so it is destroyed after it: members are destroyed in reverse
    // order.
    TopLevelWindow parent;
    DerivedWindow window;
};

// The trace is not cleared here, because the creation under test took place in SetUp.
TEST_F(RoutingTest, CreationRunsTheInheritedCreateHandler) { EXPECT_EQ(trace, "c"); }

TEST_F(RoutingTest, CommandsPreferTheMostDerivedTable) {
    trace.clear();
    window.SendMessage(WM_COMMAND, kCmdBoth, 0);
    window.SendMessage(WM_COMMAND, kCmdBase, 0);
    EXPECT_EQ(window.SendMessage(WM_COMMAND, kCmdNone, 0), 0);
    // "d" without a "b" shows that the derived handler ends the search; "B" comes from the
    // inherited table, and kCmdNone adds nothing.
    EXPECT_EQ(trace, "dB");
}

TEST_F(RoutingTest, WindowProcOverrideSeesMessagesBeforeTheDefault) {
    trace.clear();
    window.SendMessage(WM_USER + 1, 0, 0);
    EXPECT_EQ(trace, "wdef");
}

TEST_F(RoutingTest, UpdateRequestsFollowHandlersOrCommandExistence) {
    struct Case {
        UINT id;
        // kCmdBoth and kCmdBase have no update handler but do have a command handler, which is
        // enough to enable them. kCmdNone has neither and is disabled, as DoUpdate is called with
        // TRUE.
        const char* state;
    } cases[] = {{kCmdUpdate, "eC"}, {kCmdBoth, "E"}, {kCmdBase, "E"}, {kCmdNone, "e"}};
    for (const Case& c : cases) {
        RecordingCmdUI ui(c.id);
        ui.DoUpdate(&window, TRUE);
        EXPECT_EQ(ui.state, c.state) << c.id;
    }
}

TEST_F(RoutingTest, MouseEventsBecomeMessagesInClientCoordinates) {
    trace.clear();
    QWidget* widget = window.GetWidget();
    // A press, then the second press of a double click at the same spot; a
    // press, then one three pixels away that the library calls a double click
    // but is an ordinary press; then a right click.
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(7, 9));
    QTest::mouseDClick(widget, Qt::LeftButton, {}, QPoint(7, 9));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(7, 9));
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 9));
    QTest::mouseDClick(widget, Qt::LeftButton, {}, QPoint(23, 9));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(23, 9));
    QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(1, 1));
    // The second press at the same spot gives "D" instead of another "L". The one at 23 gives
    // "L(23,9)", releases leave no trace, and the right click ends in "Rdef".
    EXPECT_EQ(trace, "L(7,9)DL(20,9)L(23,9)Rdef");
}

TEST_F(RoutingTest, WindowPlacementIsInTheParentsClientCoordinates) {
    CRect rect;
    window.GetClientRect(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 100, 100));
    // SWP_NOSIZE makes the two zeros for the size count for nothing, so the window stays 100 by
    // 100 and only moves.
    window.SetWindowPos(&CWnd::wndTop, 30, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_EQ(window.GetWidget()->geometry(), QRect(30, 40, 100, 100));
    EXPECT_EQ(window.GetParent(), &parent);
}

class EdgedView : public CView {
  public:
    // The flag belongs to the test and must outlive the view, whose destructor writes to it.
    explicit EdgedView(bool* deleted) : m_pDeleted(deleted) {}
    ~EdgedView() override { *m_pDeleted = true; }

  protected:
    void OnDraw(CDC*) override {}

  private:
    bool* m_pDeleted;
};

TEST(ViewTest, BorderBecomesASunkenEdgeAndTheViewFreesItselfWithItsParent) {
    bool deleted = false;
    auto* parent = new TopLevelWindow;
    ASSERT_TRUE(parent->CreateTopLevel(kParentStyle, kParentPlace));
    auto* view = new EdgedView(&deleted);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE | WS_BORDER, CRect(0, 0, 60, 60), parent, 1));
    CRect client;
    view->GetClientRect(&client);
    // The edge takes two pixels on each side: 60 - 2 * 2 = 56.
    EXPECT_EQ(client, CRect(0, 0, 56, 56));
    // Destroying the parent's window also ends the view, which deletes itself; the view pointer
    // must not be used or deleted after this. The parent object remains and is deleted below.
    parent->DestroyWindow();
    EXPECT_TRUE(deleted);
    delete parent;
}

TEST(AppNameTest, IsTheProgramFileNameWithoutFolderAndExtension) {
    struct Case {
        const char* path;
        // Only the last extension goes ("puzzle.v2.bin" keeps ".v2"), a dot in a folder's name
        // does not count, and both kinds of slash end a folder.
        const char* name;
    } cases[] = {{"/usr/bin/sudoku", "sudoku"},
                 {"C:\\Games\\sudoku.EXE", "sudoku"},
                 {"/opt/my.games/sudoku", "sudoku"},
                 {"/tmp/puzzle.v2.bin", "puzzle.v2"},
                 {"sudoku", "sudoku"}};
    for (const Case& c : cases)
        EXPECT_EQ(AppNameFromPath(c.path), c.name) << c.path;
}

} // namespace
