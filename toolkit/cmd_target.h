#pragma once
// An object that takes commands through its message table.

#include "toolkit/constants.h"
#include "toolkit/message_map.h"
#include "toolkit/object.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

  public:
    // Offers a command (nCode CN_COMMAND or a control notification) or an
    // update request (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) to this
    // object's table. With pHandlerInfo, only reports where the handler is.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for the message (and code and identifier) along the
    // chain of tables, most derived first.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};
