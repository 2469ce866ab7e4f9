#pragma once

#include "tools/recsim/CameraBank.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <memory>

class RecSimServer;

// The simulator's command line: the common options, one set per family, and the start of the
// chosen family's recorder from them.
class RecSimCommandLine
{
public:
    RecSimCommandLine();
    ~RecSimCommandLine();

    // Parses the arguments (help and errors end the program as QCommandLineParser does).
    void process(const QCoreApplication& app);
    bool verbose() const;
    // --write-backup: the program writes a backup and exits instead of serving.
    bool wantsBackup() const;
    QStringList writeBackup(QString* error);
    // Builds and starts the recorder; null with the reason in error.
    std::unique_ptr<RecSimServer> start(QString* error);
    // The line a started recorder prints (tests wait for "listening on").
    QString banner() const { return m_banner; }

private:
    struct Common;
    bool readCommon(Common* common, QString* error);
    std::unique_ptr<RecSimServer> startPrtc(const Common& common, QString* error);
    std::unique_ptr<RecSimServer> startBrenik(const Common& common, QString* error);
    std::unique_ptr<RecSimServer> startFocus(const Common& common, QString* error);
    std::unique_ptr<RecSimServer> startAddressBook(const Common& common, QString* error);
    std::unique_ptr<RecSimServer> startVision(const Common& common, QString* error);
    std::unique_ptr<RecSimServer> startPellam(const Common& common, QString* error);

    QCommandLineParser m_parser;
    QString m_banner;
};
