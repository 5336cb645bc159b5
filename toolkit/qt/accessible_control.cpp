/*
 * Describes a dialog's buttons, labels and group boxes to assistive technology.
 * MakeControlAccessible decides whether a widget gets an interface; ControlAccessible then answers
 * from the live widget, with a role settled at construction that selects its states, actions and
 * interfaces. Qt holds a group box and its controls as siblings, so the tree shown here is rebuilt
 * from geometry: EnclosingGroupBox gives a control's parent, and GroupedChildren uses the same
 * test for the children, which keeps both directions in agreement.
 */
#include "toolkit/qt/accessible_control.h"

#include "toolkit/dialog.h"
#include "toolkit/qt/accessible_text.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Controls with an interface of ours: those a group box can hold.
bool IsGroupable(const QWidget* widget) {
    // Group boxes are left out, so a box drawn inside another still hangs directly under the
    // dialog.
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget);
}

// The group box drawn around the control, as the dialog's template places
// them: the box's rectangle holds the control's.
QGroupBox* EnclosingGroupBox(const QWidget* control) {
    if (!IsGroupable(control) || !control->parentWidget())
        return nullptr;
    for (QObject* sibling : control->parentWidget()->children()) {
        auto* box = qobject_cast<QGroupBox*>(sibling);
        // Both rectangles are in the parent's coordinates. The whole control must fit, and if
        // several boxes hold it, the first in child order wins.
        if (box && box != control && box->geometry().contains(control->geometry()))
            return box;
    }
    return nullptr;
}

QAccessible::Role RoleOf(const QWidget* widget) {
    if (qobject_cast<const QGroupBox*>(widget))
        return QAccessible::Grouping;
    if (qobject_cast<const QRadioButton*>(widget))
        return QAccessible::RadioButton;
    if (qobject_cast<const QPushButton*>(widget))
        return QAccessible::PushButton;
    const auto* label = qobject_cast<const QLabel*>(widget);
    // Decided when the interface is made: a label given its pixmap later keeps the role of static
    // text.
    return label && !label->pixmap().isNull() ? QAccessible::Graphic : QAccessible::StaticText;
}

class ControlAccessible : public QAccessibleWidget,
                          public ReadOnlyText,
                          public QAccessibleImageInterface {
  public:
    explicit ControlAccessible(QWidget* widget) : QAccessibleWidget(widget, RoleOf(widget)) {}

    QString text(QAccessible::Text t) const override {
        // A picture has no text to serve as its name, so its name is left to the base class.
        if (t == QAccessible::Name && role() != QAccessible::Graphic)
            return Text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget())) {
            state.checkable = button->isCheckable();
            state.checked = button->isChecked();
            state.pressed = button->isDown();
        }
        if (role() == QAccessible::PushButton)
            state.defaultButton = IsDefault();
        if (role() == QAccessible::StaticText || role() == QAccessible::Graphic)
            state.readOnly = true;
        return state;
    }

    QAccessibleInterface* parent() const override {
        if (QGroupBox* box = EnclosingGroupBox(widget()))
            return QAccessible::queryAccessibleInterface(box);
        return QAccessibleWidget::parent();
    }

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        // The list is built anew at each call, so an index may no longer fit after widgets have
        // moved or gone.
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A child that is not in the list gives -1 as well, since that is what indexOf returns.
        return child ? static_cast<int>(Children().indexOf(child->object())) : -1;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (IsButton())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& actionName) override {
        // The button roles are given only to button classes, so the cast holds. Directly connected
        // handlers of the click run before this returns.
        if (IsButton() && actionName == pressAction() && widget()->isEnabled())
            static_cast<QAbstractButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    // The base classes lie at different addresses within the object, so each pointer is cast to
    // the requested interface before it becomes void*; a bare this would point at the wrong part.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && role() == QAccessible::StaticText)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ImageInterface && role() == QAccessible::Graphic)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text the control shows.
    QString Text() const override {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
            return button->text();
        if (const auto* box = qobject_cast<const QGroupBox*>(widget()))
            return box->title();
        // Only labels remain here, as MakeControlAccessible admits nothing but buttons, labels and
        // group boxes.
        return static_cast<const QLabel*>(widget())->text();
    }
    // In screen coordinates, as the base class's rect gives them.
    QRect TextRect() const override { return rect(); }
    QFont TextFont() const override { return widget()->font(); }

    QString imageDescription() const override { return QString(); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

  private:
    bool IsButton() const {
        return role() == QAccessible::PushButton || role() == QAccessible::RadioButton;
    }

    // Enter presses the focused push button, and the default one while no
    // push button has the focus: that is the one marked as default.
    bool IsDefault() const {
        // With OK as the default and the focus on Cancel beside it, Cancel answers true and OK
        // false. A focused push button under another parent does not count.
        const auto* focused = qobject_cast<const QPushButton*>(widget()->window()->focusWidget());
        if (focused && focused->parentWidget() == widget()->parentWidget())
            return focused == widget();
        return static_cast<const QPushButton*>(widget())->isDefault();
    }

    QList<QWidget*> Children() const {
        return role() == QAccessible::Grouping ? GroupedChildren(widget()) : QList<QWidget*>();
    }
};

} // namespace

QAccessibleInterface* MakeControlAccessible(QWidget* widget) {
    // Asked for while the control is being made, the widget is known by its
    // dialog alone.
    if (!widget->parentWidget() ||
        !dynamic_cast<CDialog*>(CWnd::FromWidget(widget->parentWidget())))
        return nullptr;
    if (!IsGroupable(widget) && !qobject_cast<QGroupBox*>(widget))
        return nullptr;
    return new ControlAccessible(widget);
}

// For a group box this looks through the box's siblings, for a dialog through its own children. A
// box without a parent gives an empty list.
QList<QWidget*> GroupedChildren(const QWidget* container) {
    const bool isBox = qobject_cast<const QGroupBox*>(container) != nullptr;
    const QWidget* dialog = isBox ? container->parentWidget() : container;
    QList<QWidget*> children;
    if (!dialog)
        return children;
    for (QObject* object : dialog->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        // Windows parented to the dialog are separate on screen and are no controls of it.
        if (!widget || widget->isWindow())
            continue;
        // In a dialog with two radio buttons inside a box and OK outside, the dialog gets the box
        // and OK, and the box gets the radio buttons; no widget is listed twice.
        if (EnclosingGroupBox(widget) == (isBox ? container : nullptr))
            children.append(widget);
    }
    return children;
}
