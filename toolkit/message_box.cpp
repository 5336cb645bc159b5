#include "toolkit/message_box.h"

#include "toolkit/qt/idle_after_painting.h"
#include "toolkit/win_app.h"
#include "toolkit/wnd.h"
#include "toolkit/x11/window_loss.h"

#include <QImage>
#include <QMessageBox>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

std::unique_ptr<QMessageBox> MakeBox(QWidget* owner, LPCTSTR lpszText, LPCTSTR lpszCaption,
                                     UINT nType) {
    const QString caption = QString::fromUtf8(lpszCaption ? lpszCaption : AfxGetAppName());
    const QMessageBox::Icon icon =
        (nType & MB_ICONEXCLAMATION) == MB_ICONEXCLAMATION ? QMessageBox::Warning
                                                           : QMessageBox::NoIcon;
    auto box = std::make_unique<QMessageBox>(
        icon, caption, QString::fromUtf8(lpszText ? lpszText : ""), QMessageBox::Ok, owner);
    box->setTextFormat(Qt::PlainText);
    // Escape answers the box as its only button does.
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

} // namespace

int ShowMessageBox(QWidget* owner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    const std::unique_ptr<QMessageBox> box = MakeBox(owner, lpszText, lpszCaption, nType);
    // A box whose window another client destroyed is answered as by its button.
    QMessageBox* shown = box.get();
    const WindowLossWatch watch(shown, [shown] { shown->done(QMessageBox::Ok); });
    box->exec();
    // The keyboard goes back to the window the box was over, also where no
    // window manager hands it on. Dismissing the box took the keyboard to it.
    if (owner && owner->window()->isVisible())
        owner->window()->activateWindow();
    return IDOK;
}

void PrepareMessageBox(LPCTSTR lpszText, UINT nType) {
    static std::set<std::pair<std::string, UINT>> prepared;
    std::string text = lpszText ? lpszText : "";
    if (!prepared.emplace(text, nType).second)
        return;
    // A box that is never shown, drawn into an image.
    RunWhenIdleAfterPainting([text = std::move(text), nType] {
        const std::unique_ptr<QMessageBox> box = MakeBox(nullptr, text.c_str(), nullptr, nType);
        QImage image(box->sizeHint(), QImage::Format_RGB32);
        box->render(&image);
    });
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType) {
    CWnd* main = AfxGetMainWnd();
    return ShowMessageBox(main ? main->GetWidget() : nullptr, lpszText, nullptr, nType);
}
