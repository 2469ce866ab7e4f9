#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <vector>

// FFmpeg as the reference decoder of the recorders' audio formats.
namespace FfmpegOracle {

// Runs a program with `args`, the input on its standard input; returns its standard output, empty when it
// fails. `run` runs ffmpeg.
QByteArray runProgram(const QString& program, const QStringList& args, const QByteArray& input);
QByteArray run(const QStringList& args, const QByteArray& input);

// G.726 at 24 kbit/s through SoX's Sun audio reader (encoding 25), which decodes with the G.726 reference
// code; samples as 16-bit PCM.
std::vector<int16_t> decodeG723WithSox(const QByteArray& codes);

// Raw stream through ffmpeg's demuxer `format` (with its options) to 16-bit PCM.
std::vector<int16_t> decodeRaw(const QStringList& demuxer, const QByteArray& input);

// Packets through libavcodec's decoder `name`, one packet at a time; empty when the decoder is missing.
std::vector<int16_t> decodePackets(const char* name, const QList<QByteArray>& packets);

} // namespace FfmpegOracle
