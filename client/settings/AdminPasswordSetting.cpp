/*
 * Looks the password up afresh on each call; an absent or empty setting gives the default
 * silently, a malformed one also logs a warning that leaves the value out.
 */
#include "client/settings/AdminPasswordSetting.h"

#include "client/settings/SettingsLog.h"
#include "client/net/QSecretDefaults.h"

#include <algorithm>

namespace settings {

QByteArray AdminPasswordSetting::value(const QString &iniPath)
{
    const QByteArray v = QSecretDefaults(iniPath).Value(QStringLiteral("InitialAdminPassword"));
    if (v.isEmpty())
        return kDefault;
    // Both tests are needed: "12345" fails on length, "12a456" on content.
    const bool sixDigits = v.size() == 6 && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!sixDigits) {
        qCWarning(lcSettings) << "InitialAdminPassword setting ignored (not six digits)";
        return kDefault;
    }
    return v;
}

} // namespace settings
