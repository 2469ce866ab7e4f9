/*
 * Defines the E-map logging category, which lets warnings and above through by default.
 */
#include "client/emap/EmapLog.h"

Q_LOGGING_CATEGORY(lcEmap, "tessar.emap", QtWarningMsg)
