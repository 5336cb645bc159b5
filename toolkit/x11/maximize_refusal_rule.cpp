#include "toolkit/x11/maximize_refusal_rule.h"

bool MaximizeRefusalRule::Refuse(bool maximized, std::uint32_t time) {
    if (!maximized) {
        if (m_bMaximized || !m_bRestoredSeen) {
            m_bRestoredSeen = true;
            m_restoredAt = time;
        }
        m_bMaximized = false;
        return false;
    }
    if (m_bMaximized)
        return false;
    m_bMaximized = true;
    // Unsigned: the difference is right across the wrap of the clock too.
    if (!m_bRestoredSeen || time - m_restoredAt >= kInsistence)
        m_nRefused = 0;
    if (m_nRefused >= kRefusals)
        return false;
    ++m_nRefused;
    return true;
}
