#include "toolkit/dc.h"

#include "toolkit/wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd) : CDC(nullptr) {
    m_painter = std::make_unique<QPainter>(pWnd->GetWidget());
    m_pPainter = m_painter.get();
    CRect client;
    pWnd->GetClientRect(&client);
    m_pPainter->translate(pWnd->ClientOrigin());
    m_pPainter->setClipRect(0, 0, client.Width(), client.Height());
}
