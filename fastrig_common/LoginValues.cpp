/*
 * Checks the login values in turn: the password is cut to length first and returned even on
 * refusal, while address and port are looked at on the network link alone.
 */
#include "fastrig_common/LoginValues.h"

#include <QUrl>

LoginValues LoginValues::Accept(int connectType, const QString &address, const QString &port,
                                const QString &password, int passwordLength)
{
    LoginValues v;
    v.password = password.left(passwordLength);
    if (connectType == Network) {
        const QString host = address.trimmed();
        QUrl probe;
        probe.setHost(host, QUrl::StrictMode);
        if (host.isEmpty() || !probe.isValid() || probe.host().isEmpty() || host.contains(QLatin1Char('/'))
            || host.contains(QLatin1Char('@')) || host.contains(QLatin1Char(' '))) {
            v.messageId = 289;
            return v;
        }
        v.address = address;
        bool ok = true;
        // An empty box skips toUInt and leaves ok true; 65535 passes, 65536 gives message 289.
        const uint number = port.isEmpty() ? 80u : port.toUInt(&ok);
        if (!ok || number > 65535) {
            v.messageId = 289;
            return v;
        }
        v.port = quint16(number);
    }
    v.accepted = true;
    return v;
}
