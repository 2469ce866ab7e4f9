#pragma once

#include <QLoggingCategory>

// Traces of the E-map canvas and its popups; quiet unless enabled.
Q_DECLARE_LOGGING_CATEGORY(lcEmap)
