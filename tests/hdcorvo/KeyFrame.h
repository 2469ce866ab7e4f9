#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// One H.264 key frame (parameter sets in front) of ffmpeg's test pattern at the given size, made
// by the ffmpeg program itself so the decoder is checked against an encoder that is not ours.
inline QByteArray ffmpegKeyFrame(int width, int height)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-f", "lavfi", "-i", QStringLiteral("testsrc=size=%1x%2:rate=1").arg(width).arg(height),
                  "-frames:v", "1", "-c:v", "libx264", "-crf", "35", "-pix_fmt", "yuv420p", "-f", "h264", "-"});
    ffmpeg.waitForFinished(60000);
    return ffmpeg.readAllStandardOutput();
}

// What `file` says of a file.
inline QString fileSays(const QString &path)
{
    QProcess file;
    file.start(QStringLiteral("file"), {"-b", path});
    file.waitForFinished(10000);
    return QString::fromUtf8(file.readAllStandardOutput()).trimmed();
}
