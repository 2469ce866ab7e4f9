// Fastrig_M4: reads and writes the settings of an M4 recorder over a serial line or HTTP.
#include "client/net/QSecretDefaults.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_common/forms/StartLanguage.h"
#include "fastrig_m4/forms/MainForm.h"
#include "fastrig_m4/forms/SelectModel.h"
#include "platform/StdinLine.h"

#include <QApplication>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fastrig_M4"));
    ModRegistry registry(QString(), QStringLiteral("Software/DOZ_ADIV4/Environments"));

    SelectModel::Environment env;
    env.registry = &registry;
    env.systemLanguageId = StartLanguage::SystemLanguageId();
    env.args = QApplication::arguments().mid(1);
    env.stdinLine = [] { return platform::StdinLine::read(); };
    const QByteArray marker = QSecretDefaults().Value(QStringLiteral("Installer/Fastrig_M4/NoPasswordMarker"));
    if (marker.size() == 6)
        env.noPasswordMarker = QString::fromLatin1(marker);

    SelectModel select(env);
    std::unique_ptr<MainForm> main;
    QObject::connect(&select, &SelectModel::Confirmed, &app, [&](const M4Session &session) {
        MainForm::Environment mainEnv;
        mainEnv.registry = &registry;
        main = std::make_unique<MainForm>(session, mainEnv);
        main->Form_Load();
        main->show();
    });
    if (!select.Load())
        select.show();
    return app.exec();
}
