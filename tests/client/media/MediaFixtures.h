#pragma once

// Test media made with the ffmpeg command-line tool, cut into the frames a recorder would send.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct VideoFrame
{
    QByteArray bytes;
    bool key = false;
};

struct ToolRun
{
    int exitCode = -1;  // -1 when the program did not start, crashed or ran out of time
    QByteArray out, err;
};

// Runs `program` with `input` on its standard input; killed after `timeoutMs`.
ToolRun RunTool(const QString &program, const QStringList &args, const QByteArray &input = {},
                int timeoutMs = 60000);

// Runs ffmpeg with `arguments` (quiet, overwriting); true when it exits 0.
bool RunFfmpeg(const QStringList &arguments);

// Cuts an Annex B H.264 stream written with access-unit delimiters into access units.
std::vector<VideoFrame> SplitH264(const QByteArray &stream);
// Cuts an MPEG-4 part 2 elementary stream into frames (headers stay with the VOP that follows them).
std::vector<VideoFrame> SplitMpeg4(const QByteArray &stream);

QByteArray ReadFileBytes(const QString &path);

// PSNR of two equally long 8-bit buffers; 99 when they are equal.
double Psnr(const uchar *a, const uchar *b, std::size_t size);
