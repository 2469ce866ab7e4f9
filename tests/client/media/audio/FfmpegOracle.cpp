/*
 * Runs the command-line tools and libavcodec, so that tests can compare our codecs with
 * independent ones. Bytes go in on standard input, and what comes back is turned into host-order
 * samples. A failed run comes back empty, so callers check the size before comparing.
 */
#include "tests/client/media/audio/FfmpegOracle.h"

#include "tests/client/media/MediaFixtures.h"
#include "tests/client/media/audio/FfmpegAudioDecoder.h"

#include <cstring>

namespace FfmpegOracle {

namespace {

std::vector<int16_t> toSamples(const QByteArray& out)
{
    // An odd trailing byte is dropped: 5 bytes give 2 samples.
    std::vector<int16_t> pcm(size_t(out.size()) / 2);
    std::memcpy(pcm.data(), out.constData(), pcm.size() * 2);
    return pcm;
}

void putBigEndian32(QByteArray& a, quint32 v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        a.append(char((v >> shift) & 0xFF));
}

} // namespace

QByteArray run(const QStringList& args, const QByteArray& input)
{
    return runProgram(QStringLiteral("ffmpeg"), QStringList {"-hide_banner", "-loglevel", "error"} + args, input);
}

std::vector<int16_t> decodeG723WithSox(const QByteArray& codes)
{
    QByteArray au(".snd");
    // Sun audio header, big-endian: data offset, data size, encoding, rate, channels, then 4 bytes
    // of annotation. The offset is 28 = 4 magic bytes + 6 fields of 4.
    for (quint32 v : {28u, quint32(codes.size()), 25u, 8000u, 1u, 0u})
        putBigEndian32(au, v);
    au += codes;
    return toSamples(runProgram(QStringLiteral("sox"),
                                {"-D", "-t", "au", "-", "-t", "raw", "-e", "signed", "-b", "16", "-"}, au));
}

QByteArray runProgram(const QString& program, const QStringList& args, const QByteArray& input)
{
    const ToolRun r = RunTool(program, args, input);
    return r.exitCode == 0 ? r.out : QByteArray();
}

std::vector<int16_t> decodeRaw(const QStringList& demuxer, const QByteArray& input)
{
    return toSamples(run(demuxer + QStringList {"-i", "pipe:0", "-f", "s16le", "-ac", "1", "pipe:1"}, input));
}

std::vector<int16_t> decodePackets(const char* name, const QList<QByteArray>& packets)
{
    std::vector<int16_t> pcm;
    FfmpegAudioDecoder decoder(name);
    // One decoder takes all packets, and the samples of each are appended to pcm.
    for (const QByteArray& p : packets)
        decoder.decode(p, pcm);
    return pcm;
}

} // namespace FfmpegOracle
