#include "MediaFixtures.h"

#include <QFile>
#include <QProcess>

#include <cmath>

ToolRun RunTool(const QString &program, const QStringList &args, const QByteArray &input, int timeoutMs)
{
    ToolRun run;
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted())
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    return run;
}

bool RunFfmpeg(const QStringList &arguments)
{
    return RunTool("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments).exitCode == 0;
}

namespace {

// Offsets of every 3-byte start code 00 00 01 (the position of its first zero).
std::vector<int> startCodes(const QByteArray &s)
{
    std::vector<int> out;
    const auto *p = reinterpret_cast<const uchar *>(s.constData());
    for (int i = 0; i + 3 <= s.size(); ++i) {
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
            out.push_back(i);
            i += 2;
        }
    }
    return out;
}

} // namespace

std::vector<VideoFrame> SplitH264(const QByteArray &stream)
{
    std::vector<VideoFrame> frames;
    const auto *p = reinterpret_cast<const uchar *>(stream.constData());
    int frameStart = -1;
    bool key = false;
    for (int sc : startCodes(stream)) {
        const int nalStart = sc + 3;
        if (nalStart >= stream.size())
            break;
        const int type = p[nalStart] & 0x1F;
        // A 4-byte start code owns the zero in front of it.
        const int unitStart = (sc > 0 && p[sc - 1] == 0) ? sc - 1 : sc;
        if (type == 9) {
            if (frameStart >= 0)
                frames.push_back({stream.mid(frameStart, unitStart - frameStart), key});
            frameStart = unitStart;
            key = false;
        } else if (type == 5) {
            key = true;
        }
    }
    if (frameStart >= 0)
        frames.push_back({stream.mid(frameStart), key});
    return frames;
}

std::vector<VideoFrame> SplitMpeg4(const QByteArray &stream)
{
    std::vector<VideoFrame> frames;
    const auto *p = reinterpret_cast<const uchar *>(stream.constData());
    int frameStart = 0;
    bool hasVop = false;
    bool key = false;
    for (int sc : startCodes(stream)) {
        if (sc + 4 >= stream.size())
            break;
        if (hasVop) {
            frames.push_back({stream.mid(frameStart, sc - frameStart), key});
            frameStart = sc;
            hasVop = false;
        }
        if (p[sc + 3] == 0xB6) {
            hasVop = true;
            key = (p[sc + 4] >> 6) == 0;  // vop_coding_type I
        }
    }
    if (hasVop)
        frames.push_back({stream.mid(frameStart), key});
    return frames;
}

QByteArray ReadFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

double Psnr(const uchar *a, const uchar *b, std::size_t size)
{
    double sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    if (sum == 0 || size == 0)
        return 99;
    const double mse = sum / double(size);
    return 10 * std::log10(255.0 * 255.0 / mse);
}
