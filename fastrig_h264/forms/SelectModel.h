#pragma once

#include "fastrig_common/forms/StartDialog.h"
#include "fastrig_h264/forms/H264CommandLine.h"
#include "fastrig_h264/forms/H264Session.h"

#include <functional>

class ModRegistry;

// The start dialog of the H264 installer: model, video system and language. Started with a command line it
// confirms itself while loading and is never shown; a command line it refuses is reported, and the dialog is shown
// as without one.
class SelectModel : public StartDialog
{
    Q_OBJECT
public:
    struct Environment
    {
        ModRegistry *registry = nullptr;
        int systemLanguageId = 0;
        QStringList args;                    // the command line without the program name
        std::function<QString()> stdinLine;  // the password line of "--password-stdin"
        QString noPasswordMarker = QStringLiteral("64823957");
    };

    explicit SelectModel(const Environment &environment, QWidget *parent = nullptr);

    // The start-up work; true when a command line confirmed the dialog at once.
    bool Load();
    // OK, Enter or the command line: stores the video system and reports the session.
    void Confirm() override;

    const H264Session &Session() const { return m_session; }
    static int ModelCodeAt(int position);

signals:
    void Confirmed(const H264Session &session);

private:
    void LoadLanguage();
    void Combo_Model_Click(int position);

    Environment m_env;
    H264Session m_session;
};
