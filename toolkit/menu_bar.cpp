#include "toolkit/menu_bar.h"

#include "toolkit/cmd_ui.h"
#include "toolkit/frame_wnd.h"

#include <QEvent>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// Menu items that can carry a check mark show it when checked and nothing
// when not, instead of an empty box.
class CheckMarkOnlyStyle : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuItem && item &&
            item->checkType == QStyleOptionMenuItem::NonExclusive && !item->checked) {
            QStyleOptionMenuItem unchecked(*item);
            unchecked.checkType = QStyleOptionMenuItem::NotCheckable;
            QProxyStyle::drawControl(element, &unchecked, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// One style for every popup, kept for the program's lifetime.
QStyle* PopupStyle() {
    static QStyle* const style = new CheckMarkOnlyStyle;
    return style;
}

} // namespace

MenuBar::MenuBar(const MenuResource& menu, QWidget* frameWidget) : QMenuBar(frameWidget) {
    // The bar belongs in the frame's window, never in a desktop-wide menu.
    setNativeMenuBar(false);
    for (const MenuPopupTemplate& popup : menu.m_popups)
        AddPopup(popup);
    frameWidget->installEventFilter(this);
}

void MenuBar::AddPopup(const MenuPopupTemplate& popup) {
    QMenu* menu = addMenu(QString::fromUtf8(popup.lpszText));
    menu->setStyle(PopupStyle());
    for (const MenuItemTemplate& item : popup.items) {
        if (item.nFlags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.lpszText));
        action->setData(item.nID);
        if (item.nFlags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        const UINT nID = item.nID;
        connect(action, &QAction::triggered, this, [this, nID] {
            if (CFrameWnd* frame = Frame())
                frame->SendMessage(WM_COMMAND, nID, 0);
        });
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateItems(menu); });
}

CFrameWnd* MenuBar::Frame() const {
    CWnd* wnd = CWnd::FromWidget(parentWidget());
    return wnd ? wnd->AsFrameWnd() : nullptr;
}

void MenuBar::UpdateItems(const QMenu* popup) const {
    CFrameWnd* frame = Frame();
    if (!frame)
        return;
    for (QAction* action : popup->actions()) {
        if (action->isSeparator())
            continue;
        CCmdUI state(action->data().toUInt(), action);
        state.DoUpdate(frame, TRUE);
    }
}

void MenuBar::FitToFrame() {
    QWidget* frameWidget = parentWidget();
    const int height = sizeHint().height();
    setGeometry(0, 0, frameWidget->width(), height);
    frameWidget->setContentsMargins(0, height, 0, 0);
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    // The bar asks its parent for a new layout when its size hint changes,
    // for instance when its font does.
    if (watched == parentWidget() && event->type() == QEvent::LayoutRequest) {
        if (CFrameWnd* frame = Frame())
            frame->RecalcLayout();
    }
    return QMenuBar::eventFilter(watched, event);
}
