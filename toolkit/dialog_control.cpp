/*
 * Turns one entry of a dialog template into a Qt widget and lets the dialog treat it as a window.
 * CreateInDialog starts the creation, PreCreateWindow may adjust the size, and CreateWidget picks
 * the kind of widget from the entry's class and style bits. Afterwards clicks travel up to the
 * dialog as WM_COMMAND, while text and BM_ or EM_ messages from the program act straight on the
 * widget. The kind is read from the template entry each time, which is held by reference and so
 * must outlive the control.
 */
#include "toolkit/dialog_control.h"

#include "toolkit/icon_resource.h"
#include "toolkit/qt/edit_field.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

// The static text just before a control in its dialog's template, which
// names it for screen readers; empty if the control before it is another kind.
QString StaticTextBefore(const QWidget* control) {
    // Qt keeps children in the order they were added, and the dialog creates its controls in
    // template order, so the sibling before this one is the previous entry.
    const QObjectList& siblings = control->parentWidget()->children();
    for (auto at = siblings.indexOf(control); at-- > 0;) {
        // The dialog's window also has children that are not widgets, such as its key filter; they
        // are passed over.
        if (!siblings.at(at)->isWidgetType())
            continue;
        // The first widget met settles the answer: a button or an icon there gives an empty name,
        // and the search does not go on to an earlier text.
        const auto* label = qobject_cast<const QLabel*>(siblings.at(at));
        return label && label->pixmap().isNull() ? label->text() : QString();
    }
    return QString();
}

// A click on a button becomes its dialog's WM_COMMAND, BN_CLICKED. Both
// windows are looked up at the time of the click: either may be gone.
void ReportClicks(QAbstractButton* button) {
    // With the button as context object the connection ends when the button is destroyed, so the
    // captured pointer is valid whenever the lambda runs.
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
        CWnd* control = CWnd::FromWidget(button);
        CWnd* dialog = control ? control->GetParent() : nullptr;
        if (dialog)
            dialog->SendMessage(WM_COMMAND,
                                MAKEWPARAM(static_cast<int>(control->GetDlgCtrlID()), BN_CLICKED),
                                reinterpret_cast<LPARAM>(control));
    });
}

} // namespace

BOOL CDialogControl::CreateInDialog(CWnd* pDialog, const CRect& rect) {
    return Create(nullptr, m_item.lpszText, m_item.style, rect, pDialog,
                  static_cast<UINT>(m_item.nID));
}

// The masked bits hold one number for the kind, not separate flags, so they are compared whole.
// The class is tested too, because other classes give the same bits other meanings.
bool CDialogControl::IsRadioButton() const {
    return m_item.itemClass == DialogItemClass::Button &&
           (m_item.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

bool CDialogControl::IsPushButton() const {
    const DWORD kind = m_item.style & BS_TYPEMASK;
    return m_item.itemClass == DialogItemClass::Button &&
           (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
}

bool CDialogControl::IsDefaultButton() const {
    return IsPushButton() && (m_item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

bool CDialogControl::IsIcon() const {
    return m_item.itemClass == DialogItemClass::Static && (m_item.style & SS_TYPEMASK) == SS_ICON;
}

// The size is replaced before the widget exists, so the template's width and height never reach an
// icon.
BOOL CDialogControl::PreCreateWindow(CREATESTRUCT& cs) {
    if (IsIcon())
        cs.cx = cs.cy = kIconSize;
    return CWnd::PreCreateWindow(cs);
}

QWidget* CDialogControl::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
    const QString text = QString::fromUtf8(cs.lpszName ? cs.lpszName : "");
    QWidget* widget = nullptr;
    switch (m_item.itemClass) {
    case DialogItemClass::Button:
        widget = CreateButton(text, parentWidget);
        break;
    case DialogItemClass::Edit:
        widget = CreateEdit(text, parentWidget);
        break;
    case DialogItemClass::Static:
        widget = CreateStatic(text, parentWidget);
        break;
    }
    // Texts, icons and group boxes take no focus; other controls take it from
    // a click, and from Tab only as tab stops.
    if (IsPushButton() || IsRadioButton() || m_item.itemClass == DialogItemClass::Edit)
        widget->setFocusPolicy((m_item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    else
        widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

QWidget* CDialogControl::CreateButton(const QString& text, QWidget* parentWidget) const {
    if ((m_item.style & BS_TYPEMASK) == BS_GROUPBOX) {
        auto* box = new QGroupBox(text, parentWidget);
        // Drawn over the buttons it frames, which must still take their clicks.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    if (IsRadioButton()) {
        auto* radio = new QRadioButton(text, parentWidget);
        // Exclusive within its group only, which the dialog sets up.
        radio->setAutoExclusive(false);
        ReportClicks(radio);
        return radio;
    }
    // This sets only Qt's own default flag. Which command Enter sends is decided by the dialog's
    // EnterCommand, which asks IsDefaultButton.
    auto* push = new QPushButton(text, parentWidget);
    push->setDefault(IsDefaultButton());
    ReportClicks(push);
    return push;
}

QWidget* CDialogControl::CreateStatic(const QString& text, QWidget* parentWidget) const {
    auto* label = new QLabel(parentWidget);
    if (IsIcon()) {
        label->setPixmap(
            IconResource::Picture(m_item.nIconID, kIconSize, parentWidget->devicePixelRatioF()));
        return label;
    }
    // Without this QLabel guesses the format, and a text that looks like markup would be rendered
    // as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* CDialogControl::CreateEdit(const QString& text, QWidget* parentWidget) const {
    auto* edit = new EditField((m_item.style & ES_NUMBER) != 0, parentWidget);
    edit->setFrame((m_item.style & WS_BORDER) != 0);
    edit->setText(text);
    // The field must already be a child of the dialog's window here, since its name is found by
    // its place among the siblings.
    edit->setAccessibleName(StaticTextBefore(edit));
    return edit;
}

// Push and radio buttons are both reached as QAbstractButton. An icon, or a control without a
// widget, gives an empty string.
std::string CDialogControl::GetText() const {
    QWidget* widget = GetWidget();
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        text = edit->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        text = box->title();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    return text.toStdString();
}

// Does nothing without a widget. On an icon the text would take the picture's place, as a QLabel
// shows one or the other.
void CDialogControl::SetText(const std::string& text) {
    QWidget* widget = GetWidget();
    const QString value = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(value);
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        box->setTitle(value);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(value);
}

LRESULT CDialogControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK: {
        // A control that is not a button answers BST_UNCHECKED.
        const auto* button = qobject_cast<QAbstractButton*>(GetWidget());
        return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    }
    case BM_SETCHECK:
        SetCheck(wParam == BST_CHECKED);
        return 0;
    case EM_SETSEL:
        // The casts bring a -1 sent as WPARAM or LPARAM back to a negative int, which SetSel
        // relies on.
        SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CDialogControl::SetCheck(bool checked) const {
    auto* button = qobject_cast<QAbstractButton*>(GetWidget());
    if (!button)
        return;
    // An exclusive group keeps its checked button checked; the program may
    // still clear it.
    QButtonGroup* group = button->group();
    // Only clearing lifts the exclusiveness. Checking a button goes through the group as it
    // stands, so that the others in it are cleared.
    const bool release = !checked && group && group->exclusive();
    if (release)
        group->setExclusive(false);
    // This emits toggled but not clicked, so a check set by the program sends the dialog no
    // WM_COMMAND.
    button->setChecked(checked);
    if (release)
        group->setExclusive(true);
}

// From nStartChar up to nEndChar, -1 meaning the end; nStartChar -1 selects nothing.
void CDialogControl::SetSel(int nStartChar, int nEndChar) const {
    auto* edit = qobject_cast<QLineEdit*>(GetWidget());
    if (!edit)
        return;
    if (nStartChar < 0) {
        edit->deselect();
        return;
    }
    // Both ends are cut to the text, as QLineEdit refuses a start beyond it. With five characters,
    // 2 and -1 become start 2, end 5 and select three; 9 and -1 become 5 and 5 and select none.
    const int length = static_cast<int>(edit->text().size());
    const int start = std::min(nStartChar, length);
    const int end = nEndChar < 0 ? length : std::min(nEndChar, length);
    edit->setSelection(start, end - start);
}
