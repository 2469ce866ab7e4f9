#pragma once

#include <QLoggingCategory>

// Recording file traces: quiet unless QT_LOGGING_RULES="tessar.record.debug=true"; warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcRecord)
