#pragma once

#include <QByteArray>
#include <QString>

namespace settings {

// The password of the ADMIN account that a first start creates. A built-in default that the secrets
// settings file of the client (the one that holds the factory device passwords) may replace with the
// key "InitialAdminPassword": six ASCII digits. The value is never logged.
class AdminPasswordSetting
{
public:
    static constexpr char kDefault[] = "482957";

    // iniPath: the secrets file; empty selects the client's default one.
    static QByteArray value(const QString &iniPath = {});
};

} // namespace settings
