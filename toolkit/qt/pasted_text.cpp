#include "toolkit/qt/pasted_text.h"

#include "toolkit/x11/selection_bytes.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QStringDecoder>

namespace {

constexpr char kUtf8Text[] = "text/plain;charset=utf-8";

// UTF-8 with a leading byte order mark kept; a string's terminating NUL,
// which some owners send, is no part of the text.
QString DecodeUtf8(QByteArray bytes) {
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace

QString PastedText(QClipboard::Mode mode) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData(mode);
    if (!data)
        return QString();
    if (data->hasFormat(kUtf8Text))
        return DecodeUtf8(data->data(kUtf8Text));
    // Text the program put there itself is kept as it was; another X
    // client's UTF8_STRING is read as it gives it.
    const bool own =
        mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (!own && data->hasText()) {
        const auto bytes = ReadUtf8Selection(mode == QClipboard::Selection ? Selection::Primary
                                                                           : Selection::Clipboard);
        if (bytes)
            return DecodeUtf8(*bytes);
    }
    return data->text();
}
