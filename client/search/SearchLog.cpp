/*
 * Defines the logging category, with debug messages off by default.
 */
#include "client/search/SearchLog.h"

Q_LOGGING_CATEGORY(lcSearch, "tessar.search", QtInfoMsg)
