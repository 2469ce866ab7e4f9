#include "client/net/FrameRing.h"

#include "client/net/NetLog.h"
#include "client/net/WireReader.h"

#include <QDebug>
#include <algorithm>
#include <climits>
#include <cstring>

namespace {
constexpr int kPosBits = 25;
constexpr std::uint64_t kPosMask = (std::uint64_t(1) << kPosBits) - 1;

bool overlaps(int aStart, int aEnd, int bStart, int bEnd) { return aStart < bEnd && bStart < aEnd; }

// The data a header describes must lie inside its entry, or a consumer would read past it.
bool dataFitsEntry(const STREAM_FRAME_HEADER &h)
{
    const std::int64_t room = std::int64_t(h.dwEntrySize) - FrameRing::kHeaderSize;
    std::int64_t used;
    if (IsAudioFrameKind(h.dwFrameKind))
        used = std::int64_t(h.wDataOffset) + std::int64_t(std::max<int>(h.wBlockCount, 1)) * h.wBlockSize;
    else
        used = std::int64_t(h.wDataOffset) + h.dwDataSize;
    return used <= room;
}
} // namespace

FrameRing::FrameRing(int size, int trailerBytes, int maxEntry)
    : m_size(std::clamp(size, kHeaderSize + 8, kMaxSize))
    , m_trailer(std::max(trailerBytes, 0))
    , m_maxEntry(maxEntry)
    , m_claim(pack(0, 0, 4))
{
    for (int i = 0; i < kReaders; ++i) {
        m_readerPos[i].store(0);
        m_readerLap[i].store(0);
        m_pin[i].store(0);
        m_keep[i].store(false);
        m_skipped[i].store(false);
    }
}

FrameRing::~FrameRing() = default;

std::uint64_t FrameRing::pack(int lap, int start, int end)
{
    return std::uint64_t(lap & kLapMask) << (2 * kPosBits) | std::uint64_t(start) << kPosBits | std::uint64_t(end);
}

FrameRing::Claim FrameRing::unpack(std::uint64_t v)
{
    return Claim{int(v >> (2 * kPosBits)) & kLapMask, int((v >> kPosBits) & kPosMask), int(v & kPosMask)};
}

std::uint32_t FrameRing::wordAt(int pos) const
{
    return WireReader(m_published.load(std::memory_order_acquire) + pos, Endian::Little).u32(0);
}

void FrameRing::writeWord(int pos, std::uint32_t v)
{
    WireWriter(m_storage.get() + pos, Endian::Little).u32(0, v);
}

// ---------------------------------------------------------------- writer

void FrameRing::publishClaim(int start, int end)
{
    // An aborted entry leaves its bytes behind, over entries of the previous lap: the claim never shrinks below
    // what the writer has touched in this lap, so a reader a lap behind never trusts those entries again.
    m_touchedEnd = std::max(m_touchedEnd, end);
    m_claim.store(pack(m_lap, start, m_touchedEnd), std::memory_order_seq_cst);
}

bool FrameRing::pinnedBetween(int start, int end, bool keptOnly) const
{
    for (int i = 0; i < kReaders; ++i) {
        if (keptOnly && !m_keep[i].load(std::memory_order_acquire))
            continue;
        const std::uint64_t v = m_pin[i].load(std::memory_order_seq_cst);
        if (v != 0 && overlaps(int(v >> kPosBits), int(v & kPosMask), start, end))
            return true;
    }
    return false;
}

void FrameRing::placeFor(std::int64_t need, int *lap, int *start) const
{
    const bool wraps = m_entryStart + need > m_size;
    *lap = wraps ? (m_lap + 1) & kLapMask : m_lap;
    *start = wraps ? 0 : m_entryStart;
}

bool FrameRing::overrunsKept(int lap, int end) const
{
    for (int i = 0; i < kReaders; ++i) {
        if (!m_keep[i].load(std::memory_order_acquire))
            continue;
        // Lap first: the reader stores its position first, so a torn pair shows it behind, never ahead.
        const int readerLap = m_readerLap[i].load(std::memory_order_acquire);
        const int readerPos = m_readerPos[i].load(std::memory_order_acquire);
        // In the writer's lap the reader has read everything before the entry; a lap behind, it has yet to read
        // from its position to the wrap, and the wrap marker there: a wrap that would leave it two laps behind waits
        // for it to pass the marker. A reader two laps behind already has lost its entries, and will say so.
        const int behind = (lap - readerLap) & kLapMask;
        if ((behind == 1 && end > readerPos) || (behind == 2 && lap != m_lap))
            return true;
    }
    return false;
}

bool FrameRing::RoomFor(int dataLength) const
{
    const std::int64_t need = std::int64_t(kHeaderSize) + dataLength + m_trailer + 4;
    // A frame that can never fit is refused by OpenEntry however long it waits.
    if (!m_storage || dataLength < 0 || need > m_size)
        return true;
    int lap = 0;
    int start = 0;
    placeFor(need, &lap, &start);
    const int end = start + int(need);
    return !overrunsKept(lap, end) && !pinnedBetween(start, end, true);
}

bool FrameRing::OpenEntry(int dataLength)
{
    if (m_entryEnd != 0)
        AbortEntry();
    const std::int64_t need = std::int64_t(kHeaderSize) + dataLength + m_trailer + 4;
    if (dataLength < 0 || need > m_size)
        return false;
    if (!m_storage) {
        m_storage = std::make_unique<char[]>(m_size);
        std::memset(m_storage.get(), 0xEE, m_size);
        m_published.store(m_storage.get(), std::memory_order_release);
    }
    // Not even the wrap is written while a keeping reader has yet to read what it would pass: a wrap's claim at
    // offset 0 would lie over a reader still at offset 0 of the lap before.
    int lap = 0;
    int start = 0;
    placeFor(need, &lap, &start);
    if (overrunsKept(lap, start + int(need)))
        return false;
    if (m_entryStart + need > m_size) {
        // The head word has been ours since the entry before it was opened, so no reader is reading it.
        writeWord(m_entryStart, kWrapMarker);
        m_lap = (m_lap + 1) & kLapMask;
        m_entryStart = 0;
        m_touchedEnd = 0;
    }
    const int end = m_entryStart + int(need);
    const int touchedBefore = m_touchedEnd;
    publishClaim(m_entryStart, end);
    if (pinnedBetween(m_entryStart, end)) {
        m_touchedEnd = touchedBefore;   // nothing was written
        publishClaim(m_entryStart, m_entryStart + 4);
        return false;
    }
    m_writePos = m_entryStart + kHeaderSize;
    m_entryEnd = end - 4;
    return true;
}

void FrameRing::Advance(int n)
{
    m_writePos += std::clamp(n, 0, WriteRoom());
}

bool FrameRing::Append(const void *data, int n)
{
    if (m_entryEnd == 0 || n < 0 || n > WriteRoom())
        return false;
    if (n > 0)
        std::memcpy(m_storage.get() + m_writePos, data, n);
    m_writePos += n;
    return true;
}

bool FrameRing::CommitEntry(const STREAM_FRAME_HEADER &header)
{
    if (m_entryEnd == 0 || m_writePos != m_entryEnd)
        return false;
    STREAM_FRAME_HEADER h = header;
    h.dwEntrySize = std::uint32_t(m_entryEnd - m_entryStart);
    WriteRecord(m_storage.get() + m_entryStart, h);
    writeWord(m_entryEnd, kEmptyMarker);
    m_newestMs.store(std::int64_t(h.dwSeconds) * 1000 + h.wMilliseconds, std::memory_order_release);
    m_entryStart = m_entryEnd;
    m_writePos = m_entryStart;
    m_entryEnd = 0;
    publishClaim(m_entryStart, m_entryStart + 4);
    return true;
}

void FrameRing::AbortEntry()
{
    m_writePos = m_entryStart;
    m_entryEnd = 0;
    publishClaim(m_entryStart, m_entryStart + 4);
}

bool FrameRing::StoreStreamFrame(const STREAM_FRAME_HEADER &header, const char *data, int dataLength,
                                 const char *trailer)
{
    if (!OpenEntry(dataLength))
        return false;
    Append(data, dataLength);
    if (trailer)
        Append(trailer, m_trailer);
    else
        Advance(m_trailer);
    return CommitEntry(header);
}

void FrameRing::Reset()
{
    m_lap = 0;
    m_entryStart = 0;
    m_writePos = 0;
    m_entryEnd = 0;
    m_touchedEnd = 0;
    publishClaim(0, 4);
    for (int i = 0; i < kReaders; ++i) {
        m_readerLap[i].store(0, std::memory_order_relaxed);
        m_readerPos[i].store(0, std::memory_order_relaxed);
    }
    m_emptyPolls.store(0, std::memory_order_relaxed);
}

// ---------------------------------------------------------------- readers

bool FrameRing::CheckFrameKind(std::uint32_t dwFrameKind)
{
    switch (dwFrameKind) {
    case FRAME_KIND_LIVE_VIDEO:
    case FRAME_KIND_PLAY_VIDEO:
    case FRAME_KIND_BACKUP_VIDEO:
    case FRAME_KIND_LIVE_AUDIO:
    case FRAME_KIND_PLAY_AUDIO:
    case FRAME_KIND_BACKUP_AUDIO:
        return true;
    default:
        qCDebug(lcNet) << "Check Error";
        return false;
    }
}

void FrameRing::pin(int iReader, int start, int end)
{
    m_pin[iReader].store(std::uint64_t(start) << kPosBits | std::uint64_t(end), std::memory_order_seq_cst);
}

void FrameRing::ReleaseReader(int iReader)
{
    if (iReader >= 0 && iReader < kReaders)
        m_pin[iReader].store(0, std::memory_order_seq_cst);
}

void FrameRing::ResetReader(int iReader)
{
    if (iReader < 0 || iReader >= kReaders)
        return;
    const Claim c = unpack(m_claim.load(std::memory_order_acquire));
    const int pos = m_readerPos[iReader].load(std::memory_order_relaxed);
    const int lap = m_readerLap[iReader].load(std::memory_order_relaxed);
    if ((pos != c.start || lap != c.lap) && m_keep[iReader].load(std::memory_order_acquire)) {
        qCWarning(lcNet) << "FrameRing: a reader that keeps its entries was moved on past unread ones";
        m_skipped[iReader].store(true, std::memory_order_release);
    }
    // Position before lap, as the writer reads them the other way round (overrunsKept).
    m_readerPos[iReader].store(c.start, std::memory_order_release);
    m_readerLap[iReader].store(c.lap, std::memory_order_release);
}

void FrameRing::KeepUnread(int iReader, bool keep)
{
    if (iReader < 0 || iReader >= kReaders)
        return;
    if (keep)
        m_skipped[iReader].store(false, std::memory_order_release);
    m_keep[iReader].store(keep, std::memory_order_release);
}

bool FrameRing::KeepsUnread(int iReader) const
{
    return iReader >= 0 && iReader < kReaders && m_keep[iReader].load(std::memory_order_acquire);
}

bool FrameRing::ReaderSkipped(int iReader) const
{
    return iReader >= 0 && iReader < kReaders && m_skipped[iReader].load(std::memory_order_acquire);
}

// [pos, extentEnd) holds bytes the writer completed in the reader's lap and has not overwritten since.
bool FrameRing::validate(int pos, int lap, int extentEnd, const Claim &c) const
{
    if (lap == c.lap)
        return extentEnd <= c.start;
    if (((lap + 1) & kLapMask) == c.lap)
        return pos >= c.end && extentEnd <= m_size;
    return false;
}

bool FrameRing::Peek(int iReader, STREAM_FRAME_HEADER *pHeader, Entry *pEntry)
{
    if (iReader < 0 || iReader >= kReaders)
        return false;
    // The reader's old pin stays until pin() replaces it or fail() drops it: one barrier fewer per read.
    const char *storage = m_published.load(std::memory_order_acquire);
    if (!storage)
        return false;
    int pos = m_readerPos[iReader].load(std::memory_order_relaxed);
    int lap = m_readerLap[iReader].load(std::memory_order_relaxed);
    auto fail = [&](bool resync) {
        ReleaseReader(iReader);
        if (resync)
            ResetReader(iReader);
        return false;
    };
    auto emptyPoll = [&] {
        if (m_emptyPolls.load(std::memory_order_relaxed) > kEmptyPollLimit) {
            m_emptyPolls.store(0, std::memory_order_relaxed);
            return fail(true);
        }
        m_emptyPolls.fetch_add(1, std::memory_order_relaxed);
        return fail(false);
    };

    // The writer went on at offset 0 behind a wrap marker: so does this read. A read that stopped at the marker
    // would leave the reader one frame behind per lap, and a window that reads once per notification would
    // never catch up until the writer overran it.
    int headerEnd = 0;
    Claim c {};
    std::uint32_t w = 0;
    for (int hop = 0;; ++hop) {
        if (pos < 0 || pos + 4 > m_size)   // an entry may end 4 bytes before the end, leaving just the marker
            return fail(true);
        headerEnd = std::min(pos + kHeaderSize, m_size);
        // The claim is read before the pin as well as after it: a reader that has caught up must not pin the
        // writer's head even for a moment, or an OpenEntry that comes while the reader is preempted between its
        // pin and its check would see the pin and drop the frame.
        c = unpack(m_claim.load(std::memory_order_seq_cst));
        if (overlaps(pos, headerEnd, c.start, c.end))
            return pos == c.start && lap == c.lap ? emptyPoll() : fail(true);
        if (!validate(pos, lap, pos + 4, c))
            return fail(true);
        pin(iReader, pos, headerEnd);
        c = unpack(m_claim.load(std::memory_order_seq_cst));
        if (overlaps(pos, headerEnd, c.start, c.end))
            return pos == c.start && lap == c.lap ? emptyPoll() : fail(true);
        if (!validate(pos, lap, pos + 4, c))
            return fail(true);
        w = wordAt(pos);
        if (w != kWrapMarker)
            break;
        if (hop > 0)   // a marker at offset 0 was never written
            return fail(true);
        pos = 0;
        lap = (lap + 1) & kLapMask;
        m_readerPos[iReader].store(pos, std::memory_order_release);
        m_readerLap[iReader].store(lap, std::memory_order_release);
    }
    if (w == kEmptyMarker)
        return emptyPoll();
    m_emptyPolls.store(0, std::memory_order_relaxed);

    if (headerEnd - pos < kHeaderSize || !validate(pos, lap, headerEnd, c))
        return fail(true);
    ReadRecord(storage + pos, pHeader);
    const std::int64_t entrySize = pHeader->dwEntrySize;
    if (!CheckFrameKind(pHeader->dwFrameKind) || entrySize < kHeaderSize || entrySize > m_maxEntry
        || pos + entrySize > m_size || !dataFitsEntry(*pHeader))
        return fail(true);

    // Pin the whole entry, then make sure the writer had not claimed any of it meanwhile. An entry the claim
    // already reaches into is not pinned at all, for the same reason as its header.
    const int end = pos + int(entrySize);
    if (!validate(pos, lap, end, c))
        return fail(true);
    pin(iReader, pos, end);
    c = unpack(m_claim.load(std::memory_order_seq_cst));
    if (!validate(pos, lap, end, c))
        return fail(true);

    pEntry->data = storage + pos + kHeaderSize;
    pEntry->entrySize = int(entrySize);
    pEntry->nextPos = end;
    return true;
}

void FrameRing::Consume(int iReader, const Entry &entry)
{
    if (iReader < 0 || iReader >= kReaders)
        return;
    if (entry.nextPos >= m_size)
        ResetReader(iReader);
    else
        m_readerPos[iReader].store(entry.nextPos, std::memory_order_release);
}

const char *FrameRing::ReadFrame(int iReader, STREAM_FRAME_HEADER *pHeader)
{
    Entry e;
    if (!Peek(iReader, pHeader, &e))
        return nullptr;
    if (e.nextPos >= m_size) {
        ReleaseReader(iReader);
        ResetReader(iReader);
        return nullptr;
    }
    Consume(iReader, e);
    return e.data;
}

const char *FrameRing::ReadCurrentFrame(int iReader, STREAM_FRAME_HEADER *pHeader, int maxLagMs)
{
    Entry e;
    if (!Peek(iReader, pHeader, &e))
        return nullptr;
    const auto frameMs = std::uint32_t(std::int64_t(pHeader->dwSeconds) * 1000 + pHeader->wMilliseconds);
    const auto lag = std::int32_t(std::uint32_t(NewestStoredMs()) - frameMs);
    if (lag > maxLagMs || lag < -maxLagMs)
        ResetReader(iReader);
    else
        Consume(iReader, e);
    return e.data;
}

int FrameRing::GetPendingBytes(int iReader) const
{
    if (iReader < 0 || iReader >= kReaders || !m_published.load(std::memory_order_acquire))
        return 0;
    const Claim c = unpack(m_claim.load(std::memory_order_acquire));
    const int pos = m_readerPos[iReader].load(std::memory_order_relaxed);
    const int laps = (c.lap - m_readerLap[iReader].load(std::memory_order_relaxed)) & kLapMask;
    if (laps > kLapMask / 2)
        return 0;   // the reader's lap is ahead of the writer's
    const std::int64_t pending = std::int64_t(laps) * m_size + c.start - pos;
    return int(std::clamp<std::int64_t>(pending, 0, INT_MAX));
}
