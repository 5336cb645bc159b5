#include "toolkit/view.h"

#include "toolkit/dc.h"
#include "toolkit/qt/accessible_grid.h"
#include "toolkit/qt/window_widget.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.style & WS_BORDER) {
        cs.style &= ~WS_BORDER;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return CWnd::PreCreateWindow(cs);
}

// The view's window class: erased in the system window colour, and clicks
// give the view the keyboard focus. Its paintings are kept as records.
QWidget* CView::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
    QWidget* widget = CWnd::CreateWidget(cs, parentWidget);
    if (auto* window = dynamic_cast<WindowWidget*>(widget)) {
        window->SetClassBackground(Qt::white);
        // A view draws through its device context alone.
        window->KeepPaintingsAsRecords();
    }
    widget->setFocusPolicy(Qt::ClickFocus);
    return widget;
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::NotifyGridChanged() {
    AnnounceGridChanges(this);
}
