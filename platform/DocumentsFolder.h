#pragma once

#include <QString>

namespace platform {

// The folder that holds the main client's XML files: "<Documents>/Tessar/".
// TESSAR_DOCUMENTS_DIR replaces <Documents>/Tessar for tests and the demo.
// The folder is created on demand, readable by its owner only (0700).
class DocumentsFolder
{
public:
    // Absolute path, always ending in '/'. Empty when the folder cannot be created.
    static QString path();
    // The same path without creating anything; it need not exist yet.
    static QString location();

    // Writes the folder permissions again: an older install may have created it world-readable.
    static bool ensurePrivate(const QString &dir);
};

} // namespace platform
