#pragma once
// Driving modal dialogs from tests: the test's steps run inside the
// dialog's own loop, and message boxes are answered as they open.
#include "toolkit/dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <vector>

// Runs DoModal; once the dialog is up, whileOpen gets its widget. The steps
// must end the dialog (a button, a key, the close box).
inline int RunModal(CDialog& dialog, const std::function<void(QWidget*)>& whileOpen) {
    QTimer::singleShot(0, [&dialog, &whileOpen] {
        QWidget* widget = dialog.GetWidget();
        if (!widget)
            return;
        (void)QTest::qWaitForWindowActive(widget);
        whileOpen(widget);
    });
    return dialog.DoModal();
}

// The keyboard focus inside the dialog, and a key pressed there.
inline QWidget* FocusIn(QWidget* dialog) {
    return dialog->focusWidget();
}
inline void PressKey(QWidget* dialog, Qt::Key key) {
    QTest::keyClick(FocusIn(dialog) ? FocusIn(dialog) : dialog, key);
}

// A control's widget by its identifier.
template <typename Widget = QWidget> Widget* Control(CDialog& dialog, int nID) {
    CDialogControl* control = dialog.GetControl(nID);
    return control ? qobject_cast<Widget*>(control->GetWidget()) : nullptr;
}

// The base units of the font the dialog's controls actually use: the
// average width of the 52 letters and the line height.
inline CSize MeasuredBaseUnits(const QWidget* dialog) {
    const QFontMetrics metrics(dialog->font());
    int total = 0;
    for (const QChar letter :
         QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
        total += metrics.horizontalAdvance(letter);
    return CSize{(total + 26) / 52, metrics.height()};
}

// A rectangle in dialog units as pixels, rounded as the dialog rounds them.
inline QRect Pixels(int x, int y, int cx, int cy, CSize units) {
    auto scale = [](int value, int unit, int per) { return (value * unit + per / 2) / per; };
    return QRect(scale(x, units.cx, 4), scale(y, units.cy, 8), scale(cx, units.cx, 4),
                 scale(cy, units.cy, 8));
}

struct SeenMessageBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttons = 0;
    QWidget* owner = nullptr;
};

// While it lives, answers every message box that opens with its first
// button, and records what each showed.
class MessageBoxAnswerer {
  public:
    MessageBoxAnswerer() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.push_back({box->text(), box->windowTitle(), box->icon(), box->buttons().size(),
                            box->parentWidget()});
            box->buttons().value(0)->click();
        });
        m_timer.start();
    }

    std::vector<SeenMessageBox> seen;

  private:
    QTimer m_timer;
};
