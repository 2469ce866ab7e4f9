#pragma once

#include "fastrig_common/forms/StartDialog.h"
#include "fastrig_m4/forms/M4Session.h"

#include <functional>

class ModRegistry;

// The start dialog of the M4 installer: model variant, video system and the interface language. Started with a
// command line it confirms itself while loading and is never shown; a command line it refuses is reported, and the
// dialog is then shown as without one.
class SelectModel : public StartDialog
{
    Q_OBJECT
public:
    struct Environment
    {
        ModRegistry *registry = nullptr; // the machine-wide "Language" value
        QString programIni;               // the per-user program settings' file (tests); empty for the user's own
        int systemLanguageId = 0;
        QStringList args;                 // the command line without the program name
        std::function<QString()> stdinLine; // the password line of "--password-stdin"
        QString noPasswordMarker = QStringLiteral("592641");
    };

    explicit SelectModel(const Environment &environment, QWidget *parent = nullptr);

    // The start-up work; true when a command line confirmed the dialog at once.
    bool Load();
    // OK, Enter or the command line: stores the video system and reports the session.
    void Confirm() override;

    const M4Session &Session() const { return m_session; }

    // The language of a start without a command line: the stored name's language (0 for a name none has), or, with
    // nothing stored, the system's, whose name is then stored ("ENGLISH" for a language outside the ten).
    static int StartLanguage(ModRegistry &registry, int systemLanguageId);

signals:
    void Confirmed(const M4Session &session);

private:
    void CheckLanguageLibrary();

    Environment m_env;
    M4Session m_session;
};
