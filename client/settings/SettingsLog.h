#pragma once

#include <QLoggingCategory>

// Diagnostics of the list files and accounts. Never passwords, keys, codes or file contents.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
