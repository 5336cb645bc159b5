/*
 * Hands out accessibility interfaces by index, storing only their ids in Qt's registry, which
 * holds the objects until the destructor deletes them by id.
 */
#include "toolkit/qt/accessible_parts.h"

AccessibleParts::~AccessibleParts() {
    for (const QAccessible::Id id : m_ids) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface* AccessibleParts::Get(int index,
                                           const std::function<QAccessibleInterface*()>& make) {
    if (index < 0)
        return nullptr;
    const auto slot = static_cast<std::size_t>(index);
    // New slots are filled with 0, so asking for index 5 first leaves 0 to 4 marked as not made
    // yet.
    if (slot >= m_ids.size())
        m_ids.resize(slot + 1, 0);
    if (!m_ids[slot])
        m_ids[slot] = QAccessible::registerAccessibleInterface(make());
    return QAccessible::accessibleInterface(m_ids[slot]);
}

QAccessibleInterface* AccessibleParts::Made(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_ids.size() ||
        !m_ids[static_cast<std::size_t>(index)])
        return nullptr;
    return QAccessible::accessibleInterface(m_ids[static_cast<std::size_t>(index)]);
}
