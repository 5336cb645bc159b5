#include "toolkit/qt/given_size.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

void GivenSize::OnGeometryReport() {
    if (m_bCheckPending)
        return;
    // Once Qt has taken in the reports that came together.
    m_bCheckPending = true;
    QMetaObject::invokeMethod(
        m_pWindow, [this] { CheckSize(); }, Qt::QueuedConnection);
}

void GivenSize::CheckSize() {
    m_bCheckPending = false;
    QWindow* window = m_pWindow->windowHandle();
    if (!window || !m_pWindow->isVisible())
        return;
    const QSize given = window->size();
    if (m_held && given != *m_held)
        m_held.reset();
    if (given == m_pWindow->size()) {
        m_bAskedAgain = false;
        return;
    }
    // The answer may be to an earlier request: the latest is asked for once
    // more, unless the window is maximized, and the asking would take that off.
    if (!m_bAskedAgain && !(m_pWindow->windowState() & Qt::WindowMaximized)) {
        m_bAskedAgain = true;
        window->resize(m_pWindow->size());
        return;
    }
    m_bAskedAgain = false;
    m_held = given;
    // The resize Qt delivers for a size the window manager chose.
    QResizeEvent resize(given, m_pWindow->size());
    QCoreApplication::sendEvent(window, &resize);
}
