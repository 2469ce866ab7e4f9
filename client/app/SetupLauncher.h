#pragma once

#include "client/app/SetupCommand.h"

#include <QObject>
#include <QString>

class QProcess;

// Starts the recorder families' setup programs found below one setup folder ("<program folder>/Setup/" or the
// folder TESSAR_SETUP_DIR names), each with an argument list and never through a shell, and hands it its secret
// line on standard input. Every program it started and that still runs is ended with the launcher.
class SetupLauncher : public QObject
{
    Q_OBJECT

public:
    enum class Result { Started, NotInstalled };

    explicit SetupLauncher(QString setupFolder, QObject *parent = nullptr);
    ~SetupLauncher() override;

    // The folder of a program folder: TESSAR_SETUP_DIR when set, else "<programFolder>Setup/".
    static QString DefaultFolder(const QString &programFolder);
    QString Folder() const { return m_folder; }
    QString ProgramPath(const SetupCommand &command) const;

    // NotInstalled, starting nothing, when the program is missing or not executable. A start that fails later
    // is reported by startFailed; nothing here waits for the program.
    Result Launch(const SetupCommand &command);
    int RunningCount() const;
    // Ends every program still running: each is asked to end (SIGTERM) and killed when it still runs after
    // about three seconds. The wait goes on handling events other than input.
    void EndAll();

signals:
    void startFailed(const QString &program);

private:
    QString m_folder;
};
