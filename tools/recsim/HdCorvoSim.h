#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <map>
#include <memory>

class VideoEncoder;

// The recorder HDCorvo talks to: one TCP port on 127.0.0.1 speaking the tool's link protocol
// (hdcorvo/net/PROTOCOL.md), written from that description alone. It logs in with a challenge,
// answers the device questions, sends one real H.264 key frame per present camera and serves a
// configuration text; faults make it lie in the ways a broken recorder might.
class HdCorvoSim : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        quint16 port = 0;
        QByteArray user = "admin";
        QByteArray password = "admin";
        int channels = 4;
        int dvrType = 20;
        int width = 720;
        int height = 480;
        bool refuseLogin = false;
        QStringList cameraNames; // as the recorder names its cameras (empty: "CAM 1" ...)
        QString configFile;
        int configLength = 0;  // pads the served text to this many bytes (0: as it is)
        int uploadResult = 0;  // answer to an upload: 0, -1 (refused) or -2 (duplicate)
        int applyResult = 0;   // answer to an apply
        QString uploadFile;    // where each received upload is written
        QString ntpLog;        // where each NTP server asked for is appended
        bool repack = false;   // wants a repacked firmware package
        int upgradeResult = 0; // result once a package is whole
        bool upgradeStall = false; // never finishes a package (for cancel)
        QString upgradeLog;    // the SHA-256 of each whole package is appended here
        // count127, unterminated, disks20, bad-channel, oversize-frame, silence, hold-config
        QSet<QString> faults;
    };

    explicit HdCorvoSim(const Options &options);
    ~HdCorvoSim() override;

    bool Start(QString *error);
    quint16 Port() const { return m_server.serverPort(); }

    static bool IsProfile(int argc, char **argv);
    static int Main(int argc, char **argv);

    // The key frame sent for a channel (made once per channel with libavcodec).
    QByteArray keyFrame(int channel);
    QByteArray configText() const;
    const Options &options() const { return m_options; }

private:
    Options m_options;
    QTcpServer m_server;
    std::map<int, QByteArray> m_keyFrames;
};
