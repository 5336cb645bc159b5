#pragma once
// A command's item in a frame's menu bar, found by the command identifier
// the toolkit keeps in each item; null if the bar has none.
#include "toolkit/wnd.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

inline QAction* MenuItem(const CWnd* frame, UINT id) {
    const auto* bar = frame->GetWidget()->findChild<QMenuBar*>();
    if (!bar)
        return nullptr;
    for (const QAction* popup : bar->actions())
        for (QAction* item : popup->menu()->actions())
            if (!item->isSeparator() && item->data().toUInt() == id)
                return item;
    return nullptr;
}
