#pragma once

#include <QLoggingCategory>

// Traces of the tab container; quiet unless enabled.
Q_DECLARE_LOGGING_CATEGORY(lcTabs)
