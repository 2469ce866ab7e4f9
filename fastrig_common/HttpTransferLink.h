#pragma once

#include "fastrig_common/TransferLink.h"

#include <QUrl>

class HttpExchange;

// Frames as form posts to the recorder's "/cgi-bin/webapp.cgi"; the reply frames come back one per line of the
// answer. The host is set as a bare host name or address, never pasted into a URL text.
class HttpTransferLink : public TransferLink
{
    Q_OBJECT
public:
    explicit HttpTransferLink(QObject *parent = nullptr);
    ~HttpTransferLink() override;

    // False (and no address kept) unless `host` is a bare host name or address.
    bool SetAddress(const QString &host, quint16 port);
    QUrl Url() const { return m_url; }

    bool IsSerial() const override { return false; }
    bool IsOpen() const override { return m_url.isValid() && !m_url.host().isEmpty(); }
    void Send(const QByteArray &frames) override;
    // Forgets the answers of posts still under way and closes their connections.
    void DiscardInput() override;

private:
    void onFinished(HttpExchange *post, quint64 generation);

    QUrl m_url;
    quint64 m_generation = 0;
};
