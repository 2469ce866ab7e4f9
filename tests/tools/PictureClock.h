#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <array>

// The clock a simulated camera burns into its pictures ("hh:mm:ss.zz" in seven-segment digits, light on a darker
// background, its glyphs an eighth of the picture high from the left twelfth at half its height), read off the
// first picture of a video file as ffmpeg decodes it. Empty when there is no picture or a digit cannot be read.
inline QString ClockOfFirstPicture(const QString &file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                            "stream=width,height", "-of", "csv=p=0:s=x", file});
    probe.waitForFinished(60000);
    const QStringList size = QString::fromLatin1(probe.readAllStandardOutput().trimmed()).split(QLatin1Char('x'));
    if (size.size() != 2)
        return {};
    const int w = size[0].toInt(), h = size[1].toInt();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
                                            "gray", "-"});
    ffmpeg.waitForFinished(60000);
    const QByteArray luma = ffmpeg.readAllStandardOutput();
    if (w <= 0 || h <= 0 || luma.size() != qsizetype(w) * h)
        return {};
    // The mean brightness of a rectangle; a lit segment is far above the background.
    const auto mean = [&](int x, int y, int rw, int rh) {
        qint64 sum = 0;
        int n = 0;
        for (int row = qMax(0, y); row < qMin(h, y + rh); ++row)
            for (int col = qMax(0, x); col < qMin(w, x + rw); ++col, ++n)
                sum += uchar(luma[qsizetype(row) * w + col]);
        return n ? int(sum / n) : 0;
    };
    const int gh = h / 8, gw = gh / 2, t = qMax(2, gh / 10), half = gh / 2;
    // Segments a to g (top, upper right, lower right, bottom, lower left, upper left, middle) by their inner parts,
    // clear of the corners two segments share.
    const auto segments = [&](int x, int y) {
        const std::array<int, 7> m {mean(x + t, y, gw - 2 * t, t),
                                    mean(x + gw - t, y + t, t, half - 2 * t),
                                    mean(x + gw - t, y + half + t, t, gh - half - 2 * t),
                                    mean(x + t, y + gh - t, gw - 2 * t, t),
                                    mean(x, y + half + t, t, gh - half - 2 * t),
                                    mean(x, y + t, t, half - 2 * t),
                                    mean(x + t, y + half - t / 2, gw - 2 * t, t)};
        unsigned lit = 0;
        for (int s = 0; s < 7; ++s)
            lit |= unsigned(m[std::size_t(s)] > 160) << s;
        return lit;
    };
    static constexpr std::array<unsigned, 10> digits {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    QString clock;
    int x = w / 12;
    const int y = h / 2;
    for (QChar shape : QStringLiteral("00:00:00.00")) {
        if (shape != QLatin1Char('0')) {
            clock += shape;
            x += 3 * t;
            continue;
        }
        const unsigned lit = segments(x, y);
        int digit = 0;
        while (digit < 10 && digits[std::size_t(digit)] != lit)
            ++digit;
        if (digit == 10)
            return {};
        clock += QChar(u'0' + digit);
        x += gw + 2 * t;
    }
    return clock;
}
