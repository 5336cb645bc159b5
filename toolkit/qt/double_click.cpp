/*
 * Sorts a press by comparing it with the one stored before it, so presses must come in order.
 */
#include "toolkit/qt/double_click.h"

#include <cstdlib>

PressKind DoubleClickTracker::Classify(const MousePress& press) {
    // Returns before the stored press is touched, so a repeat cannot count as the second press of
    // a pair.
    if (m_bHavePrevious && press.window == m_previous.window && press.button == m_previous.button &&
        press.time == m_previous.time && press.screenPos == m_previous.screenPos)
        return PressKind::Repeat;
    // With an interval of 500, a press 499 ms after the last can pair with it; one 500 ms after
    // cannot.
    const bool isDouble = m_bHavePrevious && !m_bPreviousWasDouble &&
                          press.window == m_previous.window && press.button == m_previous.button &&
                          press.time - m_previous.time < m_interval &&
                          std::abs(press.screenPos.x() - m_previous.screenPos.x()) <= kHalfWidth &&
                          std::abs(press.screenPos.y() - m_previous.screenPos.y()) <= kHalfHeight;
    m_previous = press;
    m_bHavePrevious = true;
    m_bPreviousWasDouble = isDouble;
    return isDouble ? PressKind::DoubleClick : PressKind::ButtonDown;
}

void DoubleClickTracker::Forget(const QWidget* window) {
    if (m_bHavePrevious && m_previous.window == window)
        m_bHavePrevious = false;
}
