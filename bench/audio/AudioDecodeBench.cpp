// Decode cost of each recorder audio type in ns per sample, next to FFmpeg's decoder for the same codec.
#include "client/media/audio/AudioConverter.h"
#include "client/media/audio/AudioType.h"
#include "tests/client/media/audio/FfmpegAudioDecoder.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QRandomGenerator>

#include <vector>

namespace {

constexpr int kBlockBytes = 320; // 40 ms of G.711 at 8 kHz

// The seed is constant, so equal lengths give equal bytes and our decoder and FFmpeg's are timed
// on the same input.
QByteArray randomBytes(int n)
{
    QByteArray b(n, '\0');
    QRandomGenerator rng(1);
    for (auto& c : b)
        c = char(rng.bounded(256));
    return b;
}

// A type-6 block: 4-byte block header, state header, 250 code bytes (500 samples).
QByteArray imaBlock()
{
    QByteArray b = QByteArray::fromHex("00017f00") + QByteArray::fromHex("00001000") + randomBytes(250);
    return b;
}

// Google Benchmark multiplies the count by the iterations, divides by the time and inverts: 320
// samples over 1000 iterations in 0.32 ms are 1e9 samples a second, shown as 1n.
void setRate(benchmark::State& state, int64_t samplesPerIteration)
{
    // An inverted rate of samples: the time per sample (printed with its unit prefix, e.g. 1.2n = 1.2 ns).
    state.counters["per_sample"] = benchmark::Counter(
        double(samplesPerIteration), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ours(benchmark::State& state, int type, const QByteArray& block)
{
    AudioConverter conv;
    std::vector<int16_t> pcm(4096);
    int samples = 0;
    for (auto _ : state) {
        // The buffer size goes in as bytes, 8192 for 4096 samples, and the result is halved from
        // bytes to 16-bit samples. setRate gets the last pass's count, so each pass must yield the
        // same.
        samples = conv.DecodeAudio(0, pcm.data(), int(pcm.size() * 2), reinterpret_cast<const uint8_t*>(block.constData()),
                                   int(block.size()), type) / 2;
        benchmark::DoNotOptimize(pcm.data());
    }
    setRate(state, samples);
}

void ffmpeg(benchmark::State& state, const char* decoder, const QByteArray& packet, int bitsPerCodedSample = 0)
{
    FfmpegAudioDecoder dec(decoder, bitsPerCodedSample);
    if (!dec.isOpen()) {
        state.SkipWithError("FFmpeg decoder missing");
        return;
    }
    std::vector<int16_t> pcm;
    for (auto _ : state) {
        // Emptied each pass so that the size read after the loop is one packet's samples; clear
        // keeps the capacity for the next pass.
        pcm.clear();
        dec.decode(packet, pcm);
        benchmark::DoNotOptimize(pcm.data());
    }
    setRate(state, int64_t(pcm.size()));
}

void BM_Alaw(benchmark::State& s) { ours(s, AUDIO_TYPE_ALAW, randomBytes(kBlockBytes)); }
void BM_Alaw_Ffmpeg(benchmark::State& s) { ffmpeg(s, "pcm_alaw", randomBytes(kBlockBytes)); }
void BM_Ulaw(benchmark::State& s) { ours(s, AUDIO_TYPE_ULAW, randomBytes(kBlockBytes)); }
void BM_Ulaw_Ffmpeg(benchmark::State& s) { ffmpeg(s, "pcm_mulaw", randomBytes(kBlockBytes)); }
// At 3 bits a sample, 120 bytes hold 960 / 3 = 320 samples, as many as a G.711 block.
void BM_G723(benchmark::State& s) { ours(s, AUDIO_TYPE_G723, randomBytes(120)); }
void BM_G723_Ffmpeg(benchmark::State& s) { ffmpeg(s, "g726le", randomBytes(120), 3); }
void BM_Ima(benchmark::State& s) { ours(s, AUDIO_TYPE_IMA_ADPCM, imaBlock()); }
// mid(4) drops the block header, so FFmpeg gets the state header and the codes, 254 of the 258
// bytes.
void BM_Ima_Ffmpeg(benchmark::State& s) { ffmpeg(s, "adpcm_ima_smjpeg", imaBlock().mid(4)); }

} // namespace

BENCHMARK(BM_Alaw);
BENCHMARK(BM_Alaw_Ffmpeg);
BENCHMARK(BM_Ulaw);
BENCHMARK(BM_Ulaw_Ffmpeg);
BENCHMARK(BM_G723);
BENCHMARK(BM_G723_Ffmpeg);
BENCHMARK(BM_Ima);
BENCHMARK(BM_Ima_Ffmpeg);
