/*
 * Defines the category; its QtInfoMsg level keeps qCDebug lines off by default.
 */
#include "client/tabs/TabsLog.h"

Q_LOGGING_CATEGORY(lcTabs, "tessar.tabs", QtInfoMsg)
