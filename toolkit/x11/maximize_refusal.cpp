#include "toolkit/x11/maximize_refusal.h"

#include "toolkit/x11/x11_calls.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>

namespace {

constexpr std::uint32_t kRemoveState = 0;
constexpr std::uint32_t kFromApplication = 1;
constexpr std::uint8_t kSentEvent = 0x80; // the flag of an event another client sent

struct StateAtoms {
    xcb_atom_t state, vertical, horizontal;
};

const StateAtoms& Atoms(xcb_connection_t* connection) {
    static const StateAtoms atoms{InternAtom(connection, "_NET_WM_STATE"),
                                  InternAtom(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                  InternAtom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ")};
    return atoms;
}

} // namespace

bool MaximizeRefusal::MaximizeAllowed() const {
    return m_pWindow->windowFlags() & Qt::WindowMaximizeButtonHint;
}

bool MaximizeRefusal::OnNativeEvent(const QByteArray& eventType, const void* message) {
    const auto* change =
        X11EventOfType<xcb_property_notify_event_t>(eventType, message, XCB_PROPERTY_NOTIFY);
    if (!change || MaximizeAllowed())
        return false;
    xcb_connection_t* connection = X11Connection();
    // The copy sent after a batch goes on to Qt, as does any sent event.
    if (change->atom != Atoms(connection).state || (change->response_type & kSentEvent))
        return false;
    m_changedAt = change->time;
    if (!m_bCheckPending) {
        // After the events that have come with this one.
        m_bCheckPending = true;
        QMetaObject::invokeMethod(
            m_pWindow, [this] { CheckState(); }, Qt::QueuedConnection);
    }
    return true;
}

void MaximizeRefusal::CheckState() {
    m_bCheckPending = false;
    xcb_connection_t* connection = X11Connection();
    const WId window = m_pWindow->internalWinId();
    if (!connection || !window)
        return;
    const StateAtoms& atoms = Atoms(connection);
    const auto id = static_cast<xcb_window_t>(window);
    const auto states = ReadProperty(connection, id, atoms.state, XCB_ATOM_ATOM, 64);
    const auto values = Values32(states.get());
    // Either axis alone leaves the window as large as the screen along it.
    const bool maximized = std::ranges::find(values, atoms.vertical) != values.end() ||
                           std::ranges::find(values, atoms.horizontal) != values.end();
    if (m_rule.Refuse(maximized, m_changedAt))
        SendToWindowManager(connection, id, atoms.state,
                            {kRemoveState, atoms.vertical, atoms.horizontal, kFromApplication, 0});
    // Qt reads the property again for each change it is told of: it is told
    // of the batch once, by a copy of its last change sent to the window.
    xcb_property_notify_event_t copy = {};
    copy.response_type = XCB_PROPERTY_NOTIFY;
    copy.window = id;
    copy.atom = atoms.state;
    copy.time = m_changedAt;
    copy.state = XCB_PROPERTY_NEW_VALUE;
    xcb_send_event(connection, 0, id, XCB_EVENT_MASK_PROPERTY_CHANGE,
                   reinterpret_cast<const char*>(&copy));
    xcb_flush(connection);
}

// On X11 the property tells, Qt's state included; elsewhere Qt's state is
// all there is, timed by the program's own clock.
void MaximizeRefusal::OnWindowStateChange() {
    if (MaximizeAllowed() || X11Connection())
        return;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const bool maximized = m_pWindow->windowState() & Qt::WindowMaximized;
    if (m_rule.Refuse(maximized, static_cast<std::uint32_t>(clock.elapsed())))
        m_pWindow->setWindowState(m_pWindow->windowState() & ~Qt::WindowMaximized);
}
