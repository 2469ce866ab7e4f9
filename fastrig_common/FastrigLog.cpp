/*
 * Defines the logging category, with debug messages off by default.
 */
#include "fastrig_common/FastrigLog.h"

Q_LOGGING_CATEGORY(lcFastrig, "tessar.fastrig", QtInfoMsg)
