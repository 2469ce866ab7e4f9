#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// One libavcodec audio decoder (mono, 8 kHz, 16-bit output) fed packet by packet: the reference that the
// tests and the benchmark hold our decoders against.
class FfmpegAudioDecoder
{
public:
    // bitsPerCodedSample: the G.726 code size; 0 for other codecs.
    explicit FfmpegAudioDecoder(const char* name, int bitsPerCodedSample = 0);
    ~FfmpegAudioDecoder();
    FfmpegAudioDecoder(const FfmpegAudioDecoder&) = delete;
    FfmpegAudioDecoder& operator=(const FfmpegAudioDecoder&) = delete;

    bool isOpen() const { return ctx_ != nullptr; }
    // Appends the packet's samples to pcm.
    void decode(const QByteArray& packet, std::vector<int16_t>& pcm);

private:
    AVCodecContext* ctx_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
};
