/*
 * Presents a status bar to screen readers as the parent of one read-only text per pane, followed
 * by its child widgets. Pane interfaces are made on demand, kept in the bar's store and hold just
 * the bar and their index; text and place are read from the bar at each query. AnnouncePaneText
 * relies on the bar already holding the new text and turns the change into events for that pane.
 */
#include "toolkit/qt/accessible_status_bar.h"

#include "toolkit/qt/accessible_parts.h"
#include "toolkit/qt/accessible_text.h"
#include "toolkit/status_bar.h"

#include <QAccessibleWidget>

namespace {

class StatusBarAccessible;

class PaneAccessible : public AccessibleLeaf, public ReadOnlyText {
  public:
    PaneAccessible(StatusBarAccessible* bar, int index) : m_pBar(bar), m_nIndex(index) {}

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Text() : QString();
    }
    QRect rect() const override { return TextRect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The text interface is a second base at its own address, so the pointer has to be cast to
        // it before it becomes void*.
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : nullptr;
    }

    QString Text() const override;
    QRect TextRect() const override;
    QFont TextFont() const override;

  private:
    // The bar's interface owns the pane through m_panes, so this pointer holds for the pane's
    // whole life.
    StatusBarAccessible* const m_pBar;
    const int m_nIndex;
};

class StatusBarAccessible : public QAccessibleWidget {
  public:
    explicit StatusBarAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StatusBar) {}

    // Null once the bar's window is gone.
    CStatusBar* Bar() const {
        return isValid() ? dynamic_cast<CStatusBar*>(CWnd::FromWidget(widget())) : nullptr;
    }
    QWidget* Widget() const { return widget(); }

    // The panes, then the sizing grip if the bar has one.
    int childCount() const override {
        return Bar() ? Bar()->GetCount() + QAccessibleWidget::childCount() : 0;
    }
    QAccessibleInterface* child(int index) const override {
        // Without a bar the pane count is 0. A negative index also takes the pane branch, where
        // the store answers null.
        const int panes = Bar() ? Bar()->GetCount() : 0;
        if (index < panes)
            return Pane(index);
        return QAccessibleWidget::child(index - panes);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int panes = Bar() ? Bar()->GetCount() : 0;
        for (int index = 0; index < panes; ++index) {
            // Made is used rather than Pane, so that a search creates no interfaces.
            if (m_panes.Made(index) == child)
                return index;
        }
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        return widgetIndex < 0 ? -1 : panes + widgetIndex;
    }

    QAccessibleInterface* Pane(int index) const {
        auto* self = const_cast<StatusBarAccessible*>(this);
        return m_panes.Get(index, [self, index] { return new PaneAccessible(self, index); });
    }

  private:
    mutable AccessibleParts m_panes;
};

bool PaneAccessible::isValid() const {
    // A pane's interface can outlast the pane: if the bar goes from 4 panes to 3, the one kept for
    // index 3 turns invalid, and its text and rectangle come back empty.
    return m_pBar->Bar() && m_nIndex < m_pBar->Bar()->GetCount();
}

QWindow* PaneAccessible::window() const {
    return m_pBar->window();
}

QAccessibleInterface* PaneAccessible::parent() const {
    return m_pBar;
}

QAccessible::State PaneAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !m_pBar->Widget() || !m_pBar->Widget()->isVisible();
    return state;
}

QString PaneAccessible::Text() const {
    return isValid() ? QString::fromStdString(m_pBar->Bar()->GetPaneText(m_nIndex)) : QString();
}

QRect PaneAccessible::TextRect() const {
    if (!isValid())
        return QRect();
    CRect pane;
    m_pBar->Bar()->GetItemRect(m_nIndex, &pane);
    // The pane's rectangle is placed relative to the client origin, so that point is mapped to the
    // screen and the rectangle's corner added to it.
    const QPoint origin = m_pBar->Widget()->mapToGlobal(m_pBar->Bar()->ClientOrigin());
    return QRect(origin + QPoint(pane.left, pane.top), QSize(pane.Width(), pane.Height()));
}

QFont PaneAccessible::TextFont() const {
    return m_pBar->Widget() ? m_pBar->Widget()->font() : QFont();
}

} // namespace

QAccessibleInterface* MakeStatusBarAccessible(QWidget* widget) {
    return new StatusBarAccessible(widget);
}

void AnnouncePaneText(CStatusBar* bar, int nIndex, const std::string& before) {
    if (!QAccessible::isActive() || !bar->GetWidget() || bar->GetPaneText(nIndex) == before)
        return;
    auto* iface =
        dynamic_cast<StatusBarAccessible*>(QAccessible::queryAccessibleInterface(bar->GetWidget()));
    if (!iface)
        return;
    // Pane makes the interface if no reader has asked for it yet, so even the first change has an
    // object to report it.
    QAccessibleInterface* pane = iface->Pane(nIndex);
    // The whole text is reported as replaced from offset 0: a change from "Ready" to "Saved"
    // carries both words, the old one first. The name event follows because the same text is also
    // the pane's name.
    QAccessibleTextUpdateEvent changed(pane, 0, QString::fromStdString(before),
                                       pane->text(QAccessible::Name));
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent renamed(pane, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}
