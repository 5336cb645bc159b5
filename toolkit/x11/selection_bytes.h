#pragma once
// The UTF-8 bytes another X client holds in a selection, exactly as it
// gives them. Qt's X11 clipboard decodes UTF8_STRING itself and drops a
// leading byte order mark on the way; a paste must see every character.

#include <QByteArray>
#include <chrono>
#include <optional>

enum class Selection { Clipboard, Primary };

// What the selection's owner gives as UTF8_STRING, read on a connection of
// its own (Qt's own connection answers its own selections, so the caller
// reads those through Qt). None off X11, with no owner, when the owner
// refuses that form or stops answering for the timeout.
std::optional<QByteArray>
ReadUtf8Selection(Selection selection, std::chrono::milliseconds timeout = std::chrono::seconds(5));
