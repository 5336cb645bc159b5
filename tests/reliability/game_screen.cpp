/*
 * Reaches the running game's windows from the main window and acts on them with mouse events and
 * menu commands. A target is named in client coordinates, turned into top-level window coordinates
 * by ClientToWindow, and handed to Perform, which looks up the widget under that point.
 */
#include "tests/reliability/game_screen.h"

#include "res/resource.h"
#include "toolkit/dialog.h"
#include "tools/puzzle_library/solver.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>

GameScreen GameScreen::Find() {
    GameScreen game;
    game.frame = AfxGetMainWnd();
    // With no frame the result is all null. Later on, a missing pane leaves just its own members
    // null, so ask Complete() before using them.
    if (!game.frame || !game.frame->GetWidget())
        return {};
    CWnd* view = game.frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    if (view && view->IsKindOf(RUNTIME_CLASS(CSudokuView))) {
        game.view = static_cast<CSudokuView*>(view);
        game.picker = game.view->m_pPicker;
    }
    CWnd* bar = game.frame->GetDlgItem(AFX_IDW_STATUS_BAR);
    if (bar && bar->IsKindOf(RUNTIME_CLASS(CStatusBar)))
        game.statusBar = static_cast<CStatusBar*>(bar);
    return game;
}

CDialog* ShownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromWidget(widget)))
            return dialog;
    }
    return nullptr;
}

QMenu* OpenPopupOf(const CWnd* frame, UINT id) {
    QMenu* popup = nullptr;
    // The command must stand directly in a popup of the menu bar; submenus are not searched.
    for (const QAction* item : frame->GetWidget()->findChild<QMenuBar*>()->actions()) {
        if (item->menu()->actions().contains(MenuItem(frame, id)))
            popup = item->menu();
    }
    // popup() returns at once, unlike exec(), so no event loop runs before the popup is hidden.
    popup->popup(QPoint(0, 0));
    popup->hide();
    return popup;
}

void ChooseMenuItem(const CWnd* frame, UINT id) {
    OpenPopupOf(frame, id);
    MenuItem(frame, id)->trigger();
}

QPoint ClientToWindow(const CWnd* wnd, QPoint client) {
    const QWidget* widget = wnd->GetWidget();
    // The client area may start inside the widget: behind an edge of 2 pixels, client point (0, 0)
    // is widget point (2, 2).
    return widget->mapTo(widget->window(), client + wnd->ClientOrigin());
}

void Perform(QWidget* window, QPoint point, Gesture gesture) {
    QWidget* target = window->childAt(point);
    if (!target)
        target = window;
    QPoint local = target->mapFrom(window, point);
    // QTest takes the point (0, 0) for "the middle of the widget".
    if (local.isNull())
        local.setX(1);
    const Qt::MouseButton button =
        gesture == Gesture::RightClick ? Qt::RightButton : Qt::LeftButton;
    QTest::mouseClick(target, button, {}, local);
    // The target was looked up once, before the first click, so the second press reaches the same
    // widget even if that click hid it.
    if (gesture == Gesture::DoubleClick) {
        QTest::mouseDClick(target, button, {}, local);
        QTest::mouseRelease(target, button, {}, local);
    }
}

QPoint CellCentre(const GameScreen& game, int row, int col) {
    return ClientToWindow(game.view, CellCentre(row, col));
}

QPoint PickerDigitCentre(const GameScreen& game, int digit) {
    return ClientToWindow(game.picker, PickerDigitCentre(game.picker, digit));
}

void ClickCell(const GameScreen& game, int row, int col) {
    Perform(game.frame->GetWidget(), CellCentre(game, row, col), Gesture::LeftClick);
}

void ClickPickerDigit(const GameScreen& game, int digit) {
    Perform(game.frame->GetWidget(), PickerDigitCentre(game, digit), Gesture::LeftClick);
}

// Index i is the same cell in the givens, the solver's grid and the result.
std::array<int, kCellCount> SolutionOf(const std::int8_t givens[kCellCount]) {
    puzzle::Grid puzzle{}, solution{};
    for (int i = 0; i < kCellCount; ++i)
        puzzle[i] = static_cast<std::uint8_t>(givens[i]);
    puzzle::CountSolutions(puzzle, 1, &solution);
    std::array<int, kCellCount> digits{};
    for (int i = 0; i < kCellCount; ++i)
        digits[i] = solution[i];
    return digits;
}
