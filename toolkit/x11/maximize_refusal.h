#pragma once
// A top-level window without a maximize box is not left maximized. An X11
// window manager may maximize it all the same, along one axis or both (some
// offer it on the title bar whatever the window's hints say); the window
// then asks to be restored, which gives it back its size, and the program's
// own sizing applies again. The asking is polite (MaximizeRefusalRule): a
// manager that insists has its way.
//
// The state is read from the window's _NET_WM_STATE, since Qt reports a
// maximized state only for both axes at once. However many changes of the
// property come together, it is read once after them, and Qt (which reads
// it for every change it is told of) is told of them once: a client
// changing it as fast as it can costs a read per batch of events, not two
// round trips to the server per event.

#include "toolkit/x11/maximize_refusal_rule.h"

#include <cstdint>

class QByteArray;
class QWidget;

class MaximizeRefusal {
  public:
    explicit MaximizeRefusal(QWidget* window) : m_pWindow(window) {}

    // Called with every native event of the window; true for an event that
    // is to go no further.
    bool OnNativeEvent(const QByteArray& eventType, const void* message);

    // Called when Qt reports a new window state, on X11 (and on any other
    // platform but Wayland, which has a refusal of its own).
    void OnWindowStateChange();

  private:
    bool MaximizeAllowed() const;
    void CheckState();

    QWidget* m_pWindow;
    MaximizeRefusalRule m_rule;
    bool m_bCheckPending = false;
    std::uint32_t m_changedAt = 0; // the server's time of the latest change
};
