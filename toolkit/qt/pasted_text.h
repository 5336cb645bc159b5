#pragma once
// The text a paste puts into a field: the clipboard's (or the X selection's)
// text as its owner wrote it, every character kept. Qt's own reading of
// UTF-8 text drops a leading byte order mark, which would let a text that
// does not begin with a number pass for one.

#include <QClipboard>
#include <QString>

QString PastedText(QClipboard::Mode mode);
