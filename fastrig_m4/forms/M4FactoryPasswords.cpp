/*
 * Compares four stored password fields with the texts of the defaults and returns the labels of
 * those that match, without changing either side.
 */
#include "fastrig_m4/forms/M4FactoryPasswords.h"

#include "fastrig_m4/M4Defaults.h"
#include "fastrig_m4/M4Settings.h"

QStringList M4FactoryPasswordsInUse(const M4Settings &s, const M4Defaults &d)
{
    QStringList found;
    // The comparison is case-sensitive, so a password that differs from the default in letter case
    // alone is not reported.
    if (s.network.Text(M4NetworkRecord::AdminPassword, 7) == d.adminPassword)
        found << QStringLiteral("Admin");
    if (s.network.Text(M4NetworkRecord::UserPassword, 7) == d.userPassword)
        found << QStringLiteral("User");
    if (s.system.Text(M4SystemRecord::SystemPassword, 7) == d.systemPassword)
        found << QStringLiteral("System");
    if (s.network.Text(M4NetworkRecord::PppoePassword, 13) == d.pppoePassword)
        found << QStringLiteral("PPPoE");
    return found;
}
