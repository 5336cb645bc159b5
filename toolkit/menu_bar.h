#pragma once
// The frame's menu bar, built from a menu template. A chosen item becomes the
// frame's WM_COMMAND; before a popup opens, each of its items is enabled and
// checked by the frame's update handlers, reached through its command routing.

#include "toolkit/menu_template.h"

#include <QMenuBar>

class CFrameWnd;

class MenuBar : public QMenuBar {
  public:
    MenuBar(const MenuResource& menu, QWidget* frameWidget);

    // Lays the bar along the top of the frame's widget and keeps the frame's
    // client area below it.
    void FitToFrame();

  protected:
    // Watches the frame's widget for changes of the bar's size.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CFrameWnd* Frame() const;
    void AddPopup(const MenuPopupTemplate& popup);
    void UpdateItems(const QMenu* popup) const;
};
