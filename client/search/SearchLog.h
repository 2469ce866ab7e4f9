#pragma once

#include <QLoggingCategory>

// Traces of the search and backup widgets; quiet unless enabled.
Q_DECLARE_LOGGING_CATEGORY(lcSearch)
