#pragma once
// The controls of a dialog as screen readers see them: push buttons (the
// default one marked), radio buttons inside the group box drawn around
// them, group boxes, static texts and icons, each with the role, name and
// states of its kind. The edit field keeps Qt's own interface, which reads
// and edits its text; it is named by the static text before it.

#include <QList>

class QAccessibleInterface;
class QWidget;

// Null for a widget that is no control of a dialog, and for a control that
// keeps Qt's own interface.
QAccessibleInterface* MakeControlAccessible(QWidget* widget);

// The children a screen reader finds in a dialog or in one of its group
// boxes: the controls in template order, each control that a group box
// surrounds inside that box.
QList<QWidget*> GroupedChildren(const QWidget* container);
