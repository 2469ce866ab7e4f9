/*
 * Collects the installer's default passwords and DDNS servers into one plain struct, so that the
 * code applying them needs neither the program settings nor the secret defaults.
 */
#include "fastrig_m4/M4Defaults.h"

#include "client/net/QSecretDefaults.h"
#include "fastrig_common/ProgramSettings.h"

M4Defaults M4Defaults::From(int videoType, const ProgramSettings &settings, const QSecretDefaults &secrets)
{
    // The same program name goes into all four password lookups; only the role text differs, so a
    // changed name asks for different secrets.
    const QString program = QStringLiteral("Fastrig_M4");
    M4Defaults d;
    d.videoType = videoType;
    d.adminPassword = QString::fromLatin1(secrets.InstallerPassword(program, QStringLiteral("Admin")));
    d.userPassword = QString::fromLatin1(secrets.InstallerPassword(program, QStringLiteral("User")));
    d.pppoePassword = QString::fromLatin1(secrets.InstallerPassword(program, QStringLiteral("PPPoE")));
    d.systemPassword = QString::fromLatin1(secrets.InstallerPassword(program, QStringLiteral("System")));
    d.ddnsServer1 = settings.DefaultDdnsServer(1);
    d.ddnsServer2 = settings.DefaultDdnsServer(2);
    return d;
}
