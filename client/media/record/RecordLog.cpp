/*
 * Defines the recording code's logging category, with debug messages off by default.
 */
#include "client/media/record/RecordLog.h"

Q_LOGGING_CATEGORY(lcRecord, "tessar.record", QtInfoMsg)
