/*
 * Converts the frame header between its struct and the 48 wire bytes. Bytes 0 to 16 are common to
 * all frames, and the frame kind at byte 4 then selects the audio or the video layout for the
 * rest. Writer and reader list the same offsets, so a change to one must be made in the other.
 */
#include "client/net/StreamFrameHeader.h"

#include "client/net/WireReader.h"

namespace {
constexpr int kVideoReservedAt = 36;
constexpr int kAudioReservedAt = 32;
// The reserved tail must end exactly at the header's end: 36 + 12 and 32 + 16 both give 48.
static_assert(kVideoReservedAt + 12 == STREAM_FRAME_HEADER::kWireSize);
static_assert(kAudioReservedAt + 16 == STREAM_FRAME_HEADER::kWireSize);
} // namespace

void WriteRecord(char *out, const STREAM_FRAME_HEADER &rec, Endian order)
{
    WireWriter w(out, order);
    w.u32(0, rec.dwEntrySize);
    w.u32(4, rec.dwFrameKind);
    w.u32(8, rec.dwSeconds);
    w.u16(12, rec.wMilliseconds);
    w.u8(14, rec.btMarker);
    w.u8(15, rec.btReserved15);
    w.u8(16, rec.btChannel);
    // Only the chosen field set goes out; values left in the other set are dropped without notice.
    if (IsAudioFrameKind(rec.dwFrameKind)) {
        w.u8(17, rec.btAudioType);
        w.u16(18, rec.wDataOffset);
        w.u8(20, rec.btAudioChannels);
        w.u8(21, rec.btBitsPerSample);
        w.u16(22, rec.wSamplesPerSec);
        w.u8(24, rec.btASampleType);
        // Byte 25 has no field. It is cleared here so that no old buffer content goes out, and the
        // reader skips it.
        w.u8(25, 0);
        w.u16(26, rec.wAudioBufferSize);
        w.u16(28, rec.wBlockCount);
        w.u16(30, rec.wBlockSize);
        w.zero(kAudioReservedAt, 16);
    } else {
        w.u8(17, rec.btPlayMode);
        w.u8(18, rec.btPlaySpeed);
        w.u8(19, rec.btFlags);
        w.u16(20, rec.wWidth);
        w.u16(22, rec.wHeight);
        w.u32(24, rec.dwDataSize);
        w.u16(28, rec.wDataOffset);
        w.u16(30, rec.wFrameIndex);
        w.u8(32, rec.btGopID);
        w.u8(33, rec.btSequence);
        w.u8(34, rec.btFirstFrame);
        w.u8(35, rec.btVideoCodec);
        w.zero(kVideoReservedAt, 12);
    }
}

void ReadRecord(const char *in, STREAM_FRAME_HEADER *rec, Endian order)
{
    // The record is reset before the fields are read, so the set belonging to the other layout is
    // zero rather than left over from an earlier frame.
    const WireReader r(in, order);
    *rec = STREAM_FRAME_HEADER{};
    rec->dwEntrySize = r.u32(0);
    rec->dwFrameKind = r.u32(4);
    rec->dwSeconds = r.u32(8);
    rec->wMilliseconds = r.u16(12);
    rec->btMarker = r.u8(14);
    rec->btReserved15 = r.u8(15);
    rec->btChannel = r.u8(16);
    // Depends on the kind having been read in the right byte order: kind 20 read in the wrong
    // order becomes 0x14000000, which is no audio kind and would select the video layout.
    if (IsAudioFrameKind(rec->dwFrameKind)) {
        rec->btAudioType = r.u8(17);
        rec->wDataOffset = r.u16(18);
        rec->btAudioChannels = r.u8(20);
        rec->btBitsPerSample = r.u8(21);
        rec->wSamplesPerSec = r.u16(22);
        rec->btASampleType = r.u8(24);
        rec->wAudioBufferSize = r.u16(26);
        rec->wBlockCount = r.u16(28);
        rec->wBlockSize = r.u16(30);
    } else {
        rec->btPlayMode = r.u8(17);
        rec->btPlaySpeed = r.u8(18);
        rec->btFlags = r.u8(19);
        rec->wWidth = r.u16(20);
        rec->wHeight = r.u16(22);
        rec->dwDataSize = r.u32(24);
        rec->wDataOffset = r.u16(28);
        rec->wFrameIndex = r.u16(30);
        rec->btGopID = r.u8(32);
        rec->btSequence = r.u8(33);
        rec->btFirstFrame = r.u8(34);
        rec->btVideoCodec = r.u8(35);
    }
}
