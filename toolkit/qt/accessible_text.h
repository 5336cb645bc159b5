#pragma once
// Text a screen reader may read but nobody edits: a static text or a status
// pane. Its characters, their places on the screen and a caret that stays
// at the start; there is no selection to make.

#include <QAccessibleInterface>

class ReadOnlyText : public QAccessibleTextInterface {
  public:
    // The text as it is now.
    virtual QString Text() const = 0;
    // Where the text is drawn, in screen coordinates.
    virtual QRect TextRect() const = 0;
    virtual QFont TextFont() const = 0;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
};
