/*
 * Defines the logging category, with debug output off until it is enabled.
 */
#include "client/logs/LogsLog.h"

Q_LOGGING_CATEGORY(lcLogs, "tessar.logs", QtInfoMsg)
