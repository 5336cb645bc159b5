#pragma once
// A control of a dialog, made from its entry in the dialog's template: a
// push button, radio button or group box, a one-line field, a static text or
// an icon. Buttons report clicks to the dialog as WM_COMMAND with BN_CLICKED.

#include "toolkit/dialog_template.h"
#include "toolkit/wnd.h"

#include <string>

class CDialogControl : public CWnd {
  public:
    explicit CDialogControl(const DialogItemTemplate& item) : m_item(item) {}

    // Creates the control in the dialog, at the rectangle in pixels.
    BOOL CreateInDialog(CWnd* pDialog, const CRect& rect);

    DWORD GetStyle() const { return m_item.style; }
    bool IsRadioButton() const;
    bool IsPushButton() const;
    bool IsDefaultButton() const;

    // The text the control shows, UTF-8.
    std::string GetText() const;
    void SetText(const std::string& text);

    // An icon static has the size of its icon, whatever the template says.
    static constexpr int kIconSize = 32;

  protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    // BM_GETCHECK and BM_SETCHECK of buttons, EM_SETSEL of fields.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    bool IsIcon() const;
    QWidget* CreateButton(const QString& text, QWidget* parentWidget) const;
    QWidget* CreateStatic(const QString& text, QWidget* parentWidget) const;
    QWidget* CreateEdit(const QString& text, QWidget* parentWidget) const;
    void SetCheck(bool checked) const;
    void SetSel(int nStartChar, int nEndChar) const;

    const DialogItemTemplate& m_item;
};
