#pragma once

#include "tools/recsim/FastrigSimRecorder.h"

#include <QObject>
#include <QString>

#include <memory>

class QSerialPort;
class QTcpServer;
class QTcpSocket;

// The installers' recorder on its two links: one end of a serial pair (a socat pseudo-terminal) and the form
// posts of "/cgi-bin/webapp.cgi" on 127.0.0.1. It writes every received frame (password masked) to a log file
// and, after every completed write, its image to an image file.
class FastrigSim : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        FastrigSimRecorder::Family family = FastrigSimRecorder::Family::H264;
        int modelCode = 12;
        QByteArray password;
        QByteArray languages = "E";
        FastrigSimRecorder::Faults faults;
        QString serialPath;
        quint16 port = 0;
        QString frameLog;
        QString imageFile;
    };

    explicit FastrigSim(const Options &options);
    ~FastrigSim() override;

    // Opens the serial end and listens for posts; false with the reason.
    bool Start(QString *error);
    quint16 Port() const;

    // The profile named on a command line, "fastrig-h264" or "fastrig-m4"; empty for any other.
    static QString ProfileOf(int argc, char **argv);
    // The simulator's main for these profiles: parses its own options and runs.
    static int Main(int argc, char **argv);

private:
    void onSerial();
    void onConnection();
    void onHttpData(QTcpSocket *socket);
    // The endless-answer fault: a 200 whose body goes on for as long as the client takes it.
    void answerEndlessly(QTcpSocket *socket);
    // The clock request of the installers' date and time dialog: a GET with MODE=5&OP=19; "OK" when it is whole
    // and carries the recorder's password.
    QByteArray clockAnswer(const QByteArray &target);
    void logLine(const QString &line);
    QList<QByteArray> receive(const QByteArray &frame, const QString &how);

    Options m_options;
    FastrigSimRecorder m_recorder;
    std::unique_ptr<QSerialPort> m_serial;
    QTcpServer *m_server = nullptr;
    QByteArray m_serialText;
    QByteArray m_between; // bytes between two frames: the line feed before a frame, a trailing byte after one
    bool m_inFrame = false;
    int m_posts = 0;
};
