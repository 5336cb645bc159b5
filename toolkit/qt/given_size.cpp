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
        m_pWindow, [this] { TakeGivenSize(); }, Qt::QueuedConnection);
}

void GivenSize::TakeGivenSize() {
    m_bCheckPending = false;
    QWindow* window = m_pWindow->windowHandle();
    if (!window || !m_pWindow->isVisible())
        return;
    const QSize given = window->size();
    if (m_held && given != *m_held)
        m_held.reset();
    if (given == m_pWindow->size())
        return;
    m_held = given;
    // The resize Qt delivers for a size the window manager chose.
    QResizeEvent resize(given, m_pWindow->size());
    QCoreApplication::sendEvent(window, &resize);
}
