#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)
// The -deviceinfo report: asked for on the command line, so shown by default.
Q_DECLARE_LOGGING_CATEGORY(lcDeviceInfo)
