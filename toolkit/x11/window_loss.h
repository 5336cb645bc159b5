#pragma once
// Tells when the display server has destroyed a window under the program:
// another client or a tool destroyed it, and nothing of it is left to close.
// A modal box whose window is gone ends its loop from here, or the window it
// disabled would stay disabled for ever. Only X11 destroys windows for other
// clients; elsewhere the watch never fires.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

class WindowLossWatch : public QAbstractNativeEventFilter {
  public:
    // onLost runs once, while the event of the destruction is handled, when
    // the native window of window is destroyed by someone else; the watch
    // lasts as long as this object.
    WindowLossWatch(QWidget* window, std::function<void()> onLost);
    ~WindowLossWatch() override;
    WindowLossWatch(const WindowLossWatch&) = delete;
    WindowLossWatch& operator=(const WindowLossWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    QPointer<QWidget> m_pWindow;
    std::function<void()> m_onLost;
    bool m_bLost = false;
};
