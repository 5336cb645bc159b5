#pragma once
// The state of one command's user-interface item (a menu item), as update
// handlers set it.

#include "toolkit/types.h"

class CCmdTarget;
class QAction;

class CCmdUI {
  public:
    explicit CCmdUI(UINT nID, QAction* item = nullptr) : m_nID(nID), m_pItem(item) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);

    // Routes the update request to the target; an item that no update
    // handler served is enabled when some command handler exists for it.
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    UINT m_nID;

  private:
    QAction* m_pItem;
    BOOL m_bEnableChanged = FALSE;
};
