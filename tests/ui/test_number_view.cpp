// The number picker: a 60 x 60 window with a sunken edge, nine cells of
// black digits on the picker colour, and a click that picks the digit under
// the mouse, hides the picker and reports to its parent.
#include "tests/support/top_level_window.h"
#include "ui/number_view.h"

#include <QImage>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr QRgb kPickerRgb = qRgb(192, 128, 128);
constexpr QRgb kBlackRgb = qRgb(0, 0, 0);
constexpr int kCell = 18; // a client area of 56 x 56 in three cells

// Takes the digit when the picker reports it, as the board view does, and
// notes what it saw at that moment.
class PickerParent : public TopLevelWindow {
  public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NUMBER_PICKED) {
            ++reports;
            pickerVisible = m_pPicker->IsWindowVisible();
            digit = m_pPicker->TakePickedDigit();
            secondTake = m_pPicker->TakePickedDigit();
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    CNumberView* m_pPicker = nullptr;
    int reports = 0;
    bool pickerVisible = true;
    int digit = -1;
    int secondTake = -1;
};

struct NumberPicker : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(parent.CreateTopLevel(WS_OVERLAPPED | WS_CAPTION, CRect(0, 0, 200, 200)));
        picker = new CNumberView;
        parent.m_pPicker = picker;
        ASSERT_TRUE(picker->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                   CRect(0, 0, 60, 60), &parent, AFX_IDW_PANE_LAST));
    }
    void TearDown() override { parent.DestroyWindow(); }

    void ShowAndPaint() {
        parent.ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.GetWidget()));
        picker->UpdateWindow();
    }
    // Clicks at client coordinates of the shown picker.
    void Click(QPoint client) {
        picker->ShowWindow(SW_SHOW);
        QTest::mouseClick(picker->GetWidget(), Qt::LeftButton, {}, client + picker->ClientOrigin());
    }
    QImage ClientPixels() const {
        QWidget* widget = picker->GetWidget();
        return widget->grab().toImage().copy(widget->contentsRect());
    }

    PickerParent parent;
    CNumberView* picker = nullptr; // freed with its window
};

TEST_F(NumberPicker, IsADynamicallyCreatableViewOf60By60WithAClientAreaOf56By56) {
    EXPECT_STREQ(picker->GetRuntimeClass()->m_lpszClassName, "CNumberView");
    EXPECT_TRUE(picker->IsKindOf(RUNTIME_CLASS(CView)));
    CRect window, client;
    picker->GetWindowRect(&window);
    picker->GetClientRect(&client);
    EXPECT_EQ(window.Width(), 60);
    EXPECT_EQ(window.Height(), 60);
    EXPECT_EQ(client, CRect(0, 0, 56, 56));
    EXPECT_EQ(picker->GetDlgCtrlID(), AFX_IDW_PANE_LAST);
}

TEST_F(NumberPicker, DrawsBlackLinesAndDigitsOnThePickerColour) {
    ShowAndPaint();
    const QImage image = ClientPixels();
    ASSERT_EQ(image.size(), QSize(56, 56));
    const std::set<int> lines = {0, 18, 36, 54, 55};
    for (int p : lines)
        for (int t = 0; t < 56; ++t) {
            ASSERT_EQ(image.pixel(t, p), kBlackRgb) << "across at y " << p << ", x " << t;
            ASSERT_EQ(image.pixel(p, t), kBlackRgb) << "down at x " << p << ", y " << t;
        }
    // Each cell is the picker colour with a black digit in it, and nothing else.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            std::set<QRgb> colours;
            for (int y = kCell * row + 1; y < kCell * (row + 1); ++y)
                for (int x = kCell * col + 1; x < kCell * (col + 1); ++x)
                    colours.insert(image.pixel(x, y));
            EXPECT_EQ(colours, (std::set<QRgb>{kPickerRgb, kBlackRgb})) << row << "," << col;
            EXPECT_EQ(image.pixel(kCell * col + 1, kCell * row + 1), kPickerRgb);
        }
}

TEST_F(NumberPicker, EachCellPicksItsDigitAndTheEdgePixelsCountAsTheLastCell) {
    ShowAndPaint();
    struct Case {
        QPoint point;
        int digit;
    } cases[] = {{{9, 9}, 1},   {{27, 9}, 2},  {{45, 9}, 3},  {{9, 27}, 4},  {{27, 27}, 5},
                 {{45, 27}, 6}, {{9, 45}, 7},  {{27, 45}, 8}, {{45, 45}, 9}, {{0, 0}, 1},
                 {{17, 17}, 1}, {{18, 18}, 5}, {{35, 0}, 2},  {{36, 0}, 3},  {{40, 25}, 6},
                 {{54, 54}, 9}, {{55, 55}, 9}, {{55, 0}, 3},  {{0, 55}, 7}};
    for (const Case& c : cases) {
        parent.reports = 0;
        Click(c.point);
        EXPECT_EQ(parent.reports, 1) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(parent.digit, c.digit) << c.point.x() << "," << c.point.y();
        EXPECT_FALSE(parent.pickerVisible) << "hidden before it reports";
        EXPECT_EQ(parent.secondTake, 0);
        EXPECT_FALSE(picker->IsWindowVisible());
    }
}

TEST_F(NumberPicker, AClickBeforeTheFirstPaintingTakesTheCellSizeFromTheClientArea) {
    // The parent was never shown, so the picker was never painted.
    picker->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(40, 25));
    EXPECT_EQ(parent.reports, 1);
    EXPECT_EQ(parent.digit, 6);
}

TEST_F(NumberPicker, KeepsItsSizeWhereverItIsShown) {
    ShowAndPaint();
    picker->SetWindowPos(&CWnd::wndTop, 284, 327, 60, 60, SWP_NOSIZE | SWP_SHOWWINDOW);
    CRect window;
    picker->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 60);
    EXPECT_EQ(window.Height(), 60);
    EXPECT_TRUE(picker->IsWindowVisible());
}

} // namespace
