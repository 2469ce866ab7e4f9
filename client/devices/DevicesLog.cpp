/*
 * Defines the lcDevices category with info as default threshold, dropping debug traces.
 */
#include "client/devices/DevicesLog.h"

Q_LOGGING_CATEGORY(lcDevices, "tessar.devices", QtInfoMsg)
