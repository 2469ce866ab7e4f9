/*
 * Defines the logging categories; by default lcApp passes warnings and worse, lcDeviceInfo
 * informational messages too.
 */
#include "client/app/AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "tessar.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDeviceInfo, "tessar.app.deviceinfo", QtInfoMsg)
