/*
 * Defines the logging category, with info as its lowest default level.
 */
#include "client/net/NetLog.h"

Q_LOGGING_CATEGORY(lcNet, "tessar.net", QtInfoMsg)
