#pragma once
// The parts of a window that are no widgets of their own, a status pane or a
// cell of a grid, as screen readers see them: an interface per part, made
// when first asked for and registered with Qt's accessibility, and kept by
// the window's own interface until that goes.

#include <QAccessible>
#include <functional>
#include <vector>

class QAccessibleInterface;

class AccessibleParts {
  public:
    AccessibleParts() = default;
    AccessibleParts(const AccessibleParts&) = delete;
    AccessibleParts& operator=(const AccessibleParts&) = delete;
    ~AccessibleParts();

    // The part's interface, made by make on the first call for the index.
    QAccessibleInterface* Get(int index, const std::function<QAccessibleInterface*()>& make);
    // The part's interface if it was made already, else null.
    QAccessibleInterface* Made(int index) const;

  private:
    std::vector<QAccessible::Id> m_ids; // 0 for a part not made yet
};
