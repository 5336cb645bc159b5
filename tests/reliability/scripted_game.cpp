// One whole game, for running under a memory checker: the puzzle that the
// game starts with played to "Well Done!" by clicks on the board and the
// picker, with a pencil mark, Undo and Redo on the way; then New with a
// chosen puzzle, About with HomePage, and Exit. Exits with 0 when every
// step did what it should.
#include "res/home_page.h"
#include "res/resource.h"
#include "tests/reliability/game_screen.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/url_requests.h"
#include "ui/sudoku_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <functional>
#include <string>

namespace {

int g_failures = 0;

void Expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "scripted game: %s\n", what);
        ++g_failures;
    }
}

// Gives the first message box or dialog that opens from now on to the
// answer, from within that window's own event loop.
void AnswerNextModal(std::function<void(QWidget*)> answer) {
    auto* lookOut = new QTimer;
    lookOut->setInterval(5);
    QObject::connect(lookOut, &QTimer::timeout, [lookOut, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (CDialog* dialog = modal ? nullptr : ShownDialog())
            modal = dialog->GetWidget();
        if (!modal || !modal->isVisible())
            return;
        lookOut->stop();
        lookOut->deleteLater();
        answer(modal);
    });
    lookOut->start();
}

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void Pick(const GameScreen& game, int cell, int digit) {
    ClickCell(game, cell / 9, cell % 9);
    QCoreApplication::processEvents();
    ClickPickerDigit(game, digit);
    QCoreApplication::processEvents();
}

void SolveTheFirstPuzzle(const GameScreen& game) {
    const CSudokuView& view = *game.view;
    const auto solution = SolutionOf(view.m_Givens);
    int lastEmpty = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (view.m_Givens[cell] == 0)
            lastEmpty = cell;
    }

    // A mark in the last empty cell, hidden by its digit at the end.
    ChooseMenuItem(game.frame, ID_GAME_PENCIL);
    Pick(game, lastEmpty, solution[lastEmpty] % 9 + 1);
    ChooseMenuItem(game.frame, ID_GAME_PEN);
    Expect(view.m_Marks[lastEmpty] != 0, "the pencil mark was not noted");

    std::string message;
    bool undoneAndRedone = false;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (view.m_Givens[cell] != 0)
            continue;
        if (cell == lastEmpty) {
            AnswerNextModal([&message](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                message = box ? box->text().toStdString() : "no message box";
                if (box)
                    Click(box->buttons().value(0));
            });
        }
        Pick(game, cell, solution[cell]);
        if (!undoneAndRedone) { // the first move taken back and made again
            ChooseMenuItem(game.frame, ID_GAME_UNDO);
            ChooseMenuItem(game.frame, ID_GAME_REDO);
            undoneAndRedone = true;
        }
    }
    Expect(message == "Well Done!", "the solved puzzle brought no \"Well Done!\"");
    Expect(view.m_bSolved == 1 && view.m_bPlaying == 0, "the solved puzzle is not locked");
}

void StartHard42(const GameScreen& game) {
    AnswerNextModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromWidget(modal));
        if (!dialog || !dialog->GetControl(IDC_PUZZLE_ID))
            return Expect(false, "New opened no New Puzzle dialog");
        Click(Control<QAbstractButton>(*dialog, IDC_LEVEL_HARD));
        Control<QLineEdit>(*dialog, IDC_PUZZLE_ID)->setText("42");
        Click(Control<QAbstractButton>(*dialog, IDOK));
    });
    ChooseMenuItem(game.frame, ID_GAME_NEW);
    Expect(game.statusBar->GetPaneText(1) == "PuzzleID:Hard#42", "New did not start Hard 42");
    Pick(game, 0, 1);
}

void VisitTheHomePage(const GameScreen& game, const UrlRequests& requests) {
    AnswerNextModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromWidget(modal));
        if (!dialog || !dialog->GetControl(IDC_HOMEPAGE))
            return Expect(false, "About opened no About dialog");
        Click(Control<QAbstractButton>(*dialog, IDC_HOMEPAGE));
        Click(Control<QAbstractButton>(*dialog, IDOK));
    });
    ChooseMenuItem(game.frame, ID_HELP_ABOUT);
    Expect(requests.urls == QList<QUrl>{QUrl(kHomePage)}, "HomePage did not ask for the home page");
}

void Play(const UrlRequests& requests) {
    const GameScreen game = GameScreen::Find();
    if (!game.Complete()) {
        Expect(false, "the game has no complete window");
        if (game.frame)
            game.frame->DestroyWindow();
        return;
    }
    Expect(QTest::qWaitForWindowExposed(game.frame->GetWidget()), "the game is not shown");
    SolveTheFirstPuzzle(game);
    StartHard42(game);
    VisitTheHomePage(game, requests);
    ChooseMenuItem(game.frame, ID_GAME_EXIT);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const UrlRequests requests(QUrl(kHomePage).scheme());
    theApp.InitInstance();
    QTimer::singleShot(0, [&requests] { Play(requests); });
    Expect(theApp.Run() == 0, "the message loop did not end with code 0");
    std::printf("scripted game: %s\n", g_failures == 0 ? "every step as expected" : "failed");
    return g_failures == 0 ? 0 : 1;
}
