#pragma once
// A dialog made from a template: its window and controls exist only while
// DoModal runs. DoModal disables the owner, centres the dialog over it, fills
// the controls from the members (OnInitDialog), and runs a message loop of
// its own until EndDialog. OK reads the controls back into the members
// (OnOK) and ends only if they all pass; Cancel, Escape, the close box and
// the loss of the window to another client end at once (OnCancel).

#include "toolkit/dialog_control.h"
#include "toolkit/wnd.h"

#include <QMargins>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

class CDataExchange;
class QEventLoop;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

  public:
    // The top-level window of the parent owns the dialog; with no parent, the
    // application's main window.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // The result given to EndDialog: IDOK, IDCANCEL or another; -1 if the
    // dialog could not be created.
    virtual int DoModal();
    void EndDialog(int nResult);

    // Exchanges the members with the controls: TRUE fills the members from
    // the controls and checks them, FALSE fills the controls. FALSE when a
    // control's content was refused.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Fills the controls. TRUE: the focus goes to the first tab stop.
    virtual BOOL OnInitDialog();

    // The control with the identifier; null if there is none.
    CDialogControl* GetControl(int nID) const;
    // The radio buttons of the group that begins at the control nIDFirst and
    // runs up to the next control with WS_GROUP; other controls in between
    // are passed over.
    std::vector<CDialogControl*> GetRadioGroup(int nIDFirst) const;

  protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    // The dialog's keys and its close box, as commands.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

  private:
    BOOL CreateFromTemplate(const DialogTemplate& dialog, CWnd* pOwner);
    BOOL CreateControls(const DialogTemplate& dialog, CSize baseUnits);
    void GroupRadioButtons();
    std::vector<CDialogControl*> RadioButtonsFrom(std::size_t first) const;
    void CenterOver(const CWnd* pOwner);
    void CenterWithDecorations(const QMargins& decorations);
    void RecenterForDecorations();
    void CorrectCentring();
    void FocusFirstTabStop();
    void RunModalLoop();
    // The command of Enter: the focused push button's, else the default button's.
    int EnterCommand() const;

    const UINT m_nIDTemplate;
    CWnd* const m_pParentWnd;
    std::vector<std::unique_ptr<CDialogControl>> m_controls;
    QEventLoop* m_pModalLoop = nullptr;
    int m_nModalResult = -1;
    bool m_bEnded = false;
    // The display server destroyed the window while the dialog ran.
    bool m_bWindowLost = false;
    QPointer<QWidget> m_pCenteredOver; // the owner's window, if shown when the dialog was made
    QMargins m_centeredWith;           // the decorations the centring counted
    static constexpr int kMaxCorrections = 3;
    int m_nCorrections = 0;                // of the place on the screen, this showing
    static constexpr int kMaxRelooks = 10;
    int m_nRelooks = 0;                    // while the manager's answer is not seen
    std::optional<QPoint> m_correctedFrom; // the client area's place on the screen, then
};

// Finds and loads the fonts of every dialog template once the program is
// idle after its first paintings, so that no dialog's first opening waits
// for them.
void PrepareDialogFontsWhenIdle();
