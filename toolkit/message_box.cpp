#include "toolkit/message_box.h"

#include "toolkit/win_app.h"
#include "toolkit/wnd.h"
#include "toolkit/x11/window_loss.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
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

// Long enough after the last painting that whatever the program painted
// for one input is on the screen; far shorter than a player takes to answer
// what it shows.
constexpr int kIdleMs = 50;

// Waits for the program to be idle after the paintings it is making, then
// draws a box, never shown, into an image, and deletes itself.
class BoxPreparation : public QObject {
  public:
    BoxPreparation(std::string text, UINT nType)
        : QObject(qApp), m_text(std::move(text)), m_nType(nType) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(kIdleMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Prepare(); });
        qApp->installEventFilter(this);
        m_timer.start();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            m_timer.start();
        return false;
    }

  private:
    void Prepare() {
        qApp->removeEventFilter(this);
        const std::unique_ptr<QMessageBox> box = MakeBox(nullptr, m_text.c_str(), nullptr, m_nType);
        QImage image(box->sizeHint(), QImage::Format_RGB32);
        box->render(&image);
        deleteLater();
    }

    const std::string m_text;
    const UINT m_nType;
    QTimer m_timer;
};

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
    if (!qApp || !prepared.emplace(lpszText ? lpszText : "", nType).second)
        return;
    new BoxPreparation(lpszText ? lpszText : "", nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType) {
    CWnd* main = AfxGetMainWnd();
    return ShowMessageBox(main ? main->GetWidget() : nullptr, lpszText, nullptr, nType);
}
