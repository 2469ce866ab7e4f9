#pragma once

class QApplication;

namespace app {

// The Tessar program from its application object to its exit code: one instance per user, the list files, the
// login, the main window's run and its end. main() makes the application and hands it here.
int RunTessar(QApplication &application);

} // namespace app
