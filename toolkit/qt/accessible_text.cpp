/*
 * Answers a reader's questions about characters from the text, rectangle and font that a derived
 * class supplies. Each call fetches them anew, so offsets are checked against the text as it is
 * now.
 */
#include "toolkit/qt/accessible_text.h"

#include <QFontMetrics>
#include <algorithm>

void ReadOnlyText::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString ReadOnlyText::text(int startOffset, int endOffset) const {
    const QString all = Text();
    // -1 as the end is the end of the text.
    if (endOffset < 0 || endOffset > all.size())
        endOffset = static_cast<int>(all.size());
    // The end is settled first, as it bounds the start. In a text of 5, (3, -1) gives the last two
    // characters, and (4, 2) gives none.
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

int ReadOnlyText::characterCount() const {
    return static_cast<int>(Text().size());
}

// One line from the left edge of its rectangle, as the panes and static
// texts draw their first line.
QRect ReadOnlyText::characterRect(int offset) const {
    const QString all = Text();
    if (offset < 0 || offset >= all.size())
        return QRect();
    const QFontMetrics metrics(TextFont());
    const QRect area = TextRect();
    // The width of all the characters before this one, measured together, is its distance from the
    // left edge.
    const int left = metrics.horizontalAdvance(all.left(offset));
    return QRect(area.left() + left, area.top(), metrics.horizontalAdvance(all.at(offset)),
                 metrics.height());
}

int ReadOnlyText::offsetAtPoint(const QPoint& point) const {
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (characterRect(offset).contains(point))
            return offset;
    }
    return -1;
}

QString ReadOnlyText::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = offset < 0 ? 0 : characterCount();
    return QString();
}
