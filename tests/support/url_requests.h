#pragma once
// Catches the addresses of one scheme that the program asks the desktop to
// open, in place of starting a web browser, for as long as it lives.
#include <QList>
#include <QObject>
#include <QUrl>

class UrlRequests : public QObject {
    Q_OBJECT

  public:
    explicit UrlRequests(const QString& scheme);
    ~UrlRequests() override;

    QList<QUrl> urls;

  public slots:
    void Open(const QUrl& url);

  private:
    const QString m_scheme;
};
