/*
 * Passes an item's update request to a command target, whose handler calls back to set the item;
 * without a QAction the setters leave no visible change.
 */
#include "toolkit/cmd_ui.h"

#include "toolkit/cmd_target.h"

#include <QAction>

void CCmdUI::Enable(BOOL bOn) {
    if (m_pItem)
        m_pItem->setEnabled(bOn != FALSE);
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pItem) {
        m_pItem->setCheckable(true);
        m_pItem->setChecked(nCheck != 0);
    }
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    m_bEnableChanged = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && bDisableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // Passing info makes the target only look the command up, not run it.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
}
