#pragma once

#include <QString>

namespace app {

// The program folder with forward slashes and a trailing "/": rc/ assets are found relative to it.
QString ProgramFolder();

// StyleSheet.qss of "<folder>rc/qss/", read as Latin-1, with every %1 replaced by the folder.
// A missing or unreadable file gives an empty sheet.
QString StyleSheetText(const QString &programFolder);

} // namespace app
