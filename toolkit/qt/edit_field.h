#pragma once
// A one-line field of a dialog. With ES_NUMBER it refuses typed characters
// other than digits, from the keyboard and from input methods alike; pasted
// text arrives whole, every character of it. A NUL arriving in pasted or
// dropped text becomes a blank: the field shows a NUL as a blank, while its
// text read as a string would end there, so the field holds what it shows
// and is read as it is seen.

#include <QClipboard>
#include <QLineEdit>

class EditField : public QLineEdit {
  public:
    EditField(bool digitsOnly, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void Paste(QClipboard::Mode mode);
    void BlankNuls(const QString& edited);

    const bool m_bDigitsOnly;
};
