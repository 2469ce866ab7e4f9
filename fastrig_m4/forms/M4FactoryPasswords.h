#pragma once

#include <QStringList>

class M4Settings;
struct M4Defaults;

// The recorder passwords a write would leave at their factory values: "Admin", "User", "System" and "PPPoE", in
// that order, for each one whose field still holds the default's text.
QStringList M4FactoryPasswordsInUse(const M4Settings &settings, const M4Defaults &defaults);
