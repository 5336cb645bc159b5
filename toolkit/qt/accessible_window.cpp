/*
 * Gives top-level windows their roles for screen readers. A dialog's children are taken from
 * GroupedChildren at each call, so that count, lookup and search follow the same order; a message
 * box adds its text as the description.
 */
#include "toolkit/qt/accessible_window.h"

#include "toolkit/dialog.h"
#include "toolkit/frame_wnd.h"
#include "toolkit/qt/accessible_control.h"

#include <QAccessibleWidget>
#include <QMessageBox>

namespace {

class DialogAccessible : public QAccessibleWidget {
  public:
    explicit DialogAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Dialog) {}

    int childCount() const override { return static_cast<int>(GroupedChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        // The list is built anew, so an index holds only as long as the dialog's controls stay the
        // same.
        const QList<QWidget*> children = GroupedChildren(widget());
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(GroupedChildren(widget()).indexOf(child->object())) : -1;
    }
};

class MessageBoxAccessible : public QAccessibleWidget {
  public:
    explicit MessageBoxAccessible(QMessageBox* box)
        : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override {
        // The title stays with the base class as the name, so readers get both.
        if (t == QAccessible::Description)
            return static_cast<QMessageBox*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QAccessibleInterface* MakeTopLevelAccessible(CWnd* wnd, QWidget* widget) {
    // Toolkit windows inside another window are left to Qt, even if they are frames or dialogs.
    if (!widget->isWindow())
        return nullptr;
    if (wnd->AsFrameWnd())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (dynamic_cast<CDialog*>(wnd))
        return new DialogAccessible(widget);
    return nullptr;
}

QAccessibleInterface* MakeMessageBoxAccessible(QWidget* box) {
    auto* messageBox = qobject_cast<QMessageBox*>(box);
    return messageBox ? new MessageBoxAccessible(messageBox) : nullptr;
}
