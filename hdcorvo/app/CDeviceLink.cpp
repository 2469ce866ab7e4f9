/*
 * Keeps the network library initialised for the object's lifetime and turns an address and port
 * into a connection request. Connect passes a dotted IPv4 address straight to connectNow, while
 * other text first goes through an asynchronous look-up, so done may run before Connect returns or
 * later from the event loop.
 */
#include "hdcorvo/app/CDeviceLink.h"

#include <QHostInfo>
#include <QPointer>

CDeviceLink::CDeviceLink(std::unique_ptr<IDeviceNet> net, QObject *parent) : QObject(parent), m_net(std::move(net))
{
    m_net->Init_Network(7001, 7002, 0);
    for (int i = 0; i < Decoders; ++i)
        m_decoder.Init_Decoder(-1);
}

CDeviceLink::~CDeviceLink()
{
    // m_lookupId is -1 when no answer is awaited; a look-up still running is aborted before the
    // network is released.
    if (m_lookupId != -1)
        QHostInfo::abortHostLookup(m_lookupId);
    m_net->Release_Network();
}

void CDeviceLink::setEventHandler(IDeviceNet::EventCallback handler)
{
    m_net->NetworkCallback(std::move(handler));
}

bool CDeviceLink::IsDottedQuad(const QString &text)
{
    int groups = 0;
    int value = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            value = value * 10 + (c.unicode() - '0');
            ++digits;
            // Testing after each digit keeps value at 2559 or less, so a long run of digits cannot
            // overflow it.
            if (value >= 256)
                return false;
        } else if (c == QLatin1Char('.') && digits > 0 && groups < 3) {
            ++groups;
            value = 0;
            digits = 0;
        } else {
            return false;
        }
    }
    // The last group has no dot to check it: "1.2.3." reaches this line with three groups but
    // digits 0, and is refused.
    return groups == 3 && digits > 0;
}

QString CDeviceLink::LastIPv4(const QList<QHostAddress> &addresses)
{
    for (auto it = addresses.crbegin(); it != addresses.crend(); ++it) {
        if (it->protocol() == QAbstractSocket::IPv4Protocol)
            return it->toString();
    }
    return {};
}

void CDeviceLink::Connect(const QString &address, const QString &port, const QString &user, const QString &password,
                          std::function<void(bool)> done)
{
    if (IsDottedQuad(address)) {
        connectNow(address, port, user, password, done);
        return;
    }
    const QPointer<CDeviceLink> self(this);
    m_lookupId = QHostInfo::lookupHost(address, this, [=, this](const QHostInfo &info) {
        if (!self)
            return;
        m_lookupId = -1;
        const QString found = LastIPv4(info.addresses());
        // A look-up that failed or gave no IPv4 address falls back to the name as typed, so done
        // still gets the library's answer.
        connectNow(found.isEmpty() ? address : found, port, user, password, done);
    });
}

void CDeviceLink::connectNow(const QString &address, const QString &port, const QString &user,
                             const QString &password, const std::function<void(bool)> &done)
{
    bool ok = false;
    const int number = port.toInt(&ok);
    done(m_net->Connect(address, ok ? number : 0, user, password, 0) >= 0);
}
