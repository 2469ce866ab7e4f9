/*
 * Gives a test a loaded MainForm whose storage and file dialog it controls. The constructor starts
 * the application, writes the network link setting and then builds and loads the form, which reads
 * that setting.
 */
#pragma once

#include "tests/fastrig_common/forms/FormsApp.h"

#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_h264/forms/MainForm.h"

#include <QTemporaryDir>

#include <memory>

// The H264 main window with its defaults loaded, a registry and settings files of its own, and the file choosers
// answered with `chosen`.
struct Window
{
    QTemporaryDir dir;
    ModRegistry registry {dir.filePath("registry.ini")};
    QString chosen;
    QString lastFilter;
    // Declared last and so destroyed first, while the registry and the directory it uses still
    // exist.
    std::unique_ptr<MainForm> main;

    explicit Window(int model = 12, int video = 0, int languageId = 1033)
    {
        ensureFormsApp();
        H264Session session;
        session.modelCode = model;
        session.videoType = video;
        session.languageId = languageId;
        session.languageLoaded = true;
        MainForm::Environment env;
        env.registry = &registry;
        env.programIni = dir.filePath("program.ini");
        env.secretsIni = dir.filePath("secrets.ini");
        env.quit = [] {};
        // Reads `chosen` when called, so a test can set it after construction.
        env.chooseFile = [this](bool, const QString &, const QString &filter) {
            lastFilter = filter;
            return chosen;
        };
        ProgramSettings(QStringLiteral("Fastrig_H264"), env.programIni).SetValue("Communication", "Value", "0");
        main = std::make_unique<MainForm>(session, env);
        main->Form_Load();
    }
    // English text, whatever language the window was given.
    QString text(int id) const { return FormLanguage::Text(id, 1033); }
};
