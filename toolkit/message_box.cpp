#include "toolkit/message_box.h"

#include "toolkit/win_app.h"
#include "toolkit/wnd.h"
#include "toolkit/x11/window_loss.h"

#include <QMessageBox>

int ShowMessageBox(QWidget* owner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    const QString caption = QString::fromUtf8(lpszCaption ? lpszCaption : AfxGetAppName());
    const QMessageBox::Icon icon =
        (nType & MB_ICONEXCLAMATION) == MB_ICONEXCLAMATION ? QMessageBox::Warning
                                                           : QMessageBox::NoIcon;
    QMessageBox box(icon, caption, QString::fromUtf8(lpszText ? lpszText : ""), QMessageBox::Ok,
                    owner);
    box.setTextFormat(Qt::PlainText);
    // Escape answers the box as its only button does.
    box.setEscapeButton(QMessageBox::Ok);
    // A box whose window another client destroyed is answered as by its button.
    const WindowLossWatch watch(&box, [&box] { box.done(QMessageBox::Ok); });
    box.exec();
    // The keyboard goes back to the window the box was over, also where no
    // window manager hands it on. Dismissing the box took the keyboard to it.
    if (owner && owner->window()->isVisible())
        owner->window()->activateWindow();
    return IDOK;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType) {
    CWnd* main = AfxGetMainWnd();
    return ShowMessageBox(main ? main->GetWidget() : nullptr, lpszText, nullptr, nType);
}
