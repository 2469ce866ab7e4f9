#pragma once

#include <QLoggingCategory>

// Traces of the event and log lists and the common dialogs; quiet unless enabled.
Q_DECLARE_LOGGING_CATEGORY(lcLogs)
