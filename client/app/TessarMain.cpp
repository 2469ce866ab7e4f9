#include "client/app/TessarMain.h"

#include "client/app/AppPaths.h"
#include "client/app/MainWindow.h"
#include "client/app/OpenGLCheck.h"
#include "client/net/brenik/BrenikRegistration.h"
#include "client/net/focus/FocusRegistration.h"
#include "client/net/pellam/PellamRegistration.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/net/vision/VisionRegistration.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

namespace app {

int RunTessar(QApplication &application)
{
    // Taken over before anything else, so that no such signal cuts the program off once it holds its lock. Ctrl-C
    // in the terminal Tessar was started from ends it as the end of the session does.
    platform::TerminationSignals terminationSignals({SIGTERM, SIGHUP, SIGINT});

    platform::SingleInstance instance(QStringLiteral("Cpxgvs-KYBZOO-ZGD"));
    if (!instance.acquire())
        return 0;

    // The protocol families this program speaks; a device of another model type gets no client.
    RegisterBrenikClient();
    RegisterFocusClient();
    RegisterPellamClient();
    RegisterVelmarClient();
    RegisterVisionClient();

    application.setStyleSheet(StyleSheetText(ProgramFolder()));

    // Until the window can end as a close does, the end of the session ends the start: a message shown before
    // then (a damaged settings file, no OpenGL) is dismissed, and so is any that follows, instead of holding
    // the program until someone answers it. Nobody is logged in yet, so nothing is left unsaved.
    bool endedEarly = false;
    QTimer dismissMessages;
    dismissMessages.setInterval(20);
    QObject::connect(&dismissMessages, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    const QMetaObject::Connection early =
        QObject::connect(&terminationSignals, &platform::TerminationSignals::arrived, [&] {
            endedEarly = true;
            dismissMessages.start();
        });
    terminationSignals.listen();

    MainWindow window;
    if (!endedEarly && !HasOpenGL()) {
        QMessageBox::information(nullptr, QStringLiteral("OpenGL framebuffer objects"),
                                 QStringLiteral("This system does not support OpenGL objects."), QMessageBox::Ok);
        return 0;
    }
    QObject::disconnect(early);
    if (endedEarly)
        return 0;
    // The end of the desktop session or of the terminal, or Ctrl-C in it, ends the program as an accepted close
    // does: the recordings close and, with a user logged in, the list files are saved, a failure told on standard
    // error. During the login it cancels it.
    QObject::connect(&terminationSignals, &platform::TerminationSignals::arrived, &window,
                     &MainWindow::EndWithoutAsking);
    // A signal read in the same turn of the loop as the login's OK finds the login already closed and the window
    // not yet shown, so nothing closes: it ends the program here instead, the lists saved for the user now logged
    // in.
    bool endedAtLogin = false;
    QObject::connect(&terminationSignals, &platform::TerminationSignals::arrived, &window,
                     [&endedAtLogin] { endedAtLogin = true; });
    if (!window.ShowLoginDialog(QString(), 1) || endedAtLogin)
        return 0;

    const QStringList arguments = application.arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("-deviceinfo"));
    if (at >= 0 && at + 1 < arguments.size()) {
        const QByteArray name = arguments[at + 1].toLocal8Bit();
        window.SetConnectDevice(name.constData(), int(name.size()));
    }

    window.show();
    const int result = application.exec();
    QApplication::closeAllWindows();
    return result;
}

} // namespace app
