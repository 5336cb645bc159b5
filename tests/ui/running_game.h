#pragma once
// The game as the application's InitInstance starts it, shown and painted
// once, and taken down again after the test.
#include "tests/support/menu_item.h"
#include "toolkit/status_bar.h"
#include "ui/sudoku_app.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

struct RunningGame : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(theApp.InitInstance());
        frame = AfxGetMainWnd();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetWidget()));
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (CWnd* main = AfxGetMainWnd()) {
            main->DestroyWindow();
            // As in the game, the destroyed main window's quit request ends
            // the message loop, here at once; a quit request left for later
            // would end the next modal loop before it starts.
            EXPECT_EQ(theApp.Run(), 0);
        }
    }

    QMenuBar* MenuBar() const { return frame->GetWidget()->findChild<QMenuBar*>(); }
    QMenu* Popup(int index) const { return MenuBar()->actions().at(index)->menu(); }
    // Opens the popup as the player would, then closes it again.
    void Open(int index) const {
        Popup(index)->popup(QPoint(0, 0));
        Popup(index)->hide();
    }
    CStatusBar* StatusBar() const {
        CWnd* bar = frame->GetDlgItem(AFX_IDW_STATUS_BAR);
        return bar && bar->IsKindOf(RUNTIME_CLASS(CStatusBar)) ? static_cast<CStatusBar*>(bar)
                                                               : nullptr;
    }
    CWnd* BoardView() const { return frame->GetDlgItem(AFX_IDW_PANE_FIRST); }

    CWnd* frame = nullptr;
};
