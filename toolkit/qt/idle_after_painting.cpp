#include "toolkit/qt/idle_after_painting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <utility>

namespace {

// Long enough after the last painting that whatever the program painted
// for one input is on the screen.
constexpr int kIdleMs = 50;

// Restarts its timer on every painting until it runs out, then runs the
// action and deletes itself.
class IdleAction : public QObject {
  public:
    explicit IdleAction(std::function<void()> action)
        : QObject(QCoreApplication::instance()), m_action(std::move(action)) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(kIdleMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Run(); });
        QCoreApplication::instance()->installEventFilter(this);
        m_timer.start();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            m_timer.start();
        return false;
    }

  private:
    void Run() {
        QCoreApplication::instance()->removeEventFilter(this);
        m_action();
        deleteLater();
    }

    std::function<void()> m_action;
    QTimer m_timer;
};

} // namespace

void RunWhenIdleAfterPainting(std::function<void()> action) {
    if (QCoreApplication::instance())
        new IdleAction(std::move(action));
}
