#pragma once

#include <QtGlobal>

class QCodecMgr;
struct STREAM_FRAME_HEADER;

// Bounds of what a client hands out with a frame, checked before the data is used.
namespace SearchFrameChecks {

// True when the compressed picture (offset and size) lies inside the entry behind its 48-byte header.
bool VideoFits(const STREAM_FRAME_HEADER &header);
// The audio payload's length in bytes when it lies inside the entry, else -1: blocks of a coded type, or
// one block of PCM.
qint64 AudioPayload(const STREAM_FRAME_HEADER &header);

// Decodes the audio frame's blocks one after another into pcm, never past pcmCapacity bytes: a block
// that would not fit ends the frame. PCM payloads are copied the same way. Returns the bytes written.
int DecodeAudio(QCodecMgr &codec, const STREAM_FRAME_HEADER &header, const char *data, char *pcm, int pcmCapacity);

} // namespace SearchFrameChecks
