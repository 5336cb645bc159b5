#include "toolkit/message_box.h"

#include "toolkit/win_app.h"
#include "toolkit/wnd.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(UINT nType) {
    switch (nType & 0xF0) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(UINT nType) {
    switch (nType & 0x0F) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int ResultOf(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

} // namespace

int ShowMessageBox(QWidget* owner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    const QString caption = QString::fromUtf8(lpszCaption ? lpszCaption : AfxGetAppName());
    QMessageBox box(IconOf(nType), caption, QString::fromUtf8(lpszText ? lpszText : ""),
                    ButtonsOf(nType), owner);
    box.setTextFormat(Qt::PlainText);
    // Escape answers the box as its only button would, or as Cancel/No.
    if ((nType & 0x0F) == MB_OK)
        box.setEscapeButton(QMessageBox::Ok);
    return ResultOf(box.exec());
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType) {
    CWnd* main = AfxGetMainWnd();
    return ShowMessageBox(main ? main->GetWidget() : nullptr, lpszText, nullptr, nType);
}
