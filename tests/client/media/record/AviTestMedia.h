#pragma once

// Pictures and sound for AVI files, made by the ffmpeg tool or by formula, and what ffprobe and ffmpeg read from a
// written file.

#include "tests/client/media/MediaFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <vector>

// Compressed frames made by the ffmpeg tool, one file per packet: 10 frames per second, a key frame
// every 10 frames, no B-frames. Their time base is that of the file (1/30 s), so that decoders that take it
// from the stream do not fold the gaps left by empty chunks.
inline QList<QByteArray> makeFrames(const QString &dir, const QString &codec, const QString &ext, int count)
{
    const QStringList args = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                              QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc=size=320x240:rate=10"), QStringLiteral("-frames:v"),
                              QString::number(count), QStringLiteral("-c:v"), codec, QStringLiteral("-g"),
                              QStringLiteral("10"), QStringLiteral("-keyint_min"), QStringLiteral("10"),
                              QStringLiteral("-sc_threshold"), QStringLiteral("0"), QStringLiteral("-bf"),
                              QStringLiteral("0"), QStringLiteral("-enc_time_base"), QStringLiteral("1:30"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                              QStringLiteral("-f"), QStringLiteral("image2"),
                              dir + QStringLiteral("/f%03d.") + ext};
    if (!RunFfmpeg(args))
        return {};
    QList<QByteArray> frames;
    for (int i = 1; i <= count; ++i) {
        QFile f(dir + QStringLiteral("/f%1.").arg(i, 3, 10, QLatin1Char('0')) + ext);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        frames << f.readAll();
    }
    return frames;
}

// What the tool printed on both channels: the checks below want every word of it.
inline QByteArray run(const QString &program, const QStringList &args)
{
    const ToolRun r = RunTool(program, args);
    return r.out + r.err;
}

inline QJsonArray probeStreams(const QString &path)
{
    const QByteArray out = run(QStringLiteral("ffprobe"),
                               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_packets"),
                                QStringLiteral("-count_frames"), QStringLiteral("-show_streams"), QStringLiteral("-of"),
                                QStringLiteral("json"), path});
    return QJsonDocument::fromJson(out).object().value(QStringLiteral("streams")).toArray();
}

// `durationMs` of 16-bit sound from `ms`: a quiet tone, loud when it starts at `markMs` into a second (that second's
// mark).
inline QByteArray markedSound(qint64 ms, int durationMs, int rate, int markMs = 0)
{
    const int samples = rate * durationMs / 1000;
    const double level = ms % 1000 == markMs ? 20000 : 3000;
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(level * std::sin(2 * M_PI * 500 * i / rate)), pcm.data() + 2 * i);
    return pcm;
}

// Where each picture of the file lies, in seconds of the file (empty chunks hold no picture; AVI packets carry
// their place as decoding time only).
inline std::vector<double> picturesIn(const QString &path)
{
    const ToolRun r = RunTool(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                          "packet=dts_time", "-of", "csv=p=0", path});
    std::vector<double> times;
    for (const QByteArray &line : r.out.split('\n'))
        if (!line.trimmed().isEmpty())
            times.push_back(line.trimmed().toDouble());
    return times;
}

// The file's first sound stream as mono samples at `rate`, decoded by ffmpeg.
inline std::vector<qint16> soundIn(const QString &path, int rate)
{
    const ToolRun r = RunTool(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-map", "0:a:0", "-f", "s16le",
                                                         "-ac", "1", "-ar", QString::number(rate), "-"});
    std::vector<qint16> samples(std::size_t(r.out.size() / 2));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(r.out.constData() + 2 * i);
    return samples;
}

// Where each loud mark begins, in seconds of the sound.
inline std::vector<double> marksIn(const std::vector<qint16> &samples, int rate)
{
    std::vector<double> marks;
    qint64 lastLoud = -rate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(int(samples[i])) < 12000)
            continue;
        if (qint64(i) - lastLoud > rate / 2)
            marks.push_back(double(i) / rate);
        lastLoud = qint64(i);
    }
    return marks;
}

// Seconds of the sound that hold sound, not silence (in steps of 10 ms).
inline double soundedSeconds(const std::vector<qint16> &samples, int rate)
{
    const std::size_t step = std::size_t(rate / 100);
    int sounded = 0;
    for (std::size_t at = 0; at + step <= samples.size(); at += step) {
        double power = 0;
        for (std::size_t i = at; i < at + step; ++i)
            power += double(samples[i]) * samples[i];
        if (std::sqrt(power / double(step)) > 1000)
            ++sounded;
    }
    return sounded / 100.0;
}
