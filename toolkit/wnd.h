#pragma once
// A window: a Qt widget behind it, and every event the program cares about
// turned into a window message that goes through WindowProc, then the
// message table, then the default handling.

#include "toolkit/cmd_target.h"

#include <QPointer>
#include <QWidget>

class CFrameWnd;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

  public:
    CWnd();
    ~CWnd() override;

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const CRect& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Every message of the window passes here first; overrides see each one
    // before the message table does.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The default handling of the message being handled now.
    LRESULT Default();

    BOOL ShowWindow(int nCmdShow);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void GetClientRect(CRect* lpRect) const;
    void GetWindowRect(CRect* lpRect) const;
    CWnd* GetParent() const;
    CFrameWnd* GetParentFrame() const;
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }
    void UpdateWindow();
    void SetWindowText(LPCTSTR lpszString);
    CWnd* SetFocus();
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    UINT GetDlgCtrlID() const { return m_nID; }
    DWORD GetStyle() const { return m_dwStyle; }
    CWnd* GetDlgItem(int nID) const;
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // The frame this window is, for the frame class to answer.
    virtual CFrameWnd* AsFrameWnd() { return nullptr; }

    // The widget behind the window; null before Create and after destruction.
    QWidget* GetWidget() const { return m_pWidget; }
    static CWnd* FromWidget(const QWidget* widget);
    // Where the client area starts inside the widget.
    QPoint ClientOrigin() const;

    // Insert-after marker of SetWindowPos: the top of the sibling order.
    static const CWnd wndTop;

  protected:
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Called once the window is gone; frames and views delete themselves here.
    virtual void PostNcDestroy() {}
    // Makes the widget behind the window; controls make their own kinds.
    virtual QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget);
    // Creates the window from a filled creation structure, after PreCreateWindow.
    BOOL CreateFromStruct(CREATESTRUCT& cs);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

    UINT m_nID = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;

  private:
    void AttachWidget(QWidget* widget);
    // The window's rectangle as SetWindowPos and MoveWindow take it: outer
    // for a top-level window, in the parent's client area for a child.
    QRect PlacedRect() const;
    // Gives the window that rectangle; false if it had it already.
    bool Place(const QRect& rect);
    void OnNcDestroy();

    QPointer<QWidget> m_pWidget;
};
