// The modal message box: once dismissed, nothing of it stays behind.
#include "tests/support/heap_in_use.h"
#include "toolkit/message_box.h"
#include "toolkit/toolkit_strings.h"
#include "toolkit/win_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstddef>
#include <gtest/gtest.h>

namespace {

CWinApp testApp("message-box-test");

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
