#pragma once

#include <QString>

// The login window's values: recorder address and HTTP port on the network link, and the password on both.
struct LoginValues
{
    enum ConnectType { Network = 0, Serial = 1 };

    bool accepted = false;
    int messageId = 0; // 289: the network address is empty or not a bare host name or address
    QString address;   // as typed
    quint16 port = 80;
    QString password;

    // OK in the login window. An empty port box gives 80; the password box holds up to `passwordLength` characters.
    static LoginValues Accept(int connectType, const QString &address, const QString &port, const QString &password,
                              int passwordLength = 8);
};
