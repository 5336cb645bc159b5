// Prints how long the board view takes, in microseconds, for one pick from
// the number picker up to the repaint it requests and for one full repaint
// of a board in mid-game, against a bare Qt widget that paints the same
// picture in the quickest QPainter way: the two repaints are timed block by
// block in turn, and their ratio is taken pair by pair. The real game runs
// headless; its state is played in with clicks as a player would. Run by
// hand: build/bench_board

#include "bench/board/reference_board.h"
#include "res/resource.h"
#include "tests/support/board_input.h"
#include "ui/sudoku_app.h"

#include <QApplication>
#include <QImage>
#include <QtTest/QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

// Qt keeps caches (fonts, styles) alive until exit; they are not our leaks.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

constexpr int kGivens = 30;
constexpr int kEntries = 30;
constexpr int kMarkedCells = 21; // the rest of the board
constexpr QRgb kBoardRgb = qRgb(64, 64, 64);

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "bench_board: %s\n", what);
    std::exit(1);
}

CSudokuView* BoardView() {
    CWnd* view = AfxGetMainWnd()->GetDlgItem(AFX_IDW_PANE_FIRST);
    if (!view || !view->IsKindOf(RUNTIME_CLASS(CSudokuView)))
        Fail("the main window has no board view");
    return static_cast<CSudokuView*>(view);
}

// The marks of the marked cell: three each, spread so that every digit's
// colour shows somewhere.
constexpr int kMarksPerCell = 3;
int MarkDigit(int cell, int k) {
    return 1 + (cell + 3 * k) % 9;
}

// A library puzzle of 30 givens, played into mid-game: in Pen, 30 of its
// empty cells written, then in Pencil the other 21 given marks. The digits
// need not be right for the drawing, and with cells left empty the board
// cannot be solved.
void PlayToMidGame(CSudokuView* view) {
    const std::optional<PuzzleRef> puzzle = FindPuzzle([](const std::uint8_t* record) {
        return kCellCount - std::count(record, record + kCellCount, 0) == kGivens;
    });
    if (!puzzle)
        Fail("the library holds no puzzle of 30 givens");
    view->StartPuzzle(puzzle->level, static_cast<std::uint32_t>(puzzle->id));

    int entries = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (view->m_Givens[cell] || entries == kEntries)
            continue;
        Pick(view, cell / 9, cell % 9, 1 + cell % 9);
        ++entries;
    }
    AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_GAME_PENCIL, 0);
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (view->m_Grid[cell])
            continue;
        for (int k = 0; k < kMarksPerCell; ++k)
            Pick(view, cell / 9, cell % 9, MarkDigit(cell, k));
    }
    QCoreApplication::processEvents();

    int givens = 0, written = 0, marked = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        givens += view->m_Givens[cell] != 0;
        written += !view->m_Givens[cell] && view->m_Grid[cell];
        marked += !view->m_Grid[cell] && view->m_Marks[cell];
    }
    if (givens != kGivens || written != kEntries || marked != kMarkedCells) {
        std::fprintf(stderr,
                     "bench_board: the board in mid-game has %d givens, %d entries and %d marked "
                     "cells instead of %d, %d and %d\n",
                     givens, written, marked, kGivens, kEntries, kMarkedCells);
        std::exit(1);
    }
}

constexpr int kBlocks = 40; // pairs of blocks, one of each repaint
constexpr int kRepaintsPerBlock = 1000;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The view's own paint handler, from the widget's paint event through its
// device context to OnDraw, into an image instead of the screen, against
// the bare widget's painting of the same picture into an image alike, once
// checked to give the view's pixels. The two take turns block by block, in
// alternating order; the first pair warms up and is not counted.
void CompareFullRepaints() {
    CSudokuView* view = BoardView();
    PlayToMidGame(view);
    QWidget* widget = view->GetWidget();
    QImage image(widget->size(), QImage::Format_RGB32);
    widget->render(&image);
    // A client area smaller than the board would be painted without it.
    if (image.pixel(QPoint(5, 5) + view->ClientOrigin()) != kBoardRgb)
        Fail("the repaint did not draw the board");

    const ReferenceBoard reference;
    BestBoardWidget best(reference, *view, widget->size(), view->ClientOrigin(), image.format());
    QImage bestImage(widget->size(), QImage::Format_RGB32);
    best.render(&bestImage);
    // The pictures are compared before the timing and after it, when both
    // have been painted from what they keep.
    auto compare = [&](const char* when) {
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                differing += image.pixel(x, y) != bestImage.pixel(x, y);
        if (differing != 0) {
            std::fprintf(stderr,
                         "bench_board: %s, the bare widget's picture differs in %d pixels\n", when,
                         differing);
            std::exit(1);
        }
    };
    compare("before the timing");

    // Microseconds per repaint over one block.
    auto block = [](QWidget* painted, QImage& into) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kRepaintsPerBlock; ++i)
            painted->render(&into);
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
               kRepaintsPerBlock;
    };
    std::vector<double> ours, bests, ratios;
    for (int pair = 0; pair <= kBlocks; ++pair) {
        double our, theirs;
        if (pair % 2 == 0) {
            our = block(widget, image);
            theirs = block(&best, bestImage);
        } else {
            theirs = block(&best, bestImage);
            our = block(widget, image);
        }
        if (pair == 0)
            continue;
        ours.push_back(our);
        bests.push_back(theirs);
        ratios.push_back(our / theirs);
    }
    compare("after the timing");
    std::sort(ratios.begin(), ratios.end());
    std::printf("full repaint: %.1f us, the bare widget's quickest QPainter drawing of the same "
                "pixels: %.1f us (medians of %d blocks of %d)\n",
                Median(ours), Median(bests), kBlocks, kRepaintsPerBlock);
    std::printf("full repaint / quickest drawing, paired block by block: median %.2f, quartiles "
                "%.2f and %.2f, lowest %.2f, highest %.2f\n",
                Median(ratios), ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4],
                ratios.front(), ratios.back());
}

// The picker is open over a marked cell, as a click on the cell leaves it;
// the press on a digit is timed until it returns, by when the mark has been
// toggled and the repaint requested. The release, the repaint and the next
// click come outside the time, and every second pick takes the mark out again.
void PickToRepaintRequest(benchmark::State& state) {
    CSudokuView* view = BoardView();
    PlayToMidGame(view);
    int cell = 0;
    while (view->m_Grid[cell])
        ++cell;
    const int digit = MarkDigit(cell, 0) % 9 + 1; // not one of the cell's marks
    QWidget* picker = view->m_pPicker->GetWidget();
    const QPoint digitPoint =
        PickerDigitCentre(view->m_pPicker, digit) + view->m_pPicker->ClientOrigin();

    auto timedPick = [&] {
        ClickClient(view, CellCentre(cell / 9, cell % 9));
        QCoreApplication::processEvents();
        const Clock::time_point start = Clock::now();
        QTest::mousePress(picker, Qt::LeftButton, {}, digitPoint);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        QTest::mouseRelease(picker, Qt::LeftButton, {}, digitPoint);
        QCoreApplication::processEvents();
        return seconds;
    };
    const std::uint16_t marks = view->m_Marks[cell];
    timedPick();
    if (view->m_Marks[cell] != (marks ^ (1u << digit)) || view->m_pPicker->IsWindowVisible())
        Fail("a pick on the open picker did not toggle the cell's mark");
    timedPick();

    for (auto _ : state)
        state.SetIterationTime(timedPick());
}

} // namespace

// Each iteration takes far longer than the pick it times: a short minimum
// of measured time keeps the run to seconds.
BENCHMARK(PickToRepaintRequest)->UseManualTime()->MinTime(0.01)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!theApp.InitInstance() || !AfxGetMainWnd())
        Fail("the game did not start");
    if (!QTest::qWaitForWindowExposed(AfxGetMainWnd()->GetWidget()))
        Fail("the main window was not shown");
    QCoreApplication::processEvents();

    benchmark::RunSpecifiedBenchmarks();
    CompareFullRepaints();
    benchmark::Shutdown();
    AfxGetMainWnd()->DestroyWindow();
    return theApp.Run();
}
