#pragma once

#include <QLoggingCategory>

// Recorder client traces: quiet unless QT_LOGGING_RULES="tessar.net.debug=true"; warnings always show.
Q_DECLARE_LOGGING_CATEGORY(lcNet)
