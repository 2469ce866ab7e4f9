#include "tests/client/media/audio/FfmpegOracle.h"

#include <QProcess>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstring>
#include <memory>

namespace FfmpegOracle {

namespace {

std::vector<int16_t> toSamples(const QByteArray& out)
{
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
    for (quint32 v : {28u, quint32(codes.size()), 25u, 8000u, 1u, 0u})
        putBigEndian32(au, v);
    au += codes;
    return toSamples(runProgram(QStringLiteral("sox"),
                                {"-D", "-t", "au", "-", "-t", "raw", "-e", "signed", "-b", "16", "-"}, au));
}

QByteArray runProgram(const QString& program, const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        return {};
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

std::vector<int16_t> decodeRaw(const QStringList& demuxer, const QByteArray& input)
{
    return toSamples(run(demuxer + QStringList {"-i", "pipe:0", "-f", "s16le", "-ac", "1", "pipe:1"}, input));
}

std::vector<int16_t> decodePackets(const char* name, const QList<QByteArray>& packets)
{
    std::vector<int16_t> pcm;
    const AVCodec* codec = avcodec_find_decoder_by_name(name);
    if (!codec)
        return pcm;
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> ctx(avcodec_alloc_context3(codec),
                                                                    [](AVCodecContext* c) { avcodec_free_context(&c); });
    ctx->sample_rate = 8000;
    ctx->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return pcm;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    for (const QByteArray& p : packets) {
        av_new_packet(pkt, int(p.size()));
        std::memcpy(pkt->data, p.constData(), size_t(p.size()));
        if (avcodec_send_packet(ctx.get(), pkt) == 0) {
            while (avcodec_receive_frame(ctx.get(), frame) == 0) {
                const auto* s = reinterpret_cast<const int16_t*>(frame->data[0]);
                pcm.insert(pcm.end(), s, s + frame->nb_samples);
            }
        }
        av_packet_unref(pkt);
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    return pcm;
}

} // namespace FfmpegOracle
