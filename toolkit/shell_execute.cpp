/*
 * Resolves the text to a URL, hands it to the desktop service and turns its yes or no into 33 or
 * 31.
 */
#include "toolkit/shell_execute.h"

#include "toolkit/x11/session_bus.h"

#include <QDesktopServices>
#include <QUrl>
#include <cstring>

namespace {

constexpr int kRequestTaken = 33;
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorNoAssociation = 31;

} // namespace

int ShellExecuteA(CWnd*, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR, LPCSTR lpDirectory, int) {
    if (!lpFile || !*lpFile)
        return kErrorFileNotFound;
    if (lpOperation && std::strcmp(lpOperation, "open") != 0)
        return kErrorNoAssociation;
    // AssumeLocalFile makes a relative name such as "notes.txt" a file in lpDirectory even if no
    // such file exists yet.
    const QUrl url = QUrl::fromUserInput(QString::fromUtf8(lpFile),
                                         QString::fromUtf8(lpDirectory ? lpDirectory : ""),
                                         QUrl::AssumeLocalFile);
    // A named local, so that it lives until openUrl has returned.
    const StartedProgramsEnvironment environment;
    return QDesktopServices::openUrl(url) ? kRequestTaken : kErrorNoAssociation;
}
