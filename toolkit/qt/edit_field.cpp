#include "toolkit/qt/edit_field.h"

#include "toolkit/qt/pasted_text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <iterator>

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Typing that would put something other than a digit into the field: any
// character the field would insert, printable or not (a zero-width joiner,
// a direction mark, a soft hyphen). Control characters are editing keys
// (Backspace, Tab) and printable text under Ctrl or Ctrl+Shift a shortcut
// (Ctrl+V pastes), neither of which the field inserts; Alt and AltGr type.
bool TypesNonDigit(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool shortcut =
        modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    const QString text = event.text();
    return std::any_of(text.begin(), text.end(), [shortcut](QChar c) {
        if (IsDigit(c) || c.category() == QChar::Other_Control)
            return false;
        return !(shortcut && c.isPrint());
    });
}

} // namespace

EditField::EditField(bool digitsOnly, QWidget* parent)
    : QLineEdit(parent), m_bDigitsOnly(digitsOnly) {
    if (digitsOnly)
        setInputMethodHints(Qt::ImhDigitsOnly);
    connect(this, &QLineEdit::textEdited, this, &EditField::BlankNuls);
}

void EditField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        Paste(QClipboard::Clipboard);
        return;
    }
    if (m_bDigitsOnly && TypesNonDigit(*event)) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// What an input method commits is typed, one character after another.
void EditField::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (!m_bDigitsOnly || std::all_of(commit.begin(), commit.end(), IsDigit)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QString digits;
    std::copy_if(commit.begin(), commit.end(), std::back_inserter(digits), IsDigit);
    QApplication::beep();
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(digits, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

// The library's own menu, whose Paste pastes as the field's keys do.
void EditField::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        const bool paste = disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
                           disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        if (!paste)
            continue;
        connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
        // Text the library reads as empty, a lone byte order mark, still pastes.
        if (!action->isEnabled() && !isReadOnly())
            action->setEnabled(!PastedText(QClipboard::Clipboard).isEmpty());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The middle button pastes the X selection where it was pressed.
void EditField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
        deselect();
        Paste(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void EditField::Paste(QClipboard::Mode mode) {
    const QString text = PastedText(mode);
    if (!text.isEmpty() || hasSelectedText())
        insert(text);
}

// Set as a whole, which also forgets the edits Undo could take back: one of
// them would bring the NUL back.
void EditField::BlankNuls(const QString& edited) {
    if (!edited.contains(QChar(0)))
        return;
    const int cursor = cursorPosition();
    setText(QString(edited).replace(QChar(0), u' '));
    setCursorPosition(cursor);
}
