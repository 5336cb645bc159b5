// The modal message box: prepared ahead it looks as Qt's own box of the
// same text; once dismissed, nothing of it stays behind.
#include "tests/support/heap_in_use.h"
#include "toolkit/message_box.h"
#include "toolkit/toolkit_strings.h"
#include "toolkit/win_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstddef>
#include <gtest/gtest.h>

namespace {

CWinApp testApp("message-box-test");

// The box's picture, taken while it is open, by a timer that answers it.
QImage OpenBoxPicture(LPCTSTR lpszText, UINT nType) {
    QImage picture;
    QTimer answerer;
    answerer.setInterval(2);
    QObject::connect(&answerer, &QTimer::timeout, [&picture] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        picture = box->grab().toImage();
        box->buttons().value(0)->click();
    });
    answerer.start();
    ShowMessageBox(nullptr, lpszText, nullptr, nType);
    return picture;
}

// The input-error box made ready while the program was idle, and one of
// plain text, draw exactly as Qt's box with the same caption, icon, text
// and button; the preparation itself shows nothing.
TEST(MessageBox, PreparedOrNotLooksAsQtsOwnBox) {
    const struct {
        LPCTSTR text;
        UINT type;
        QMessageBox::Icon icon;
        bool prepared;
    } cases[] = {
        {AfxToolkitString(AFX_IDP_PARSE_INT), MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning,
         true},
        {"Well Done!", MB_OK, QMessageBox::NoIcon, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.prepared) {
            PrepareMessageBox(c.text, c.type);
            QTest::qWait(300);
            for (QWidget* window : QApplication::topLevelWidgets())
                EXPECT_FALSE(window->isVisible()) << "the preparation showed a window";
        }
        const QImage ours = OpenBoxPicture(c.text, c.type);
        QMessageBox qts(c.icon, QString::fromUtf8(testApp.m_strAppName.c_str()),
                        QString::fromUtf8(c.text), QMessageBox::Ok);
        qts.show();
        EXPECT_FALSE(ours.isNull());
        EXPECT_EQ(ours, qts.grab().toImage());
    }
}

// The input-error box, with its icon and its text, opened and answered a
// hundred times: a box, its window or its watch for a lost window kept for
// each opening would hold far more than the bound. The boxes are answered by
// a timer that keeps nothing of them.
TEST(MessageBox, LeavesNothingBehindWhenItEnds) {
    QTimer answerer;
    answerer.setInterval(2);
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().value(0)->click();
    });
    answerer.start();
    constexpr int kOpenings = 100;
    const std::ptrdiff_t growth = HeapGrowth(kOpenings, [] {
        EXPECT_EQ(ShowMessageBox(nullptr, AfxToolkitString(AFX_IDP_PARSE_INT), nullptr,
                                 MB_OK | MB_ICONEXCLAMATION),
                  IDOK);
    });
    EXPECT_LT(growth, 64 * 1024) << growth / kOpenings << " bytes per opening";
}

} // namespace
