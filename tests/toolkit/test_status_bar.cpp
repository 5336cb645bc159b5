// The status bar: panes from indicators, their widths and places along the
// bar, their texts, and the sizing grip of a resizable frame.
#include "toolkit/frame_wnd.h"
#include "toolkit/menu_template.h"
#include "toolkit/status_bar.h"
#include "toolkit/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSizeGrip>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

constexpr UINT kTestFrameResource = 701;
constexpr DWORD kResizableFrame = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

constexpr MenuItemTemplate kItems[] = {{MF_STRING, 1, "&Item"}};
constexpr MenuPopupTemplate kPopups[] = {{"&Menu", kItems}};
const MenuResource kTestMenu(kTestFrameResource, kPopups);

constexpr UINT kFiveSeparators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR,
                                    ID_SEPARATOR};

// Counts the bar's paintings, to tell a redraw at once from a later one.
class CountingStatusBar : public CStatusBar {
  public:
    // The count goes up before the base paints, and the message is still passed on so that the bar
    // is really drawn.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT)
            ++m_nPaints;
        return CStatusBar::WindowProc(message, wParam, lParam);
    }
    int m_nPaints = 0;
};

struct StatusBarTest : testing::Test {
    // The frame is assigned before the first assertion, because TearDown runs even when SetUp
    // fails and uses the pointer. The bar is a member of the fixture, so it is still alive when
    // TearDown destroys the frame's window.
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(kTestFrameResource, kResizableFrame));
        // What the main frame asks to fit: its widest puzzle label.
        bar.SetWidestText("PuzzleID:Normal#999", 100);
        ASSERT_TRUE(bar.Create(frame));
        ASSERT_TRUE(bar.SetIndicators(kFiveSeparators, 5));
        frame->GetWidget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetWidget()));
        SetFrameWidth(800);
    }
    void TearDown() override { frame->DestroyWindow(); }

    void SetFrameWidth(int width) { frame->GetWidget()->resize(width, 300); }
    // The panes as the main frame sets them up.
    void SetPanesAsTheGameDoes() {
        // The arguments are index, identifier, style and width. Pane 4 is not set here and stays
        // as SetIndicators made it, a separator a quarter of the screen wide.
        bar.SetPaneInfo(0, 0, SBPS_STRETCH, 1);
        bar.SetPaneInfo(1, 1, SBPS_NORMAL, 100);
        bar.SetPaneInfo(2, 2, SBPS_NORMAL, 40);
        bar.SetPaneInfo(3, 3, SBPS_NORMAL, 40);
    }
    // The right and bottom of the rectangle lie just outside the pane, so its last pixel is at
    // right - 1.
    CRect Pane(int index) const {
        CRect rect;
        bar.GetItemRect(index, &rect);
        return rect;
    }
    int BarWidth() const { return bar.GetWidget()->width(); }

    CFrameWnd* frame = nullptr;
    CountingStatusBar bar;
};

TEST_F(StatusBarTest, SeparatorPanesAreAQuarterOfTheScreenAndOnlyPaneZeroStretches) {
    const int quarter = QGuiApplication::primaryScreen()->geometry().width() / 4;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN) / 4, quarter);
    ASSERT_EQ(bar.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // The starting values differ from every expected one, so a call that fills in nothing
        // fails the checks.
        UINT id = 99, style = 99;
        int width = -1;
        bar.GetPaneInfo(i, id, style, width);
        EXPECT_EQ(id, ID_SEPARATOR) << i;
        EXPECT_EQ(style, i == 0 ? SBPS_STRETCH | SBPS_NOBORDERS : SBPS_NORMAL) << i;
        EXPECT_EQ(width, quarter) << i;
    }
    // A pane with an identifier of its own would take its width from a string resource.
    const UINT mixed[] = {ID_SEPARATOR, 42};
    // A second call replaces the five panes with these two.
    ASSERT_TRUE(bar.SetIndicators(mixed, 2));
    UINT id = 0, style = 99;
    int width = -1;
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, 42u);
    EXPECT_EQ(style, SBPS_NORMAL);
    EXPECT_EQ(width, 0);
}

TEST_F(StatusBarTest, PaneInfoIsKeptAsSet) {
    SetPanesAsTheGameDoes();
    struct Case {
        UINT id, style;
        int width;
    } expected[] = {{0, SBPS_STRETCH, 1},
                    {1, SBPS_NORMAL, 100},
                    {2, SBPS_NORMAL, 40},
                    {3, SBPS_NORMAL, 40},
                    {0, SBPS_NORMAL, GetSystemMetrics(SM_CXSCREEN) / 4}};
    for (int i = 0; i < 5; ++i) {
        UINT id = 99, style = 99;
        int width = -1;
        bar.GetPaneInfo(i, id, style, width);
        EXPECT_EQ(id, expected[i].id) << i;
        EXPECT_EQ(style, expected[i].style) << i;
        EXPECT_EQ(width, expected[i].width) << i;
    }
}

TEST_F(StatusBarTest, PanesLieSideBySideAndPaneZeroTakesWhatTheOthersLeave) {
    SetPanesAsTheGameDoes();
    // Wide enough for pane 0 to stretch: on a screen of 1920 pixels the other panes ask for 100 +
    // 40 + 40 + 480 = 660, plus borders and gaps.
    SetFrameWidth(2000);
    const int widths[] = {1, 100, 40, 40, GetSystemMetrics(SM_CXSCREEN) / 4};
    EXPECT_EQ(Pane(0).left, 0);
    // Starts at 1 because pane 0 is stretched and does not keep its width of 1; its place is
    // checked through the left edge of pane 1.
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(Pane(i).Width(), widths[i] + CStatusBar::kPaneBorder) << i;
        EXPECT_EQ(Pane(i).left, Pane(i - 1).right + CStatusBar::kPaneGap) << i;
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(Pane(i).top, 0);
        EXPECT_LE(Pane(i).bottom, bar.GetWidget()->height());
    }
    // The stretched pane fills the bar up to the grip.
    const QSizeGrip* grip = bar.GetWidget()->findChild<QSizeGrip*>();
    ASSERT_NE(grip, nullptr);
    // The pane's right is one past its last pixel, so equality means that the two touch without
    // overlapping. QRect's right() is the last pixel itself, hence the - 1 in the next check.
    EXPECT_EQ(Pane(4).right, grip->geometry().left());
    EXPECT_EQ(grip->geometry().right(), BarWidth() - 1);
}

TEST_F(StatusBarTest, PanesTooWideForTheBarKeepTheirWidthsAndRunPastItsEnd) {
    SetPanesAsTheGameDoes();
    SetFrameWidth(300);
    // With no room left over, the stretching pane falls back to the width it was given instead of
    // shrinking below it.
    EXPECT_EQ(Pane(0).Width(), 1 + CStatusBar::kPaneBorder);
    EXPECT_EQ(Pane(4).Width(), GetSystemMetrics(SM_CXSCREEN) / 4 + CStatusBar::kPaneBorder);
    // On a screen of 1920 pixels pane 4 alone, at 480, is wider than the bar.
    EXPECT_GT(Pane(4).right, BarWidth());
}

TEST(StatusBarGripTest, OnlyAResizableFrameGivesTheBarASizingGrip) {
    for (const bool resizable : {true, false}) {
        auto* frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(kTestFrameResource,
                                     resizable ? kResizableFrame : WS_OVERLAPPED | WS_CAPTION));
        CStatusBar bar;
        ASSERT_TRUE(bar.Create(frame));
        // The second style lacks WS_THICKFRAME, and the grip must be absent then, not merely
        // hidden.
        EXPECT_EQ(bar.GetWidget()->findChild<QSizeGrip*>() != nullptr, resizable);
        frame->DestroyWindow();
    }
}

TEST_F(StatusBarTest, TextsAreKeptAndRedrawnAtOnceWhenAsked) {
    EXPECT_TRUE(bar.SetPaneText(1, "PuzzleID:Easy#7"));
    EXPECT_EQ(bar.GetPaneText(1), "PuzzleID:Easy#7");
    EXPECT_EQ(bar.GetPaneText(0), "");
    // With five panes, 5 is the first index past the end: setting is refused and reading gives an
    // empty text.
    EXPECT_FALSE(bar.SetPaneText(5, "none"));
    EXPECT_EQ(bar.GetPaneText(5), "");

    // Showing and resizing the frame have already painted the bar a number of times, so only the
    // difference counts.
    const int before = bar.m_nPaints;
    bar.SetPaneText(3, "Pen", TRUE);
    // No events are handled between the call and this check, so the painting must have happened
    // inside SetPaneText.
    EXPECT_EQ(bar.m_nPaints, before + 1);
    bar.SetPaneText(3, "Pencil", FALSE);
    // The count has not moved although the new text can already be read: with FALSE the painting
    // is left for later.
    EXPECT_EQ(bar.m_nPaints, before + 1);
    EXPECT_EQ(bar.GetPaneText(3), "Pencil");
}

TEST_F(StatusBarTest, PanesShowTheirEdgeAndTextInsideTheirRectangle) {
    SetPanesAsTheGameDoes();
    // Pane 0 loses its border to give a corner without an edge to compare with pane 1's.
    bar.SetPaneInfo(0, 0, SBPS_STRETCH | SBPS_NOBORDERS, 1);
    bar.SetPaneText(1, "WWWW");
    const QImage image = bar.GetWidget()->grab().toImage();
    const QPalette& palette = bar.GetWidget()->palette();
    const QColor background = palette.color(QPalette::Window);
    auto pixel = [&](int x, int y) { return image.pixelColor(x, y); };
    // Looks for a pixel clearly darker than the background, by more than 60 of 255 steps of
    // lightness. Two pixels are left out along each side so that the pane's edge is not taken for
    // text.
    auto inkIn = [&](const CRect& pane) {
        for (int y = pane.top + 2; y < pane.bottom - 2; ++y)
            for (int x = pane.left + 2; x < pane.right - 2; ++x)
                if (pixel(x, y).lightness() < background.lightness() - 60)
                    return true;
        return false;
    };
    // A sunken edge: the darker Mid colour at the top left, Light at the bottom right.
    EXPECT_EQ(pixel(Pane(1).left, Pane(1).top).rgb(), palette.color(QPalette::Mid).rgb());
    EXPECT_EQ(pixel(Pane(1).right - 1, Pane(1).bottom - 1).rgb(),
              palette.color(QPalette::Light).rgb());
    EXPECT_EQ(pixel(Pane(0).left, Pane(0).top).rgb(), background.rgb());
    EXPECT_TRUE(inkIn(Pane(1)));
    // Pane 2 has an edge but no text, so this also shows that the search does not pick up the
    // edge.
    EXPECT_FALSE(inkIn(Pane(2)));
}

TEST_F(StatusBarTest, TheWidestPuzzleLabelFitsItsPane) {
    const QFontMetrics metrics(bar.GetWidget()->font());
    // The limits are the widths SetPanesAsTheGameDoes gives: 100 for pane 1, 40 for panes 2 and 3.
    // The font measured is the bar's own, after SetUp has named the label it must fit.
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("PuzzleID:Normal#999")), 100);
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("Pencil")), 40);
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("(9,9):9")), 40);
}

} // namespace
