// Modal boxes whose window another X client destroys: each ends as its
// Cancel (a dialog) or its button (a message box) would, and gives the
// window it disabled back; the loss of some other window ends nothing.
#include "tests/support/dialog_driver.h"
#include "tests/support/test_dialog_template.h"
#include "tests/support/top_level_window.h"
#include "toolkit/message_box.h"
#include "toolkit/win_app.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

constexpr UINT kTemplate = 910;
using enum DialogItemClass;

constexpr DialogItemTemplate kItems[] = {
    {IDOK, Button, "OK", 10, 10, 50, 14, kControl | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, Button, "Cancel", 10, 30, 50, 14, kControl | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DialogTemplate kDialog = TestDialogTemplate("Lost Dialog", 80, 50, kItems);
const DialogResource kResource(kTemplate, kDialog);

class TracingDialog : public CDialog {
  public:
    TracingDialog() : CDialog(kTemplate) {}
    std::string trace;

  protected:
    void OnCancel() override {
        trace += "cancel;";
        CDialog::OnCancel();
    }
};

CWinApp testApp("window-loss-test");

// Another client of the same server destroys the window, as a tool would.
void DestroyFromOutside(const QWidget* window) {
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    xcb_destroy_window(other, static_cast<xcb_window_t>(window->winId()));
    free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    xcb_disconnect(other);
}

// Runs the test's step once the modal box is up; if the box is still open
// some seconds later, the step failed: the box is closed so the test ends.
void WhileModal(const std::function<void(QWidget*)>& step) {
    QTimer::singleShot(0, [step] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            ADD_FAILURE() << "no modal box is up";
            return;
        }
        (void)QTest::qWaitForWindowExposed(box);
        step(box);
    });
}

class WindowLoss : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            frame.CreateShown(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CRect(100, 100, 500, 400)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.GetWidget()));
        testApp.m_pMainWnd = &frame;
    }
    void TearDown() override { testApp.m_pMainWnd = nullptr; }

    // Ends whatever modal box is still up after the wait: the loss did not end it.
    static void EndStillOpenBoxLater() {
        QTimer::singleShot(5000, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "the box stayed open";
                box->close();
                if (auto* messageBox = qobject_cast<QMessageBox*>(box))
                    messageBox->done(QMessageBox::Ok);
            }
        });
    }

    TopLevelWindow frame;
};

TEST_F(WindowLoss, DialogEndsAsItsCancelAndGivesTheFrameBack) {
    TracingDialog dialog;
    EndStillOpenBoxLater();
    WhileModal([](QWidget* box) { DestroyFromOutside(box); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.trace, "cancel;");
    EXPECT_EQ(dialog.GetWidget(), nullptr);
    EXPECT_TRUE(frame.IsWindowEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowLoss, MessageBoxEndsAsItsButton) {
    EndStillOpenBoxLater();
    WhileModal([](QWidget* box) { DestroyFromOutside(box); });
    EXPECT_EQ(ShowMessageBox(frame.GetWidget(), "Well Done!", nullptr, MB_OK), IDOK);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(frame.IsWindowEnabled());
}

// The message box over a dialog goes; the dialog stays, and takes input again.
TEST_F(WindowLoss, MessageBoxOverADialogLeavesTheDialogRunning) {
    TracingDialog dialog;
    EndStillOpenBoxLater();
    WhileModal([&](QWidget*) {
        WhileModal([&](QWidget* box) {
            DestroyFromOutside(box);
            QTimer::singleShot(200, [&] {
                EXPECT_EQ(QApplication::activeModalWidget(), dialog.GetWidget());
                EXPECT_TRUE(dialog.IsWindowEnabled());
                dialog.EndDialog(IDOK);
            });
        });
        AfxMessageBox("请键入一个整数。", MB_OK | MB_ICONEXCLAMATION);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.trace, "");
    EXPECT_TRUE(frame.IsWindowEnabled());
}

// Only the box's own window counts: another window of the program that goes
// leaves the box open.
TEST_F(WindowLoss, OtherWindowGoneLeavesTheDialogOpen) {
    auto other = std::make_unique<QWidget>();
    other->resize(50, 50);
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.get()));
    TracingDialog dialog;
    EndStillOpenBoxLater();
    WhileModal([&](QWidget* box) {
        DestroyFromOutside(other.get());
        QTimer::singleShot(200, [&, box] {
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(dialog.trace, "");
            dialog.EndDialog(IDOK);
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(frame.IsWindowEnabled());
}

} // namespace
