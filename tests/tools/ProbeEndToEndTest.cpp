// The probe against the recorder simulator: what the client pulls out of its rings must be exactly
// what the recorder sent, as ffmpeg decodes it, and the sound must be the simulator's tone.
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/Tone.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <numbers>

namespace {

struct ToolRun {
    int exitCode = -1;
    QList<QJsonObject> lines;
    QByteArray out;
};

ToolRun run(const QString& program, const QStringList& args, const QByteArray& input = {}, int timeoutMs = 60000)
{
    QProcess process;
    process.start(program, args);
    ToolRun result;
    if (!process.waitForStarted(60000))
        return result;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    for (const QByteArray& line : result.out.split('\n')) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        if (doc.isObject())
            result.lines.append(doc.object());
    }
    return result;
}

QJsonObject eventOf(const ToolRun& r, const QString& kind)
{
    for (const QJsonObject& o : r.lines)
        if (o.value("event").toString() == kind)
            return o;
    return {};
}

// One md5 per decoded picture, in order.
QStringList frameMd5(const QString& file, int maxFrames = 0)
{
    QStringList args {"-v", "error", "-f", "h264", "-i", file};
    if (maxFrames > 0)
        args << "-frames:v" << QString::number(maxFrames);
    const ToolRun r = run("ffmpeg", args + QStringList {"-f", "framemd5", "-"});
    QStringList sums;
    for (const QByteArray& line : r.out.split('\n'))
        if (!line.startsWith('#') && !line.trimmed().isEmpty())
            sums << QString::fromLatin1(line.split(',').last().trimmed());
    return sums;
}

// One md5 per access unit as ffprobe's H.264 parser splits the stream.
QStringList packetMd5(const QString& file)
{
    const ToolRun r = run("ffprobe", {"-v", "error", "-f", "h264", "-show_packets", "-show_data_hash", "md5",
                                      "-show_entries", "packet=data_hash", "-of", "csv=p=0", file});
    QStringList sums;
    for (const QByteArray& line : r.out.split('\n'))
        if (!line.trimmed().isEmpty())
            sums << QString::fromLatin1(line.trimmed());
    return sums;
}

// True when every element of part occurs in whole, in the same order.
bool isSubsequence(const QStringList& part, const QStringList& whole)
{
    qsizetype at = 0;
    for (const QString& item : part) {
        at = whole.indexOf(item, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

QString probePath()
{
    return RecSimProcess::binaryDir() + "/tools/probe/probe";
}

// The pulled file of a channel holds `frames` 704x480 H.264 pictures, each one the recorder sent, byte for byte and
// in order. A live reader may skip ahead to the newest frame when it falls behind (a loaded machine); without such
// a skip the pulled stream is a prefix of the sent one and decodes to the same pictures.
void expectPulledVideoWasSent(const QString& pulled, const QString& sent, int frames)
{
    const ToolRun info = run("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                     "stream=codec_name,width,height,nb_read_frames", "-of", "json", pulled});
    const QJsonObject stream = QJsonDocument::fromJson(info.out).object().value("streams").toArray().at(0).toObject();
    EXPECT_EQ(stream.value("codec_name").toString(), QStringLiteral("h264"));
    EXPECT_EQ(stream.value("width").toInt(), 704);
    EXPECT_EQ(stream.value("height").toInt(), 480);
    const int decoded = stream.value("nb_read_frames").toString().toInt();

    const QStringList pulledPackets = packetMd5(pulled);
    const QStringList sentPackets = packetMd5(sent);
    ASSERT_EQ(pulledPackets.size(), frames);
    EXPECT_TRUE(isSubsequence(pulledPackets, sentPackets)) << "a pulled frame was not sent";
    // After a skip the pictures that referred to the skipped ones cannot be decoded: only without one must every
    // pulled picture decode.
    EXPECT_LE(decoded, frames);
    EXPECT_GE(decoded, 1);
    if (pulledPackets == sentPackets.mid(0, pulledPackets.size())) {
        EXPECT_EQ(decoded, frames);
        const QStringList pulledSums = frameMd5(pulled);
        EXPECT_EQ(pulledSums, frameMd5(sent).mid(0, pulledSums.size())) << "pictures differ from what was sent";
    }
}

// The four channels the probe pulled, each checked against what the recorder sent (dump files s1-chNN.h264).
QJsonArray expectFourChannelsPulledAsSent(const ToolRun& probe, const QString& simDir)
{
    const QJsonArray channels = eventOf(probe, "frames").value("channels").toArray();
    EXPECT_EQ(channels.size(), 4);
    for (int c = 0; c < channels.size(); ++c) {
        SCOPED_TRACE(c);
        const QJsonObject channel = channels.at(c).toObject();
        const int frames = channel.value("videoFrames").toInt();
        EXPECT_GE(frames, 10) << "3 s at 15 pictures per second, even on a loaded machine";
        const QString sent = QDir(simDir).filePath(QStringLiteral("s1-ch%1.h264").arg(c + 1, 2, 10, QChar('0')));
        expectPulledVideoWasSent(channel.value("videoFile").toString(), sent, frames);
    }
    return channels;
}

// A Focus backup through the probe: the cameras' pictures and sound from start for the given seconds (local wall
// times, as the recorder keeps them); the probe gives it `limit` seconds.
ToolRun focusBackup(quint16 port, const QString& cameras, const QDateTime& start, int seconds, int limit,
                    const QString& out)
{
    return run(probePath(), {"--model", "5", "--port", QString::number(port), "--channels", cameras, "--audio",
                             cameras, "--seconds", QString::number(limit), "--out", out, "--backup",
                             start.toString(Qt::ISODate), start.addSecs(seconds - 1).toString(Qt::ISODate)},
               "secret1\n", (limit + 60) * 1000);
}

// A Focus backup channel holds every sound block the recorder sent for the range: one every blockMs from the range's
// start (and from the start of each recorded file in it, which the range's start and end lie on whole seconds of),
// the last ones, which trail the last picture, included.
void expectFocusSoundOfTheRange(const QJsonObject& channel, int rangeMs, int blockMs)
{
    EXPECT_EQ(channel.value("audioFrames").toInt(), rangeMs / blockMs) << "sound to the end of the range";
}

QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

TEST(ProbeEndToEnd, PulledVideoAndAudioEqualWhatTheRecorderSent)
{
    QTemporaryDir simDir, probeDir;
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--channels", "4", "--fps", "15", "--dump-dir", simDir.path()}, "secret1"));
    const ToolRun probe = run(probePath(), {"--model", "8", "--port", QString::number(sim.port()), "--user", "admin",
                                        "--channels", "0xF", "--audio", "0x4", "--seconds", "3", "--out", probeDir.path()},
                          "secret1\n");
    ASSERT_EQ(probe.exitCode, 0) << probe.out.toStdString();

    const QJsonObject login = eventOf(probe, "login");
    EXPECT_EQ(login.value("cameras").toInt(), 4);
    EXPECT_EQ(login.value("firmware").toString(), QStringLiteral("1.0.0.4"));
    EXPECT_EQ(login.value("titles").toArray().at(2).toString(), QStringLiteral("CAM 03"));
    EXPECT_EQ(login.value("rights").toArray().size(), 5);

    const QJsonArray channels = expectFourChannelsPulledAsSent(probe, simDir.path());
    ASSERT_EQ(channels.size(), 4);

    // Audio of channel 3: the bytes the recorder sent, and, decoded by ffmpeg, a 1 kHz tone.
    const QJsonObject third = channels.at(2).toObject();
    EXPECT_GE(third.value("audioFrames").toInt(), 10);
    const QByteArray pulledBytes = readFile(third.value("audioFile").toString());
    ASSERT_GE(pulledBytes.size(), 3200);
    EXPECT_TRUE(readFile(QDir(simDir.path()).filePath("s1-ch03.ulaw")).startsWith(pulledBytes));
    const ToolRun pcm = run("ffmpeg", {"-v", "error", "-f", "mulaw", "-ar", "8000", "-ac", "1", "-i",
                                   third.value("audioFile").toString(), "-f", "s16le", "-"});
    ASSERT_EQ(pcm.out.size(), 2 * pulledBytes.size());
    const auto* samples = reinterpret_cast<const qint16*>(pcm.out.constData());
    const qsizetype count = pcm.out.size() / 2;
    double error = 0;
    for (qsizetype n = 0; n < count; ++n) {
        const double expected = 8000.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * double(n) / 8000.0);
        error = std::max(error, std::abs(samples[n] - expected));
    }
    EXPECT_LT(error, 300.0) << "not the 1 kHz tone (µ-law steps near the peak are 256)";
}

TEST(ProbeEndToEnd, WrongPasswordIsReportedAsJsonAndExitCode)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--channels", "1"}, "secret1"));
    const ToolRun probe = run(probePath(), {"--port", QString::number(sim.port()), "--seconds", "1"}, "nope\n");
    EXPECT_EQ(probe.exitCode, 1);
    const QJsonObject error = eventOf(probe, "error");
    EXPECT_EQ(error.value("clientError").toString(), QStringLiteral("Password miss"));
    EXPECT_TRUE(eventOf(probe, "login").isEmpty());
}

// A Brenik recorder sending its H.264 word-reversed and cut into fragments: the client puts both right, so the
// pulled frames are still the recorder's own; its 16-bit sound comes through byte for byte.
TEST(ProbeEndToEnd, BrenikWordSwappedFragmentsAndSound)
{
    QTemporaryDir simDir, probeDir;
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "brenik", "--channels", "4", "--fps", "15", "--word-swap", "--fragment", "1500",
                           "--audio-channels", "4", "--model-code", "8", "--dump-dir", simDir.path()}, "secret1"));
    const ToolRun probe = run(probePath(), {"--model", "2", "--port", QString::number(sim.port()), "--user", "ADMIN",
                                        "--channels", "0xF", "--audio", "0x4", "--seconds", "3", "--out", probeDir.path()},
                          "secret1\n");
    ASSERT_EQ(probe.exitCode, 0) << probe.out.toStdString();

    const QJsonObject login = eventOf(probe, "login");
    EXPECT_EQ(login.value("cameras").toInt(), 4);
    EXPECT_EQ(login.value("titles").toArray().at(2).toString(), QStringLiteral("CAM 03"));

    const QJsonArray channels = expectFourChannelsPulledAsSent(probe, simDir.path());
    ASSERT_EQ(channels.size(), 4);

    // Model code 8 sends 16-bit samples, gathered four frames to a block.
    const QJsonObject third = channels.at(2).toObject();
    EXPECT_GE(third.value("audioFrames").toInt(), 2);
    const QByteArray pulledBytes = readFile(third.value("audioFile").toString());
    ASSERT_GE(pulledBytes.size(), 4096);
    EXPECT_TRUE(readFile(QDir(simDir.path()).filePath("s1-ch03.s16le")).startsWith(pulledBytes));
}

// A Focus recorder whose bytes arrive in small writes: the pulled video decodes to the pictures the recorder sent
// and the IMA ADPCM sound, gathered into groups, is the recorder's byte for byte.
TEST(ProbeEndToEnd, FocusVideoAndGroupedSound)
{
    QTemporaryDir simDir, probeDir;
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "focus", "--channels", "4", "--fps", "15", "--split", "1000",
                           "--audio-channels", "4", "--dump-dir", simDir.path()}, "secret1"));
    const ToolRun probe = run(probePath(), {"--model", "5", "--port", QString::number(sim.port()), "--user", "admin",
                                        "--channels", "0xF", "--audio", "0x4", "--seconds", "3", "--out", probeDir.path()},
                          "secret1\n");
    ASSERT_EQ(probe.exitCode, 0) << probe.out.toStdString();
    EXPECT_EQ(eventOf(probe, "login").value("cameras").toInt(), 4);

    const QJsonArray channels = expectFourChannelsPulledAsSent(probe, simDir.path());
    ASSERT_EQ(channels.size(), 4);

    const QJsonObject third = channels.at(2).toObject();
    EXPECT_GE(third.value("audioFrames").toInt(), 2);
    const QByteArray pulledBytes = readFile(third.value("audioFile").toString());
    ASSERT_GE(pulledBytes.size(), 5 * 168);
    EXPECT_TRUE(readFile(QDir(simDir.path()).filePath("s1-ch03.ima")).startsWith(pulledBytes));
}

// A backup of ten recorded seconds at 10 pictures per second, the range ending with its last whole second as every
// family's does (hh:mm:00 to hh:mm:09): each channel's file holds the first 100 pictures the recorder sent for it,
// decoded alike, and the backup ends by the client's own disconnection.
TEST(ProbeEndToEnd, BackupOfARangeHoldsTheRecordersFramesOfThatRange)
{
    QTemporaryDir simDir, probeDir;
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--channels", "4", "--fps", "10", "--size", "176x144", "--recorded-hours", "1",
                           "--dump-dir", simDir.path()},
                          "secret1"));
    const QDateTime from = QDateTime::currentDateTimeUtc().addSecs(-1800);
    const QDateTime start(from.date(), QTime(from.time().hour(), from.time().minute()), QTimeZone::utc());
    const ToolRun probe = run(probePath(), {"--port", QString::number(sim.port()), "--channels", "0xF", "--seconds",
                                            "60", "--out", probeDir.path(), "--backup",
                                            start.toString(Qt::ISODate).chopped(1),
                                            start.addSecs(9).toString(Qt::ISODate).chopped(1)},
                              "secret1\n");
    ASSERT_EQ(probe.exitCode, 0) << probe.out.toStdString();
    const QJsonObject backup = eventOf(probe, "backup");
    EXPECT_TRUE(backup.value("disconnected").toBool());
    const QJsonArray channels = backup.value("channels").toArray();
    ASSERT_EQ(channels.size(), 4);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const QJsonObject channel = channels.at(c).toObject();
        EXPECT_EQ(channel.value("videoFrames").toInt(), 100);
        const QStringList got = frameMd5(channel.value("videoFile").toString());
        ASSERT_EQ(got.size(), 100);
        const QString sent = QDir(simDir.path()).filePath(QStringLiteral("s1-ch%1.play.h264").arg(c + 1, 2, 10, QChar('0')));
        EXPECT_EQ(got, frameMd5(sent, 100));
    }
}

// A Velmar backup read one frame per notification, as the backup page reads, over many laps of the audio ring:
// forty minutes of one camera at 10 pictures a second hold 24,000 sound blocks of 800 bytes, about 160 to a lap. A
// reader that fell one block behind per lap lost every block from about the 23,100th on. Every picture of the
// range arrives, and every sound block of the range, and no more than the recorder sent (it goes on sending until
// the client closes).
TEST(ProbeEndToEnd, VelmarBackupKeepsEverySoundBlockOverManyRingLaps)
{
    constexpr int kSeconds = 2400;
    constexpr int kFps = 10;
    QTemporaryDir simDir, probeDir;
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--channels", "1", "--fps", QString::number(kFps), "--size", "176x144", "--bitrate", "100",
                           "--recorded-hours", "4", "--dump-dir", simDir.path()},
                          "secret1"));
    const QDateTime from = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
    const QDateTime start(from.date(), QTime(from.time().hour(), from.time().minute()), QTimeZone::utc());
    const ToolRun probe = run(probePath(), {"--port", QString::number(sim.port()), "--channels", "0x1", "--audio",
                                            "0x1", "--seconds", "600", "--out", probeDir.path(), "--backup",
                                            start.toString(Qt::ISODate).chopped(1),
                                            start.addSecs(kSeconds - 1).toString(Qt::ISODate).chopped(1)},
                              "secret1\n", 600000);
    ASSERT_EQ(probe.exitCode, 0) << probe.out.toStdString();
    const QJsonObject backup = eventOf(probe, "backup");
    EXPECT_TRUE(backup.value("disconnected").toBool());
    const QJsonObject channel = backup.value("channels").toArray().at(0).toObject();
    EXPECT_EQ(channel.value("videoFrames").toInt(), kSeconds * kFps);
    const qint64 sentBlocks = QFileInfo(QDir(simDir.path()).filePath("s1-ch01.play.ulaw")).size() / (8000 / kFps);
    EXPECT_GE(channel.value("audioFrames").toInt(), kSeconds * kFps);
    EXPECT_LE(channel.value("audioFrames").toInt(), sentBlocks);
}

// Pellam: the client puts parameter sets in front of every key frame, so the pulled access units differ from the
// sent ones at key frames; the decoded pictures must still be the recorder's, in order.
TEST(ProbeEndToEnd, PellamLiveDeviceTypeAndBackup)
{
    QTemporaryDir simDir, probeDir, backupDir;
    RecSimProcess sim;
    // Travels percent-encoded from its UTF-8 bytes, once, in every URL; the device-type probe too.
    const QString password = QStringLiteral("p&ss #1 \u00e9\u65e5");
    ASSERT_TRUE(sim.start({"--profile", "pellam", "--channels", "4", "--fps", "10", "--recorded-hours", "1",
                           "--device-type", "14", "--dump-dir", simDir.path()},
                          password));
    const QString port = QString::number(sim.port());
    // The live pull comes first: its connection is the recorder's first (dump files s1-chNN.h264).

    const ToolRun live = run(probePath(), {"--model", "4", "--port", port, "--user", "ADMIN", "--channels", "0xF",
                                           "--seconds", "3", "--out", probeDir.path()},
                             password.toUtf8() + "\n");
    ASSERT_EQ(live.exitCode, 0) << live.out.toStdString();
    EXPECT_EQ(eventOf(live, "login").value("cameras").toInt(), 4);
    const QJsonArray channels = eventOf(live, "frames").value("channels").toArray();
    ASSERT_EQ(channels.size(), 4);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const QJsonObject channel = channels.at(c).toObject();
        const int frames = channel.value("videoFrames").toInt();
        EXPECT_GE(frames, 10);
        const QStringList pulled = frameMd5(channel.value("videoFile").toString());
        EXPECT_EQ(pulled.size(), frames);
        const QString sent = QDir(simDir.path()).filePath(QStringLiteral("s1-ch%1.h264").arg(c + 1, 2, 10, QChar('0')));
        EXPECT_TRUE(isSubsequence(pulled, frameMd5(sent))) << "a pulled picture was not sent";
    }

    const ToolRun type = run(probePath(), {"--model", "4", "--port", port, "--user", "ADMIN", "--device-type"},
                             password.toUtf8() + "\n");
    ASSERT_EQ(type.exitCode, 0) << type.out.toStdString();
    EXPECT_EQ(eventOf(type, "deviceType").value("deviceType").toInt(), 14);
    EXPECT_EQ(type.out.count("\"event\":\"deviceType\""), 1) << "one report per probe";

    const QDateTime from = QDateTime::currentDateTimeUtc().addSecs(-1800);
    const QDateTime start(from.date(), QTime(from.time().hour(), from.time().minute()), QTimeZone::utc());
    const ToolRun backup = run(probePath(), {"--model", "4", "--port", port, "--user", "ADMIN", "--channels", "0x5",
                                             "--seconds", "60", "--out", backupDir.path(), "--backup",
                                             start.toString(Qt::ISODate).chopped(1),
                                             start.addSecs(9).toString(Qt::ISODate).chopped(1)},
                               password.toUtf8() + "\n");
    ASSERT_EQ(backup.exitCode, 0) << backup.out.toStdString();
    const QJsonObject done = eventOf(backup, "backup");
    EXPECT_TRUE(done.value("disconnected").toBool());
    const QJsonArray backedUp = done.value("channels").toArray();
    ASSERT_EQ(backedUp.size(), 2);
    for (const QJsonValue& v : backedUp) {
        const QJsonObject channel = v.toObject();
        SCOPED_TRACE(channel.value("channel").toInt());
        // hh:mm:00 to hh:mm:09 with its last second, as every family's range ends: the recorder sends each
        // channel's 10 recorded seconds at 10 pictures per second; all of them decode.
        EXPECT_EQ(channel.value("videoFrames").toInt(), 100);
        EXPECT_EQ(frameMd5(channel.value("videoFile").toString()).size(), 100);
    }
}

// Focus (ModelType 5): a backup of twenty recorded seconds that crosses from one recorded file into the next, with
// its sound, of two cameras and of one (whose ring drains at the end of each file). The recorder's times are local
// times; the range ends with its last whole second (hh:mm:50 to hh:mm+1:09); each channel's file holds the 200
// pictures the recorder sent from the start of the range, decoded alike.
TEST(ProbeEndToEnd, FocusBackupAcrossAFileBoundary)
{
    for (const QString& cameras : {QStringLiteral("0x5"), QStringLiteral("0x1")}) {
        SCOPED_TRACE(cameras.toStdString());
        QTemporaryDir simDir, probeDir;
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "focus", "--channels", "4", "--fps", "10", "--size", "176x144",
                               "--recorded-hours", "1", "--file-minutes", "1", "--audio-channels", "4", "--dump-dir",
                               simDir.path()},
                              "secret1"));
        const QDateTime half = QDateTime::currentDateTime().addSecs(-1800);
        const QDateTime start(half.date(), QTime(half.time().hour(), half.time().minute(), 50));
        const ToolRun probe = focusBackup(sim.port(), cameras, start, 20, 60, probeDir.path());
        ASSERT_EQ(probe.exitCode, 0) << probe.out.toStdString();
        const QJsonObject backup = eventOf(probe, "backup");
        EXPECT_TRUE(backup.value("disconnected").toBool()) << "the client ends the backup itself";
        const QJsonArray channels = backup.value("channels").toArray();
        ASSERT_EQ(channels.size(), cameras == "0x5" ? 2 : 1);
        for (const QJsonValue& v : channels) {
            const QJsonObject channel = v.toObject();
            const int c = channel.value("channel").toInt();
            SCOPED_TRACE(c);
            EXPECT_EQ(channel.value("videoFrames").toInt(), 200);
            expectFocusSoundOfTheRange(channel, 20000, 40);
            const QStringList got = frameMd5(channel.value("videoFile").toString());
            ASSERT_EQ(got.size(), 200);
            const QString sent =
                QDir(simDir.path()).filePath(QStringLiteral("s1-ch%1.playback.h264").arg(c + 1, 2, 10, QChar('0')));
            EXPECT_EQ(got, frameMd5(sent, 200));
        }
    }
}

// Focus: a minute inside a long recorded file keeps its sound to the range's end, on one camera and on four, in
// both of the recorder's codecs. The recorder sends a backup as fast as the client lets its pictures through, so
// it runs far ahead of what the client has read; the sound it sends meanwhile must still fit the client's rings.
TEST(ProbeEndToEnd, FocusBackupKeepsItsSoundToTheRangeEnd)
{
    struct Case
    {
        QString codec;
        QString cameras;
        int blockMs;
    };
    for (const Case& c : {Case {QStringLiteral("ima"), QStringLiteral("0x1"), 40},
                          Case {QStringLiteral("ulaw"), QStringLiteral("0xF"), 40}}) {
        SCOPED_TRACE((c.codec + ' ' + c.cameras).toStdString());
        QTemporaryDir probeDir;
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "focus", "--channels", "4", "--fps", "10", "--size", "176x144",
                               "--recorded-hours", "1", "--audio", c.codec, "--audio-channels", "4"},
                              "secret1"));
        // The first minute of a ten-minute file, half an hour ago: nine more minutes of that file follow it.
        const QDateTime half = QDateTime::currentDateTime().addSecs(-1800);
        const QDateTime start(half.date(), QTime(half.time().hour(), half.time().minute() / 10 * 10 + 1));
        const ToolRun probe = focusBackup(sim.port(), c.cameras, start, 60, 120, probeDir.path());
        ASSERT_EQ(probe.exitCode, 0) << probe.out.toStdString();
        const QJsonObject backup = eventOf(probe, "backup");
        EXPECT_TRUE(backup.value("disconnected").toBool()) << "the client ends the backup itself";
        const QJsonArray channels = backup.value("channels").toArray();
        ASSERT_EQ(channels.size(), c.cameras == "0x1" ? 1 : 4);
        for (const QJsonValue& v : channels) {
            const QJsonObject channel = v.toObject();
            SCOPED_TRACE(channel.value("channel").toInt());
            EXPECT_EQ(channel.value("videoFrames").toInt(), 600);
            expectFocusSoundOfTheRange(channel, 60000, c.blockMs);
        }
    }
}

// Focus: a channel whose next file the recorder grants and never sends leaves the backup after a short quiet,
// with what it had; the backup of the other channels goes on to the end of the range, and the backup ends. One
// camera and four cameras, of which the third is silent after its first file.
TEST(ProbeEndToEnd, FocusBackupEndsWhenAChannelsNextFileNeverComes)
{
    struct Case
    {
        QString cameras;
        int silent;
    };
    for (const Case& c : {Case {QStringLiteral("0x1"), 0}, Case {QStringLiteral("0xF"), 2}}) {
        SCOPED_TRACE(c.cameras.toStdString());
        QTemporaryDir probeDir;
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "focus", "--channels", "4", "--fps", "10", "--size", "176x144",
                               "--recorded-hours", "1", "--file-minutes", "1", "--audio-channels", "4",
                               "--silent-next-file", QString::number(1 << c.silent)},
                              "secret1"));
        const QDateTime half = QDateTime::currentDateTime().addSecs(-1800);
        const QDateTime start(half.date(), QTime(half.time().hour(), half.time().minute(), 50));
        const ToolRun probe = focusBackup(sim.port(), c.cameras, start, 20, 90, probeDir.path());
        ASSERT_EQ(probe.exitCode, 0) << probe.out.toStdString();
        const QJsonObject backup = eventOf(probe, "backup");
        EXPECT_TRUE(backup.value("disconnected").toBool()) << "the client ends the backup itself";
        for (const QJsonValue& v : backup.value("channels").toArray()) {
            const QJsonObject channel = v.toObject();
            const int ch = channel.value("channel").toInt();
            SCOPED_TRACE(ch);
            // Ten seconds of the first file; the whole range on the others.
            EXPECT_EQ(channel.value("videoFrames").toInt(), ch == c.silent ? 100 : 200);
            EXPECT_EQ(frameMd5(channel.value("videoFile").toString()).size(), ch == c.silent ? 100 : 200);
        }
    }
}

// Brenik (ModelType 2): a backup fetched second by second, ten seconds from an even one (where the recorder's
// groups of pictures start) with the sound of both cameras, which comes through the video ring.
TEST(ProbeEndToEnd, BrenikBackupSecondBySecond)
{
    QTemporaryDir probeDir;
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "brenik", "--channels", "2", "--fps", "10", "--size", "176x144",
                           "--recorded-hours", "1"},
                          "secret1"));
    const QDateTime half = QDateTime::currentDateTime().addSecs(-1800);
    const QDateTime start(half.date(), QTime(half.time().hour(), half.time().minute(), 20));
    const ToolRun probe = run(probePath(), {"--model", "2", "--port", QString::number(sim.port()), "--user", "ADMIN",
                                            "--channels", "0x3", "--audio", "0x3", "--seconds", "60", "--out",
                                            probeDir.path(), "--backup", start.toString(Qt::ISODate),
                                            start.addSecs(9).toString(Qt::ISODate)},
                              "secret1\n");
    ASSERT_EQ(probe.exitCode, 0) << probe.out.toStdString();
    const QJsonObject backup = eventOf(probe, "backup");
    EXPECT_TRUE(backup.value("disconnected").toBool()) << "the client ends the backup itself";
    const QJsonArray channels = backup.value("channels").toArray();
    ASSERT_EQ(channels.size(), 2);
    for (const QJsonValue& v : channels) {
        const QJsonObject channel = v.toObject();
        SCOPED_TRACE(channel.value("channel").toInt());
        EXPECT_EQ(channel.value("videoFrames").toInt(), 100);
        EXPECT_NEAR(channel.value("soundSeconds").toDouble(), 10.0, 0.064) << "the sound of the range, in blocks of 64 ms";
        EXPECT_EQ(frameMd5(channel.value("videoFile").toString()).size(), 100);
    }
}

namespace {

// One family at a recorder's real rate, through the probe (the client manager and the client's own readers and
// decoder): its pictures and its sound, live or backed up.
struct RateCase {
    const char* name;
    QStringList sim;       // the simulated recorder
    int model;
    QString user;
    bool backup;
    bool utcClock;         // the recorder's clock: UTC, or the local time
    double toneHz;         // 0: no sound
    bool stamped = true;   // the recorder stamps its pictures (a Vision camera does not: the client stamps them)
    double toneStepHz = 0; // the tone rises by this much from one camera to the next
};

// The sound the probe wrote, as ffmpeg reads the WAVE file back: 16-bit mono at 8000 Hz.
QByteArray waveSamples(const QString& file)
{
    return run("ffmpeg", {"-v", "error", "-i", file, "-f", "s16le", "-ac", "1", "-ar", "8000", "-"}).out;
}

double ffprobeSeconds(const QString& file)
{
    return run("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file}).out.trimmed().toDouble();
}

int decodedPictures(const QString& file)
{
    return run("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                           "stream=nb_read_frames", "-of", "csv=p=0", file}).out.trimmed().toInt();
}

// The pictures of a raw H.264 file ahead of its first key picture, which no decoder can show.
int picturesBeforeTheFirstKey(const QString& file)
{
    const QList<QByteArray> flags = run("ffprobe", {"-v", "quiet", "-f", "h264", "-show_packets", "-show_entries",
                                                    "packet=flags", "-of", "csv=p=0", file}).out.split('\n');
    for (int n = 0; n < flags.size(); ++n)
        if (flags[n].startsWith('K'))
            return n;
    return int(flags.size());
}

}

// Every family at the rate of a real recorder: 30 pictures in each second of their time stamps, and a full
// second of the recorder's tone for each second, live and in a backup. A backup holds its ten seconds whole; a
// live pull is judged on the seconds it saw whole after the first two (while the client's reader settles on the
// stream), and on the sound of the one camera listened to, as the operator listens to one.
TEST(ProbeEndToEnd, EveryFamilyKeepsARecordersRate)
{
    const QStringList small {"--channels", "2", "--fps", "30", "--size", "176x144", "--recorded-hours", "1"};
    const QStringList pellam {"--profile", "pellam", "--channels", "2", "--fps", "30", "--size", "352x240",
                              "--bitrate", "300", "--recorded-hours", "1"};
    const QStringList focus = QStringList {"--profile", "focus", "--audio-channels", "2"} + small;
    const QStringList brenik = QStringList {"--profile", "brenik", "--audio-channels", "2"} + small;
    const RateCase cases[] = {
        {"Velmar live", small, 8, "admin", false, true, 1000},
        {"Velmar backup", small, 8, "admin", true, true, 1000},
        {"Focus live", focus, 5, "admin", false, false, 1000},
        {"Focus backup", focus, 5, "admin", true, false, 700},
        {"Brenik live", brenik, 2, "ADMIN", false, false, 1000},
        // Each audio channel of the recording has a tone of its own: a block taken from the wrong place shows.
        {"Brenik backup", brenik, 2, "ADMIN", true, false, 600, true, 200},
        {"Pellam live", pellam, 4, "ADMIN", false, true, 1000},
        {"Pellam backup", pellam, 4, "ADMIN", true, true, 1000},
        // A camera of one channel without sound.
        {"Vision live", {"--profile", "vision", "--size", "176x144", "--fps", "30"}, 3, "admin", false, true, 0, false},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir out;
        RecSimProcess sim;
        ASSERT_TRUE(sim.start(c.sim, "secret1")) << sim.errors().toStdString();
        const QString sound = c.toneHz == 0 ? "0" : c.backup ? "0x3" : "0x1";
        QStringList args {"--model", QString::number(c.model), "--port", QString::number(sim.port()), "--user", c.user,
                          "--channels", c.model == 3 ? "0x1" : "0x3", "--audio", sound, "--out", out.path()};
        if (c.model == 3)
            args << "--event-port" << QString::number(sim.eventPort());
        if (c.backup) {
            // Ten seconds from a whole minute half an hour ago, by the recorder's own clock.
            const QDateTime half = c.utcClock ? QDateTime::currentDateTimeUtc().addSecs(-1800)
                                              : QDateTime::currentDateTime().addSecs(-1800);
            const QDateTime start(half.date(), QTime(half.time().hour(), half.time().minute()));
            args << "--seconds" << "90" << "--backup" << start.toString("yyyy-MM-ddTHH:mm:ss")
                 << start.addSecs(9).toString("yyyy-MM-ddTHH:mm:ss");
        } else {
            args << "--seconds" << "5";
        }
        const ToolRun probe = run(probePath(), args, "secret1\n", 150000);
        ASSERT_EQ(probe.exitCode, 0) << probe.out.toStdString();
        const QJsonArray channels = eventOf(probe, c.backup ? "backup" : "frames").value("channels").toArray();
        ASSERT_EQ(channels.size(), c.model == 3 ? 1 : 2) << probe.out.toStdString();
        for (const QJsonValue& v : channels) {
            const QJsonObject channel = v.toObject();
            const int number = channel.value("channel").toInt();
            SCOPED_TRACE(number);
            QList<int> seconds;
            for (const QJsonValue& n : channel.value("picturesPerSecond").toArray())
                seconds.append(n.toInt());
            if (c.backup) {
                EXPECT_EQ(seconds, QList<int>(10, 30)) << "pictures in each second of the range";
            } else {
                ASSERT_GE(seconds.size(), 5);
                const QList<int> whole = seconds.mid(2, seconds.size() - 3);
                if (c.stamped) {
                    EXPECT_EQ(whole, QList<int>(whole.size(), 30)) << "pictures in each second seen whole";
                } else {
                    // Stamped on arrival: a picture may fall into the next second, never more or fewer of them.
                    EXPECT_NEAR(std::accumulate(whole.begin(), whole.end(), 0), 30 * whole.size(), 1);
                    for (int n : whole)
                        EXPECT_NEAR(n, 30, 1);
                }
            }
            const QString video = channel.value("videoFile").toString();
            // A live pull may begin inside a group of pictures (its reader keeps up with the newest picture, on a
            // loaded machine by a jump): what comes before the first key picture cannot be shown, and must lie
            // in the seconds the reader settles in. Every picture from there on decodes.
            const int unshowable = c.backup ? 0 : picturesBeforeTheFirstKey(video);
            if (!c.backup)
                EXPECT_LE(unshowable, seconds.value(0) + seconds.value(1)) << "a key picture in the first two seconds";
            EXPECT_EQ(decodedPictures(video), channel.value("videoFrames").toInt() - unshowable);
            if (c.toneHz == 0 || (!c.backup && number != 0))
                continue;

            const double heard = channel.value("soundSeconds").toDouble();
            QList<int> soundMs;
            for (const QJsonValue& n : channel.value("soundMsPerSecond").toArray())
                soundMs.append(n.toInt());
            // The sound's seconds as the pictures count theirs.
            const qint64 pictureSecond = qint64(channel.value("firstPictureMs").toDouble()) / 1000;
            const qint64 soundSecond = qint64(channel.value("soundFirstMs").toDouble()) / 1000;
            const auto soundIn = [&](qint64 second) { return soundMs.value(qsizetype(second - soundSecond), 0); };
            if (c.backup) {
                // Each second of the range, from its first picture to its end (the client may read on past it);
                // a sound frame may fall into the next second.
                int total = 0;
                for (int i = 0; i < 10; ++i) {
                    EXPECT_NEAR(soundIn(pictureSecond + i), 1000, 70) << "second " << i << " of the range";
                    total += soundIn(pictureSecond + i);
                }
                EXPECT_NEAR(total, 10000, 70) << "the range's sound";
            } else {
                // The seconds the pictures were judged on; a group of blocks handed out together may fall into
                // the next second.
                int total = 0;
                for (int i = 2; i + 1 < seconds.size(); ++i)
                    total += soundIn(pictureSecond + i);
                EXPECT_NEAR(total, 1000 * (seconds.size() - 3), 300)
                    << "the sound runs beside the pictures: pictures from " << pictureSecond << " s "
                    << QJsonDocument(channel.value("picturesPerSecond").toArray()).toJson(QJsonDocument::Compact).constData()
                    << ", sound from " << soundSecond << " s "
                    << QJsonDocument(channel.value("soundMsPerSecond").toArray()).toJson(QJsonDocument::Compact).constData();
            }
            const QString wave = channel.value("soundFile").toString();
            EXPECT_NEAR(ffprobeSeconds(wave), heard, 0.01);
            EXPECT_NEAR(Tone::frequency(waveSamples(wave)), c.toneHz + number * c.toneStepHz, 10) << "the recorder's tone";
        }
    }
}
