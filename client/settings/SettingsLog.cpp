/*
 * Defines the settings log category, which drops debug messages by default.
 */
#include "client/settings/SettingsLog.h"

Q_LOGGING_CATEGORY(lcSettings, "tessar.settings", QtInfoMsg)
