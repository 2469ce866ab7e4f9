#pragma once

// Pictures for AVI files made by the ffmpeg tool, and what ffprobe reads from a written file.

#include "tests/client/media/MediaFixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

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
