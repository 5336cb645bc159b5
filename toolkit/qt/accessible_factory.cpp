/*
 * Chooses the interface Qt hands to screen readers for a widget, trying the dialog controls first,
 * then the toolkit window behind the widget, from the more specific kinds to the plain top-level
 * one.
 */
#include "toolkit/qt/accessible_factory.h"

#include "toolkit/qt/accessible_control.h"
#include "toolkit/qt/accessible_grid.h"
#include "toolkit/qt/accessible_status_bar.h"
#include "toolkit/qt/accessible_window.h"
#include "toolkit/status_bar.h"
#include "toolkit/view.h"

#include <QAccessible>
#include <QWidget>

namespace {

// Null leaves the object to Qt's own interfaces.
QAccessibleInterface* ToolkitInterface(const QString&, QObject* object) {
    auto* widget = object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
    if (!widget)
        return nullptr;
    if (QAccessibleInterface* control = MakeControlAccessible(widget))
        return control;
    CWnd* wnd = CWnd::FromWidget(widget);
    if (!wnd)
        return MakeMessageBoxAccessible(widget);
    if (dynamic_cast<CStatusBar*>(wnd))
        return MakeStatusBarAccessible(widget);
    // A view that is no grid ends here with null and is not tried as a top-level window.
    if (auto* view = dynamic_cast<CView*>(wnd))
        return MakeGridAccessible(*view, widget);
    return MakeTopLevelAccessible(wnd, widget);
}

} // namespace

void InstallAccessibleFactory() {
    QAccessible::installFactory(ToolkitInterface);
}
