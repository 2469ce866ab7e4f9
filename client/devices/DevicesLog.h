#pragma once

#include <QLoggingCategory>

// Traces of the device tree and its dialogs; quiet unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcDevices)
