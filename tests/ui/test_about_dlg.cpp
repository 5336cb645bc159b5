// The About box on its real template, over the running game: its texts and
// icon, its layout, and HomePage, which asks the desktop to open the home
// page once per click while the box stays open.
#include "res/home_page.h"
#include "res/resource.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/heap_in_use.h"
#include "tests/support/url_requests.h"
#include "tests/ui/running_game.h"
#include "ui/about_dlg.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

QList<QWidget*> Controls(QWidget* dialog) {
    return dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

TEST(AboutDialog, ShowsTheProductTextsAndTheIcon) {
    CAboutDlg dialog;
    RunModal(dialog, [&](QWidget* widget) {
        EXPECT_EQ(widget->windowTitle(), "About Sudoku");
        EXPECT_EQ(widget->font().pixelSize(), 12); // 9 points at 96 dpi
        const QList<QWidget*> controls = Controls(widget);
        ASSERT_EQ(controls.size(), 6);
        const QImage icon = qobject_cast<QLabel*>(controls[0])->pixmap().toImage();
        EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32),
                  QImage(":/icons/sudoku-32.png").convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(controls[0]->size(), QSize(32, 32));
        EXPECT_EQ(qobject_cast<QLabel*>(controls[1])->text(), "Marnox Sudoku 1.0 VezoRiredar");
        EXPECT_FALSE(qobject_cast<QLabel*>(controls[2])->text().isEmpty());
        EXPECT_EQ(qobject_cast<QPushButton*>(controls[3])->text(), "OK");
        EXPECT_TRUE(qobject_cast<QPushButton*>(controls[3])->isDefault());
        EXPECT_FALSE(qobject_cast<QLabel*>(controls[4])->text().isEmpty());
        EXPECT_EQ(qobject_cast<QPushButton*>(controls[5])->text(), "HomePage");
        EXPECT_FALSE(qobject_cast<QPushButton*>(controls[5])->isDefault());
        // Nothing is cut off: the one-line texts fit their width, the note its lines.
        for (int index : {1, 2}) {
            const auto* label = qobject_cast<QLabel*>(controls[index]);
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        }
        const auto* note = qobject_cast<QLabel*>(controls[4]);
        EXPECT_LE(note->heightForWidth(note->width()), note->height());
        PressKey(widget, Qt::Key_Escape);
    });
}

// Each opening's icon, texts and fonts go with the box: once the first few
// openings have filled what lives for the whole program, a hundred more
// hold no more memory than a few openings' worth would.
TEST(AboutDialog, LeavesNothingBehindWhenItEnds) {
    constexpr int kOpenings = 100;
    const std::ptrdiff_t growth = HeapGrowth(kOpenings, [] {
        CAboutDlg dialog;
        RunModal(dialog, [](QWidget* widget) { PressKey(widget, Qt::Key_Escape); });
    });
    EXPECT_LT(growth, 64 * 1024) << growth / kOpenings << " bytes per opening";
}

TEST(AboutDialog, PlacesItsControlsWithoutOverlap) {
    CAboutDlg dialog;
    RunModal(dialog, [&](QWidget* widget) {
        const QList<QWidget*> controls = Controls(widget);
        for (int a = 0; a < controls.size(); ++a) {
            EXPECT_TRUE(widget->rect().contains(controls[a]->geometry())) << a;
            for (int b = a + 1; b < controls.size(); ++b)
                EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                    << a << " and " << b;
        }
        PressKey(widget, Qt::Key_Escape);
    });
}

TEST(AboutDialog, HomePageOpensTheHomePageOncePerClickAndStaysOpen) {
    UrlRequests requests("https");
    CAboutDlg dialog;
    const int result = RunModal(dialog, [&](QWidget* widget) {
        QTest::mouseClick(Control(dialog, IDC_HOMEPAGE), Qt::LeftButton);
        QTest::mouseClick(Control(dialog, IDC_HOMEPAGE), Qt::LeftButton);
        EXPECT_EQ(requests.urls.size(), 2);
        EXPECT_TRUE(widget->isVisible());
        // Enter presses HomePage while it has the focus.
        EXPECT_EQ(FocusIn(widget), Control(dialog, IDC_HOMEPAGE));
        PressKey(widget, Qt::Key_Return);
        EXPECT_EQ(requests.urls.size(), 3);
        EXPECT_TRUE(widget->isVisible());
        PressKey(widget, Qt::Key_Tab);
        EXPECT_EQ(FocusIn(widget), Control(dialog, IDOK));
        PressKey(widget, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(requests.urls, QList<QUrl>(3, QUrl(kHomePage)));
    EXPECT_EQ(QUrl(kHomePage).scheme(), "https");
}

TEST(AboutDialog, TabMovesBetweenOkAndHomePage) {
    CAboutDlg dialog;
    RunModal(dialog, [&](QWidget* widget) {
        EXPECT_EQ(FocusIn(widget), Control(dialog, IDOK));
        PressKey(widget, Qt::Key_Tab);
        EXPECT_EQ(FocusIn(widget), Control(dialog, IDC_HOMEPAGE));
        PressKey(widget, Qt::Key_Tab);
        EXPECT_EQ(FocusIn(widget), Control(dialog, IDOK));
        PressKey(widget, Qt::Key_Escape);
    });
}

using AboutOverTheGame = RunningGame;

TEST_F(AboutOverTheGame, DisablesTheFrameAndIsCentredOverIt) {
    CAboutDlg dialog;
    // Away from the screen's edges, which the dialog would otherwise keep clear of.
    frame->GetWidget()->move(300, 200);
    const int result = RunModal(dialog, [&](QWidget* widget) {
        EXPECT_FALSE(frame->IsWindowEnabled());
        EXPECT_EQ(widget->parentWidget(), frame->GetWidget());
        // Modal to the window system too, which holds back a request to close the frame.
        EXPECT_EQ(QApplication::activeModalWidget(), widget);
        const QPoint offset =
            widget->frameGeometry().center() - frame->GetWidget()->frameGeometry().center();
        const QSize decorations = widget->frameGeometry().size() - widget->size();
        EXPECT_LE(std::abs(offset.x()), decorations.width() / 2 + 1);
        EXPECT_LE(std::abs(offset.y()), decorations.height() / 2 + 1);
        widget->close();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(frame->IsWindowEnabled());
}

} // namespace
