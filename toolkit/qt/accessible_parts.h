#pragma once
// The parts of a window that are no widgets of their own, a status pane or a
// cell of a grid, as screen readers see them: an interface per part, made
// when first asked for and registered with Qt's accessibility, and kept by
// the window's own interface until that goes.

#include <QAccessible>
#include <QAccessibleInterface>
#include <functional>
#include <vector>

// What every part has in common: it is a leaf, with no object, no children
// and no text a reader may change.
class AccessibleLeaf : public QAccessibleInterface {
  public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
};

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
