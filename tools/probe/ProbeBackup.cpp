/*
 * Runs one backup through a QClientMgr client and reports it as JSON. start() opens the output
 * files and connects; the login then leads to the backup request, for some models by way of the
 * minute table. Frames are counted by channel and written out if a folder was given.
 * Disconnection, a socket error, the deadline and a missing client all lead to end(), which
 * deletes the client, prints the summary and emits finished() with the exit code.
 */
#include "tools/probe/ProbeBackup.h"

#include "client/net/QClientSocket.h"
#include "tools/probe/ProbeLoginJson.h"
#include "tools/probe/ProbeOutput.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <utility>

using ProbeOutput::print;

ProbeBackup::ProbeBackup(const Options& options, QObject* parent)
    : QObject(parent), m_options(options)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        print({{"event", "error"}, {"clientError", QStringLiteral("The backup did not end within %1 s")
                                                         .arg(m_options.timeoutSeconds)}});
        end(1, false);
    });
}

ProbeBackup::~ProbeBackup()
{
    // Needed only when the object goes before the backup has ended, as end() sets m_client to
    // null.
    if (m_client)
        m_manager.DeleteDeviceHandle(m_options.device.wDeviceID, m_client, this);
}

void ProbeBackup::start()
{
    m_client = m_manager.CreateDeviceHandle(m_options.modelType, m_options.device.wDeviceID, this,
                                            QClientMgr::CONNECT_BACKUP);
    if (!m_client) {
        print({{"event", "error"}, {"clientError", QStringLiteral("No client for model type %1").arg(m_options.modelType)}});
        return end(2, false);
    }
    // Bit c of the mask selects channel c, and file names count from 1: mask 5 opens ch01.h264 and
    // ch03.h264. Without a folder no file is opened and frames are only counted.
    for (int c = 0; c < kChannels; ++c) {
        if (!(m_options.videoMask & (1u << c)) || m_options.outDir.isEmpty())
            continue;
        auto file = std::make_unique<QFile>(QDir(m_options.outDir).filePath(
            QStringLiteral("ch%1.h264").arg(c + 1, 2, 10, QLatin1Char('0'))));
        // A file that won't open does not stop the backup. Its pictures are still counted, and the
        // flag later turns exit code 0 into 3.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_fileError = true;
        m_outputs[std::size_t(c)].video = std::move(file);
    }
    // One limit for connection, login and backup together; it is not restarted when data arrives.
    m_deadline.start(m_options.timeoutSeconds * 1000);
    m_manager.ConnectToServerVod(m_options.device.wDeviceID, m_client, &m_options.device, m_options.from,
                                 m_options.to);
}

void ProbeBackup::OnVodLogInInfoEvent(unsigned short wDeviceID, const SYSTEMINFO_HEADER* pSystemInfoHeader)
{
    if (pSystemInfoHeader)
        print(ProbeLoginJson::make(m_options.modelType, wDeviceID, *pSystemInfoHeader));
    // A Focus client backs up only the channels the day's minute table shows recorded, as the backup window
    // asks for that table first.
    const bool needsMinutes = m_options.modelType >= 5 && m_options.modelType <= 7;
    if (!needsMinutes)
        return requestBackup(wDeviceID);
    // The table is asked for a whole day, so the time of day is set to midnight.
    TIMESTRUCT day = m_options.from;
    day.btHour = day.btMinute = day.btSecond = 0;
    m_manager.RequestVodRecHours(wDeviceID, m_client, day);
}

// The table's values are not used here; its arrival is the signal to go on.
void ProbeBackup::OnVodReceiveDataNotifyRecHours(unsigned short wDeviceID, int, int, int)
{
    requestBackup(wDeviceID);
}

void ProbeBackup::requestBackup(unsigned short wDeviceID)
{
    // The notification may come more than once, but the backup is requested only the first time.
    if (std::exchange(m_backupAsked, true))
        return;
    m_manager.RequestVodBackup(wDeviceID, m_client, m_options.from, m_options.to, int(m_options.videoMask),
                               m_options.audio);
}

void ProbeBackup::OnVodSocketErrorEvent(unsigned short, QString strSocketError, QString strClientError)
{
    print({{"event", "error"}, {"socketError", strSocketError}, {"clientError", strClientError}});
    end(1, false);
}

void ProbeBackup::OnVodDisconnectedEvent(unsigned short)
{
    // The disconnection is taken as the regular end of the backup, hence 0 unless a file failed.
    end(m_fileError ? 3 : 0, true);
}

// Both handlers run where the client delivers backup frames (direct connections).
void ProbeBackup::OnVodReceiveDataNotifyVideo(unsigned short wDeviceID)
{
    STREAM_FRAME_HEADER header;
    const char* data = m_manager.ReadVodVideoFrame(wDeviceID, m_client, 0, &header);
    // The channel number comes with the frame and indexes m_outputs, so it is checked first.
    if (!data || header.btChannel >= kChannels)
        return;
    Output& out = m_outputs[header.btChannel];
    if (IsAudioFrameKind(header.dwFrameKind)) {
        // Recorders that fetch a backup second by second put its sound into the video ring.
        sound(header, data);
        return;
    }
    ++out.videoFrames;
    out.track.picture(header);
    if (out.video && out.video->isOpen()) {
        const qint64 length = qint64(header.dwDataSize);
        // The picture starts wDataOffset bytes into the data. A short write, as on a full disk,
        // marks the file as failed.
        if (out.video->write(data + header.wDataOffset, length) != length)
            m_fileError = true;
    }
}

void ProbeBackup::OnVodReceiveDataNotifyAudio(unsigned short wDeviceID)
{
    STREAM_FRAME_HEADER header;
    if (const char* data = m_manager.ReadVodAudioFrame(wDeviceID, m_client, 0, &header))
        sound(header, data);
}

void ProbeBackup::sound(const STREAM_FRAME_HEADER& header, const char* data)
{
    // Frames from the audio handler arrive here with their channel still unchecked.
    if (header.btChannel >= kChannels)
        return;
    Output& out = m_outputs[header.btChannel];
    ++out.audioFrames;
    const QString wave = m_options.outDir.isEmpty()
        ? QString()
        : QDir(m_options.outDir).filePath(QStringLiteral("ch%1.wav").arg(header.btChannel + 1, 2, 10, QLatin1Char('0')));
    if (!out.track.sound(header, data, wave))
        m_fileError = true;
}

void ProbeBackup::end(int exitCode, bool disconnected)
{
    // The first caller decides the exit code; a disconnection or timeout reported after that
    // changes nothing.
    if (m_ended)
        return;
    m_ended = true;
    m_deadline.stop();
    if (m_client) {
        // Deleting the client stops its worker: no handler writes after this.
        m_manager.DeleteDeviceHandle(m_options.device.wDeviceID, m_client, this);
        m_client = nullptr;
    }
    QJsonArray channels;
    for (int c = 0; c < kChannels; ++c) {
        if (!(m_options.videoMask & (1u << c)))
            continue;
        Output& out = m_outputs[std::size_t(c)];
        // Tracks are closed before the exit code is settled, so a failure at this point still
        // counts.
        if (!out.track.close())
            m_fileError = true;
        QJsonObject channel = out.track.json();
        channel.insert("channel", c);
        channel.insert("videoFrames", out.videoFrames.load());
        channel.insert("audioFrames", out.audioFrames.load());
        if (out.video) {
            channel.insert("videoFile", out.video->fileName());
            out.video.reset();
        }
        channels.append(channel);
    }
    print({{"event", "backup"}, {"disconnected", disconnected}, {"channels", channels}});
    // Only a success is turned into 3 by a file error; codes 1 and 2 are passed on as they are.
    emit finished(exitCode == 0 && m_fileError ? 3 : exitCode);
}
