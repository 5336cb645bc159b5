// A view invalidated whole is painted again only where its picture changed,
// and the screen then shows exactly what a full painting would draw; the
// records that tell where compare drawing operations.
#include "toolkit/dc.h"
#include "toolkit/frame_wnd.h"
#include "toolkit/menu_template.h"
#include "toolkit/qt/paint_record.h"
#include "toolkit/view.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QtTest/QTest>
#include <array>
#include <gtest/gtest.h>

namespace {

constexpr UINT kTestFrameResource = 702;
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr MenuItemTemplate kItems[] = {{MF_STRING, 1, "&Item"}};
constexpr MenuPopupTemplate kPopups[] = {{"&Menu", kItems}};
const MenuResource kTestMenu(kTestFrameResource, kPopups);

constexpr int kCells = 4;
constexpr int kPitch = 40;
constexpr int kSide = kCells * kPitch;
constexpr COLORREF kColours[] = {RGB(64, 64, 64), RGB(192, 128, 128), RGB(0, 128, 204)};

// Sixteen cells, each a rectangle of its colour with its digit (a blank for
// 0) in it, and a slanting line across the view: every kind of drawing.
class CellsView : public CView {
  public:
    struct Cell {
        int colour = 0;
        int digit = 0;
    };
    std::array<Cell, kCells * kCells> m_cells{};

    void Draw(CDC* pDC) {
        CFont font;
        font.Attach(CreateFontA(20, 12, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
        CFont* pOldFont = pDC->SelectObject(&font);
        for (int i = 0; i < kCells * kCells; ++i) {
            const int x = kPitch * (i % kCells), y = kPitch * (i / kCells);
            CBrush brush;
            brush.Attach(CreateSolidBrush(kColours[m_cells[i].colour]));
            CBrush* pOldBrush = pDC->SelectObject(&brush);
            pDC->Rectangle(x, y, x + kPitch, y + kPitch);
            pDC->SelectObject(pOldBrush);
            brush.DeleteObject();
            const char text[] = {m_cells[i].digit ? static_cast<char>('0' + m_cells[i].digit)
                                                  : ' '};
            pDC->SetBkColor(kColours[m_cells[i].colour]);
            pDC->TextOut(x + 12, y + 10, text, 1);
        }
        pDC->MoveTo(0, 0);
        pDC->LineTo(kSide - 1, kSide / 3);
        pDC->SelectObject(pOldFont);
        font.DeleteObject();
    }

  protected:
    void OnDraw(CDC* pDC) override { Draw(pDC); }
};

// Notes the regions of the view's paintings.
class PaintWatch : public QObject {
  public:
    QRegion m_painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

QRect CellRect(int index) {
    return QRect(kPitch * (index % kCells), kPitch * (index / kCells), kPitch, kPitch);
}

struct RecordedPainting : testing::Test {
    void SetUp() override {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(kTestFrameResource, kFrameStyle));
        view = new CellsView;
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                 CRect(0, 0, kSide + 4, kSide + 4), frame, AFX_IDW_PANE_FIRST));
        frame->GetWidget()->resize(kSide + 100, kSide + 150);
        frame->GetWidget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetWidget()));
        Settle();
        // Painted as any window is, the view sends all of it with its first
        // recorded painting; from then on only what changes.
        InvalidateWhole();
        view->GetWidget()->installEventFilter(&watch);
    }
    void TearDown() override { frame->DestroyWindow(); }

    // Handles what the invalidations posted: the recording, then the painting.
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QRegion InvalidateWhole() {
        watch.m_painted = QRegion();
        view->InvalidateRect(nullptr, FALSE);
        Settle();
        return watch.m_painted.translated(-view->ClientOrigin());
    }
    // The client area as the screen shows it, and as a full painting draws it.
    QImage OnScreen() const {
        QWidget* widget = view->GetWidget();
        const QPoint at = widget->mapTo(widget->window(), view->ClientOrigin());
        return widget->screen()
            ->grabWindow(widget->window()->winId(), at.x(), at.y(), kSide, kSide)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage FullPainting() const {
        QImage image(kSide, kSide, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDC dc(&painter);
        view->Draw(&dc);
        return image;
    }

    CFrameWnd* frame = nullptr;
    CellsView* view = nullptr;
    PaintWatch watch;
};

TEST_F(RecordedPainting, OnlyTheChangedCellIsPaintedAndTheScreenShowsTheWholePicture) {
    struct Change {
        const char* what;
        int cell;
        CellsView::Cell to;
    };
    const Change changes[] = {
        {"a digit written", 5, {0, 7}},
        {"the same digit again", 5, {0, 7}},
        {"a digit on the slanting line", 2, {0, 3}},
        {"another colour", 10, {2, 0}},
        {"the digit cleared", 5, {0, 0}},
    };
    for (const Change& change : changes) {
        const bool differs = view->m_cells[change.cell].colour != change.to.colour ||
                             view->m_cells[change.cell].digit != change.to.digit;
        view->m_cells[change.cell] = change.to;
        const QRegion painted = InvalidateWhole();
        EXPECT_EQ(painted.isEmpty(), !differs) << change.what;
        EXPECT_TRUE((painted - CellRect(change.cell)).isEmpty()) << change.what;
        EXPECT_EQ(OnScreen(), FullPainting()) << change.what;
    }
}

TEST_F(RecordedPainting, AChangeLeftUnpaintedByAPartialPaintingIsPaintedWithTheNextWhole) {
    // Changed without an invalidation, then a painting of another cell only.
    view->m_cells[0] = {1, 4};
    const CRect other(CellRect(15).x(), CellRect(15).y(), kSide, kSide);
    view->InvalidateRect(&other, FALSE);
    Settle();
    EXPECT_NE(OnScreen(), FullPainting());
    const QRegion painted = InvalidateWhole();
    EXPECT_TRUE(painted.intersects(CellRect(0)));
    EXPECT_EQ(OnScreen(), FullPainting());
}

// The region in which two records of paintings can differ.
TEST(PaintRecordTest, TwoRecordsDifferWhereTheirOperationsDo) {
    const QRect a(0, 0, 10, 10), b(20, 0, 10, 10), c(40, 0, 10, 10);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    auto record = [](QPoint origin, const std::vector<std::pair<QRect, QRgb>>& fills) {
        PaintRecord made;
        made.Restart(1, 96);
        made.Place(origin, QRect(0, 0, 100, 100));
        for (const auto& [rect, colour] : fills)
            made.Fill(rect, colour);
        return made;
    };
    const PaintRecord before = record({}, {{a, red}, {b, red}, {c, red}});
    struct Case {
        const char* what;
        PaintRecord after;
        QRegion changed;
    };
    const Case cases[] = {
        {"the same", record({}, {{a, red}, {b, red}, {c, red}}), QRegion()},
        {"one colour", record({}, {{a, red}, {b, blue}, {c, red}}), QRegion(b)},
        {"one more between", record({}, {{a, red}, {b, red}, {b, blue}, {c, red}}), QRegion(b)},
        {"one less", record({}, {{a, red}, {c, red}}), QRegion(b)},
        {"moved", record({5, 0}, {{a, red}, {b, red}, {c, red}}), QRegion(0, 0, 105, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.after.ChangedSince(before), c.changed) << c.what;
}

} // namespace
