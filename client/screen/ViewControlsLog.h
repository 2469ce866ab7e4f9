#pragma once

#include <QLoggingCategory>

// Traces of the tool bar, docks, PTZ panel and meters; quiet unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcViewControls)
