// A painting does not wait for the X server once the program has been idle
// for a moment after its last painting: another client holds the server
// (a server grab) while the window repaints, and the repaint has to return
// without the server having answered anything. Right after a painting it
// does wait, which shows that the grab catches a wait at all.
#include "toolkit/x11/shared_image_sync.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <xcb/xcb.h>

namespace {

class Filled : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkCyan); }
};

// Another client's grab of the server, held until Release() or, at the
// latest, until the time given has passed.
class ServerGrab {
  public:
    explicit ServerGrab(std::chrono::milliseconds longest)
        : m_connection(xcb_connect(nullptr, nullptr)) {
        xcb_grab_server(m_connection);
        // The grab holds once the server has answered this client after it.
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        m_watchdog = std::thread([this, longest] {
            std::unique_lock lock(m_mutex);
            if (!m_released.wait_for(lock, longest, [this] { return m_done; })) {
                m_timedOut = true;
                Ungrab();
            }
        });
    }
    ~ServerGrab() {
        Release();
        xcb_disconnect(m_connection);
    }

    // True when the grab had to end by itself: someone waited for the server.
    bool Release() {
        {
            std::lock_guard lock(m_mutex);
            if (!m_done && !m_timedOut)
                Ungrab();
            m_done = true;
        }
        m_released.notify_one();
        if (m_watchdog.joinable())
            m_watchdog.join();
        return m_timedOut;
    }

  private:
    void Ungrab() {
        xcb_ungrab_server(m_connection);
        xcb_flush(m_connection);
    }

    xcb_connection_t* m_connection;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_done = false;
    bool m_timedOut = false;
    std::thread m_watchdog;
};

struct SharedImageSync : testing::Test {
    static void SetUpTestSuite() { SyncSharedImagesWhenIdle(); }

    void SetUp() override {
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.repaint();
    }

    // Whether a repaint of the whole window waited for the grabbed server.
    bool RepaintWaitsForTheServer(std::chrono::milliseconds longest) {
        ServerGrab grab(longest);
        window.repaint();
        return grab.Release();
    }

    Filled window;
};

TEST_F(SharedImageSync, APaintingAfterAMomentIdleDoesNotWaitForTheServer) {
    // Without shared images every painting goes through the socket, which
    // a grabbed server stops reading.
    if (qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        GTEST_SKIP() << "Qt shares no images with the server";
    ASSERT_TRUE(QTest::qWaitFor([] { return !SharedImageSyncPending(); }));
    // Long, so that only a real wait ends it.
    EXPECT_FALSE(RepaintWaitsForTheServer(std::chrono::seconds(20)));
}

TEST_F(SharedImageSync, APaintingRightAfterAnotherWaitsForTheServer) {
    EXPECT_TRUE(RepaintWaitsForTheServer(std::chrono::seconds(1)));
}

} // namespace
