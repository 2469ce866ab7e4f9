#pragma once

#include <QLoggingCategory>

// Installer link traces: quiet unless QT_LOGGING_RULES="tessar.fastrig.debug=true". Frames carry the login
// password, so no trace ever prints a frame's text.
Q_DECLARE_LOGGING_CATEGORY(lcFastrig)
