#pragma once

#include "tests/fastrig_common/forms/FormsApp.h"

#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_m4/forms/MainForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The M4 main window loaded with its defaults, with a registry and settings files of its own and the network link
// chosen (no serial port is opened), and the login window and dialogs answered at once.
struct M4Window
{
    QTemporaryDir dir;
    // No box of the window can stop a test: boxes nobody expects are answered (No to questions). Tests that look
    // at the boxes install their own script.
    MessageScript quietBoxes;
    ModRegistry registry {dir.filePath("registry.ini"), QStringLiteral("Software/DOZ_ADIV4/Environments")};
    std::unique_ptr<MainForm> main;

    explicit M4Window(int channels = 4, int video = 0, int languageId = 1033, const QString &link = QStringLiteral("0"))
        : M4Window(session(channels, video, languageId), link)
    {
    }
    M4Window(const M4Session &start, const QString &link, const std::function<void(MainForm::Environment &)> &adjust = {})
    {
        ensureFormsApp();
        MainForm::Environment env = environment();
        if (adjust)
            adjust(env);
        main = std::make_unique<MainForm>(start, env);
        ProgramSettings(QStringLiteral("Fastrig_M4"), programIni()).SetValue("Communication", "Value", link);
        main->Form_Load();
    }
    static M4Session session(int channels, int video, int languageId)
    {
        M4Session s;
        s.channels = channels;
        s.videoType = video;
        s.languageId = languageId;
        s.languageLoaded = true;
        return s;
    }
    QString programIni() const { return dir.filePath("program.ini"); }
    MainForm::Environment environment()
    {
        MainForm::Environment env;
        env.registry = &registry;
        env.programIni = programIni();
        env.secretsIni = dir.filePath("secrets.ini");
        env.quit = [] {};
        env.runDialog = [](QDialog &) { return false; };
        env.runLogin = [](LoginForm &) { return false; };
        return env;
    }
    QComboBox *combo(const char *name) const { return main->Control<QComboBox>(QLatin1String(name)); }
    QString label(const char *name) const { return main->Control<QLabel>(QLatin1String(name))->text(); }
    QStringList items(const char *name) const
    {
        QStringList out;
        QComboBox *c = combo(name);
        for (int i = 0; i < c->count(); ++i)
            out.append(c->itemText(i));
        return out;
    }
};
