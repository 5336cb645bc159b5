// Opening a web address hands it to the desktop, which would start the
// user's browser; the test takes the request in the browser's place.
#include "tests/support/url_requests.h"
#include "toolkit/shell_execute.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kAddress = "https://www.example.com/sudoku/";

TEST(ShellExecute, OpensAWebAddressOncePerCall) {
    UrlRequests requests("https");
    EXPECT_GT(ShellExecuteA(nullptr, "open", kAddress, nullptr, nullptr, SW_SHOWNORMAL), 32);
    EXPECT_GT(ShellExecuteA(nullptr, nullptr, kAddress, nullptr, nullptr, SW_SHOWNORMAL), 32);
    EXPECT_EQ(requests.urls, (QList<QUrl>{QUrl(kAddress), QUrl(kAddress)}));
}

TEST(ShellExecute, RefusesOtherVerbsAndNoAddress) {
    UrlRequests requests("https");
    EXPECT_LE(ShellExecuteA(nullptr, "print", kAddress, nullptr, nullptr, SW_SHOWNORMAL), 32);
    EXPECT_LE(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, SW_SHOWNORMAL), 32);
    EXPECT_LE(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, SW_SHOWNORMAL), 32);
    EXPECT_TRUE(requests.urls.isEmpty());
}

} // namespace
