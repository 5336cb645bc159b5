/*
 * Routes one scheme's desktop URL requests, by the slot's name, into a list until destruction.
 */
#include "tests/support/url_requests.h"

#include <QDesktopServices>

UrlRequests::UrlRequests(const QString& scheme) : m_scheme(scheme) {
    QDesktopServices::setUrlHandler(m_scheme, this, "Open");
}

UrlRequests::~UrlRequests() {
    QDesktopServices::unsetUrlHandler(m_scheme);
}

void UrlRequests::Open(const QUrl& url) {
    urls.append(url);
}
