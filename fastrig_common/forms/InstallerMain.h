#pragma once

#include "client/net/QSecretDefaults.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_common/forms/StartLanguage.h"
#include "platform/ProgramArguments.h"
#include "platform/StdinLine.h"

#include <QApplication>

#include <memory>

// The start of an installer program: the start dialog, confirmed by a command line or by the user, then the main
// window. The no-password marker of the command line is a secret default ("Installer/<program>/NoPasswordMarker")
// of exactly `markerLength` characters, or the dialog's own.
template <class Select, class Main>
int RunInstaller(int argc, char **argv, const QString &program, const QString &registryKey, int markerLength)
{
    // The recorder's address is an outside text: no word of the command line may become a Qt option.
    platform::ProgramArguments arguments(argc, argv);
    QApplication app(arguments.qtArgc(), arguments.qtArgv());
    QApplication::setApplicationName(program);
    ModRegistry registry(QString(), registryKey);

    typename Select::Environment env;
    env.registry = &registry;
    env.systemLanguageId = StartLanguage::SystemLanguageId();
    env.args = arguments.words();
    env.stdinLine = [] { return platform::StdinLine::read(); };
    const QByteArray marker = QSecretDefaults().Value(QStringLiteral("Installer/%1/NoPasswordMarker").arg(program));
    if (marker.size() == markerLength)
        env.noPasswordMarker = QString::fromLatin1(marker);

    Select select(env);
    std::unique_ptr<Main> main;
    QObject::connect(&select, &Select::Confirmed, &app, [&](const auto &session) {
        typename Main::Environment mainEnv;
        mainEnv.registry = &registry;
        main = std::make_unique<Main>(session, mainEnv);
        main->Form_Load();
        main->show();
    });
    if (!select.Load())
        select.show();
    return app.exec();
}
