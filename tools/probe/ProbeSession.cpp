/*
 * Runs one live connection from the creation of the client to the final frame counts. start()
 * connects, the login event asks for media and sets the deadline to the pull time, and the frame
 * handlers count and write until stop() disconnects. finish() then deletes the client, closes the
 * outputs and emits finished() with 0 for a normal end, 1 for connection trouble or 3 for a file
 * error. The frame handlers run on the client's worker thread, so the counters and the file error
 * flag are atomic and the files are released only after the client is gone.
 */
#include "tools/probe/ProbeSession.h"

#include "client/net/TextField.h"

#include "client/media/VideoCodecType.h" // header only: the codec codes
#include "client/net/QClientSocket.h"
#include "tools/probe/ProbeLoginJson.h"
#include "tools/probe/ProbeOutput.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

using ProbeOutput::print;

namespace {

// The longest wait for the disconnection event after stop() has asked for it.
constexpr int kDisconnectGraceMs = 3000;

}

ProbeSession::ProbeSession(const Options& options, QObject* parent)
    : QObject(parent), m_options(options)
{
    // One timer serves twice: first as the login limit, then as the length of the pull.
    m_deadline.setSingleShot(true);
}

// Has work only when the session dies before finish(), which clears m_client. m_outputs is
// destroyed before m_manager, so the client has to go first or its worker could still write into
// the outputs.
ProbeSession::~ProbeSession()
{
    if (m_client)
        m_manager.DeleteDeviceHandle(m_options.device.wDeviceID, m_client, this);
}

void ProbeSession::start()
{
    m_client = m_manager.CreateDeviceHandle(m_options.modelType, m_options.device.wDeviceID, this,
                                            QClientMgr::CONNECT_LIVE);
    if (!m_client) {
        print({{"event", "error"}, {"clientError", QStringLiteral("No client for model type %1").arg(m_options.modelType)}});
        return stop(2);
    }
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        print({{"event", "error"}, {"clientError", QStringLiteral("No login within %1 s").arg(m_options.connectTimeoutSeconds)}});
        stop(1);
    });
    // Armed before either request, so it also limits the wait for a device-type answer.
    m_deadline.start(m_options.connectTimeoutSeconds * 1000);
    if (m_options.deviceTypeOnly) {
        const DEVICEINFO& d = m_options.device;
        // The fields hold UTF-8, as the client's own records do: read once as UTF-8, never as Latin-1, or the client
        // encodes every byte of a non-ASCII name a second time.
        QString password = TextField::Get(d.szPassword, int(sizeof d.szPassword));
        m_manager.RequestDeviceType(d.wDeviceID, m_client, TextField::Get(d.szDeviceName, int(sizeof d.szDeviceName)),
                                    TextField::Get(d.szAddress, int(sizeof d.szAddress)), d.wLivePort,
                                    TextField::Get(d.szUser, int(sizeof d.szUser)), password);
        password.fill(QChar(0));
        return;
    }
    m_manager.ConnectToServerLive(m_options.device.wDeviceID, m_client, &m_options.device);
}

void ProbeSession::OnReceivedDeviceType(unsigned short wDeviceID)
{
    // Ignores an answer that was not asked for or that comes after the end has begun.
    if (!m_options.deviceTypeOnly || m_stopping)
        return;
    print({{"event", "deviceType"}, {"deviceId", wDeviceID},
           {"deviceType", m_manager.GetDeviceType(wDeviceID, m_client)}});
    stop(0);
}

void ProbeSession::OnLiveConnectedEvent(unsigned short) {}

void ProbeSession::OnLiveLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER* pSystemInfoHeader)
{
    // Only the first login counts; a repeat would restart the pull time and ask for the media
    // again.
    if (!pSystemInfoHeader || m_loggedIn)
        return;
    m_loggedIn = true;
    print(ProbeLoginJson::make(m_options.modelType, wDeviceID, *pSystemInfoHeader));
    // Drops the login-timeout handler. Left connected, it would report a missing login when the
    // pull time runs out.
    m_deadline.disconnect();
    connect(&m_deadline, &QTimer::timeout, this, [this] { stop(m_fileError ? 3 : 0); });
    m_deadline.start(m_options.seconds * 1000);
    // A zero mask sends no request; with both at zero the probe just stays logged in for the given
    // seconds.
    if (m_options.audioMask)
        m_manager.RequestLiveAudio(wDeviceID, m_client, int(m_options.audioMask));
    if (m_options.videoMask)
        m_manager.RequestLiveVideo(wDeviceID, m_client, m_options.streamType, int(m_options.videoMask));
}

void ProbeSession::OnLiveSocketErrorEvent(unsigned short, QString strSocketError, QString strClientError)
{
    // Socket errors during the shutdown neither get printed nor change the exit code.
    if (m_stopping)
        return;
    print({{"event", "error"}, {"socketError", strSocketError}, {"clientError", strClientError}});
    stop(1);
}

void ProbeSession::OnLiveDisconnectedEvent(unsigned short)
{
    // Before stop() a disconnection is an error; after it, it is the awaited answer. The flag is
    // set here directly because no connection is left for stop() to close.
    if (!m_stopping) {
        print({{"event", "error"}, {"clientError", QStringLiteral("The device closed the connection")}});
        m_exitCode = 1;
        m_stopping = true;
    }
    finish();
}

void ProbeSession::stop(int exitCode)
{
    // The first reason to stop decides the exit code; later calls are dropped.
    if (m_stopping)
        return;
    m_stopping = true;
    m_exitCode = exitCode;
    m_deadline.stop();
    if (m_client && m_client->IsLiveConnected()) {
        m_manager.DisconnectToServerLive(m_options.device.wDeviceID, m_client);
        QTimer::singleShot(kDisconnectGraceMs, this, &ProbeSession::finish);
    } else {
        // finish() deletes the client, so it is left to the event loop rather than run inside the
        // handler that called stop().
        QTimer::singleShot(0, this, &ProbeSession::finish);
    }
}

void ProbeSession::finish()
{
    // After a stop both the disconnection event and the grace timer can lead here. The cleared
    // client turns the second away, so the summary and finished() are not repeated.
    if (!m_client)
        return;
    // Deleting the client stops its worker thread: after this no handler writes the files.
    m_manager.DeleteDeviceHandle(m_options.device.wDeviceID, m_client, this);
    m_client = nullptr;

    QJsonArray channels;
    for (int c = 0; c < kChannels; ++c) {
        ChannelOutput& out = m_outputs[std::size_t(c)];
        // Reports a channel if either mask names it: video 0x1 with audio 0x4 gives channels 0 and
        // 2, even when no frame came.
        if (!((m_options.videoMask | m_options.audioMask) & (1u << c)))
            continue;
        // The WAVE header gets its final length here, early enough for a failure to reach the exit
        // code below.
        if (!out.track.close())
            m_fileError = true;
        QJsonObject channel = out.track.json();
        channel.insert("channel", c);
        channel.insert("videoFrames", out.videoFrames.load());
        channel.insert("videoBytes", out.videoBytes.load());
        channel.insert("audioFrames", out.audioFrames.load());
        if (out.video)
            channel.insert("videoFile", out.video->fileName());
        if (out.audio)
            channel.insert("audioFile", out.audio->fileName());
        channels.append(channel);
        out.video.reset();
        out.audio.reset();
    }
    if (m_loggedIn)
        print({{"event", "frames"}, {"seconds", m_options.seconds}, {"channels", channels}});
    // A file error replaces only success; a connection error keeps its 1.
    if (m_fileError && m_exitCode == 0)
        m_exitCode = 3;
    emit finished(m_exitCode);
}

QString ProbeSession::extension(bool audio, int codec)
{
    if (audio)
        return QStringLiteral("ulaw");
    // Any codec other than the two named ones gets the h264 ending.
    switch (codec) {
    case VIDEO_CODEC_MPEG4: return QStringLiteral("m4v");
    case VIDEO_CODEC_MJPEG: return QStringLiteral("mjpeg");
    default: return QStringLiteral("h264");
    }
}

QString ProbeSession::wavePath(int channel) const
{
    if (m_options.outDir.isEmpty())
        return {};
    // Numbers start at one and have two digits: channel 0 becomes ch01.wav.
    return QDir(m_options.outDir).filePath(QStringLiteral("ch%1.wav").arg(channel + 1, 2, 10, QLatin1Char('0')));
}

// Opens the file on the first frame of its kind, so a later change of codec goes on in the same
// file. The file stays owned by m_outputs; the caller gets null when there is nothing to write to.
QFile* ProbeSession::output(int channel, bool audio, int codec)
{
    if (m_options.outDir.isEmpty())
        return nullptr;
    ChannelOutput& out = m_outputs[std::size_t(channel)];
    std::unique_ptr<QFile>& file = audio ? out.audio : out.video;
    // A failed open leaves a closed QFile in place, so it is not tried again for each frame.
    if (!file) {
        const QString name = QStringLiteral("ch%1.%2").arg(channel + 1, 2, 10, QLatin1Char('0')).arg(extension(audio, codec));
        file = std::make_unique<QFile>(QDir(m_options.outDir).filePath(name));
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_fileError = true;
    }
    return file->isOpen() ? file.get() : nullptr;
}

// The two frame handlers run on the client's worker thread (direct connection), as in the main
// window; the frame data is used in place, inside the client's ring.
void ProbeSession::OnLiveReceiveDataNotifyVideo(unsigned short wDeviceID)
{
    STREAM_FRAME_HEADER header;
    const char* data = m_manager.ReadLiveVideoFrame(wDeviceID, m_client, 0, &header);
    // The channel comes from the stream and must be checked before it indexes m_outputs.
    if (!data || header.btChannel >= kChannels)
        return;
    ChannelOutput& out = m_outputs[header.btChannel];
    ++out.videoFrames;
    out.videoBytes += header.dwDataSize;
    // Counts and times are kept without an output folder too; only the writing below depends on
    // it.
    out.track.picture(header);
    if (QFile* file = output(header.btChannel, false, header.btVideoCodec)) {
        const qint64 length = qint64(header.dwDataSize);
        if (file->write(data + header.wDataOffset, length) != length)
            m_fileError = true;
    }
}

void ProbeSession::OnLiveReceiveDataNotifyAudio(unsigned short wDeviceID)
{
    STREAM_FRAME_HEADER header;
    const char* data = m_manager.ReadLiveAudioFrame(wDeviceID, m_client, 0, &header);
    if (!data || header.btChannel >= kChannels)
        return;
    ++m_outputs[header.btChannel].audioFrames;
    // The path matters only for the channel's first sound frame. An empty one still decodes and
    // counts but creates no WAVE file.
    if (!m_outputs[header.btChannel].track.sound(header, data, wavePath(header.btChannel)))
        m_fileError = true;
    // Besides the decoded sound, the blocks are stored as they came: 3 blocks of 160 bytes add
    // 480.
    if (QFile* file = output(header.btChannel, true)) {
        const qint64 length = qint64(header.wBlockCount) * header.wBlockSize;
        if (file->write(data + header.wDataOffset, length) != length)
            m_fileError = true;
    }
}

// Shared end of the four status handlers below, silent unless events were asked for. The widened
// mask keeps channel 31 from printing as a negative number.
void ProbeSession::printEvent(const char* kind, unsigned short id, quint32 mask)
{
    if (m_options.events)
        print({{"event", QString::fromLatin1(kind)}, {"device", id}, {"mask", qint64(mask)}});
}

void ProbeSession::OnEventMotionStatusEvent(unsigned short id, MOTION_STATUS_HEADER h)
{
    printEvent("motion", id, h.dwChannelMask);
}

void ProbeSession::OnEventSensorStatusEvent(unsigned short id, SENSOR_STATUS_HEADER h)
{
    printEvent("sensor", id, h.dwChannelMask);
}

void ProbeSession::OnEventVideolossStatusEvent(unsigned short id, VIDEOLOSS_STATUS_HEADER h)
{
    printEvent("videoLoss", id, h.dwChannelMask);
}

void ProbeSession::OnEventAlarmStatusEvent(unsigned short id, ALARM_STATUS_HEADER h)
{
    printEvent("alarm", id, h.dwChannelMask);
}
