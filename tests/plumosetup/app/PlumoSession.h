#pragma once

// PlumoSetup's window logged in to a simulated recorder, with its questions answered from a script and its notes
// taken, for the window tests.
#include "plumosetup/CClientMgr.h"
#include "plumosetup/PlumoCommandLine.h"
#include "plumosetup/app/CPlumoSetupDlg.h"
#include "plumosetup/ui/CDialogSetupMain.h"
#include "plumosetup/ui/SetupMessages.h"
#include "tests/tools/EventLoop.h"

#include <QApplication>
#include <QStringList>

namespace plumotest {

inline const QString kPassword = QStringLiteral("plumo-pw");

inline QApplication& app()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // QApplication keeps references to argc and argv, so both are static and outlive the call.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

inline PlumoCommandLine target(quint16 port)
{
    return PlumoCommandLine::parse({"-T", "RemoteSetup", "-N", "Office", "-A", "127.0.0.1", "-P",
                                    QString::number(port), "-I", "admin"});
}

struct Session {
    CPlumoSetupDlg dialog;
    QStringList asked;
    QList<CPlumoSetupDlg::Answer> answers;
    QStringList told;
    int setupData = 0;

    Session(quint16 port, const QString& password, SetupClientCore::ClockFn clock = {}) : dialog(target(port), password)
    {
        if (clock)
            dialog.SetClientClock(std::move(clock));
        dialog.SetAsk([this](const QString& text, bool) {
            asked.append(text);
            // Replies are used front first; once the queue is empty every question gets No.
            return answers.isEmpty() ? CPlumoSetupDlg::Answer::No : answers.takeFirst();
        });
        dialog.SetTell([this](const QString& text) { told.append(text); });
        dialog.show();
        dialog.Start();
        QObject::connect(&dialog.Client(), &CClientMgr::clientEvent, &dialog, [this](const ClientEvent& e) {
            setupData += e.type == CE_SETUP_DATA;
        });
    }
    void notify(int code, int value = 0) { postSetupNotify(&dialog, code, value, nullptr); }
    // Menu() is tested first because it can still be null while waiting.
    bool waitForImage() { return TestLoop::waitFor([&] { return dialog.Menu() && dialog.Menu()->Parser().HasImage(); }); }
};

}
