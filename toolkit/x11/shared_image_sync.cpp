#include "toolkit/x11/shared_image_sync.h"

#include "toolkit/x11/x11_calls.h"

#include <QApplication>
#include <QBackingStore>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Whether Qt shares its images with the server at all; without, there is
// no wait to move, and beginning a painting would only make the next put
// send more than it painted.
bool SharesImages() {
    if (qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        return false;
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return false;
    constexpr const char* kShm = "MIT-SHM";
    const XcbReply<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
        connection,
        xcb_query_extension(connection, static_cast<std::uint16_t>(std::strlen(kShm)), kShm),
        nullptr));
    return reply && reply->present;
}

// Long enough that the paintings one input asks for, one after another,
// are all done; short beside the time between two inputs of a player.
constexpr int kIdleMs = 10;

class SharedImageSync : public QObject {
  public:
    explicit SharedImageSync(QObject* application) : QObject(application) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(kIdleMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { SyncPainted(); });
        qApp->installEventFilter(this);
    }

    bool Pending() const { return m_timer.isActive(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (std::find(m_painted.begin(), m_painted.end(), window) == m_painted.end())
                m_painted.emplace_back(window);
            m_timer.start();
        }
        return false;
    }

  private:
    void SyncPainted() {
        // Asked once, when first idle, not at start-up.
        static const bool sharesImages = SharesImages();
        if (!sharesImages) {
            qApp->removeEventFilter(this);
            m_painted.clear();
            return;
        }
        for (const QPointer<QWidget>& window : m_painted)
            if (window)
                Sync(window);
        m_painted.clear();
    }

    // Beginning a painting of the whole window is what makes the backing
    // store wait for the server; nothing is painted, so nothing changes on
    // the screen. Not for a window with an alpha channel, whose painting
    // begins by clearing what it covers, nor for one whose backing store
    // has not caught up with a new size, which the beginning would resize.
    static void Sync(QWidget* window) {
        QBackingStore* store = window->backingStore();
        const QWindow* handle = window->windowHandle();
        if (!store || !handle || !window->isVisible() || handle->format().hasAlpha() ||
            store->size() != window->size())
            return;
        store->beginPaint(QRect(QPoint(0, 0), store->size()));
        store->endPaint();
    }

    QTimer m_timer;
    std::vector<QPointer<QWidget>> m_painted;
};

QPointer<SharedImageSync> g_pSync;

} // namespace

void SyncSharedImagesWhenIdle() {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        g_pSync = new SharedImageSync(qApp);
}

bool SharedImageSyncPending() {
    return g_pSync && g_pSync->Pending();
}
