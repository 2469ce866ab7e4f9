#pragma once

#include "client/net/StreamFrameHeader.h"

#include <atomic>
#include <cstdint>
#include <memory>

// A byte ring of compressed frames with one writer (the client's receive slots on the GUI thread) and up to two
// readers on other threads, without a lock.
//
// Readers: every window reads reader 0 (kWindowReader) of the client it reads: the main window its live client,
// the search and backup windows (and the probe) the playback client they create for themselves, so no two
// windows share a ring. A client paces its notifications, resets its readers at a seek or channel change and
// throttles the recorder by kWindowReader, never by another index: a client that follows a reader nobody reads
// sees a ring that never drains and a seek that never takes effect. Reader 1 is spare (tests, tools).
//
// Storage: entries follow each other from offset 0: a 48-byte STREAM_FRAME_HEADER, the frame data, the frame's
// closing bytes (trailerBytes, stored but never read). 0xEEEEEEEE marks where the next entry will start,
// 0xFFFFFFFF that the writer wrapped to offset 0 there.
//
// Safety between threads: the writer publishes a claim, the region it may write (the open entry, or only the
// head marker between frames, stretched over whatever an aborted entry of this lap wrote), and a reader
// publishes a pin, the entry it reads or hands out. A reader never reads inside the claim and validates the entry
// against the writer's lap and head, before it pins and again after; the writer never writes into a pinned entry:
// it drops the incoming frame instead (only a reader a whole lap behind can pin there, never one that keeps up). A pointer handed out by a reader stays valid until
// that reader's next read or ReleaseReader. Readers never write storage.
//
// A reader that keeps its unread entries (a backup's) is never overtaken: the writer is told that there is no room
// (RoomFor, and OpenEntry refuses) until the reader has read far enough, and the caller holds its frame back rather
// than dropping it. The writer reads such a reader's lap before its position, and the reader writes them the other
// way round, so that a torn pair only ever shows the reader further behind than it is. A kept reader the ring moves
// on all the same (an inconsistency, a reset) is marked as having skipped entries.
class FrameRing
{
public:
    static constexpr int kReaders = 2;
    static constexpr int kWindowReader = 0;
    static constexpr int kHeaderSize = STREAM_FRAME_HEADER::kWireSize;
    static constexpr std::uint32_t kEmptyMarker = 0xEEEEEEEE;
    static constexpr std::uint32_t kWrapMarker = 0xFFFFFFFF;
    static constexpr int kMaxSize = (1 << 25) - 1;
    static constexpr int kDefaultMaxEntry = 3686400;
    static constexpr int kEmptyPollLimit = 4096;

    // size: bytes of storage (at most kMaxSize); trailerBytes: closing bytes kept behind each frame's data;
    // maxEntry: the largest entry a reader accepts.
    explicit FrameRing(int size, int trailerBytes = 4, int maxEntry = kDefaultMaxEntry);
    ~FrameRing();
    FrameRing(const FrameRing &) = delete;
    FrameRing &operator=(const FrameRing &) = delete;

    int Size() const { return m_size; }
    int TrailerBytes() const { return m_trailer; }

    // ---- writer (one thread) ----

    // Opens the entry of a frame with dataLength bytes of data; allocates the storage at the first frame and wraps
    // to offset 0 when the entry does not fit behind the last one. False when the frame cannot be stored: larger
    // than the ring, or its place is still pinned by a reader a lap behind; the caller then discards the frame.
    bool OpenEntry(int dataLength);
    // Whether an entry of dataLength bytes of data could be opened now without reaching the unread entries, or
    // the handed-out entry, of a reader that keeps them. False means: hold the frame back and ask again later.
    bool RoomFor(int dataLength) const;
    // Where the next received bytes of the open entry go, and how many may still go there (data and closing
    // bytes). Receiving straight into the storage avoids a copy.
    char *WriteCursor() { return m_storage.get() + m_writePos; }
    int WriteRoom() const { return m_entryEnd - m_writePos; }
    void Advance(int n);
    // Copies into the open entry; false (nothing copied) when it would pass the entry's end.
    bool Append(const void *data, int n);
    // Completes the open entry: writes the header (dwEntrySize set from the bytes stored) and makes the entry
    // visible to readers. False when no entry is open or its bytes are not all there.
    bool CommitEntry(const STREAM_FRAME_HEADER &header);
    // Gives up the open entry; nothing becomes visible.
    void AbortEntry();
    // OpenEntry + Append(data) + Append(trailer) + CommitEntry in one step; trailer may be null (zeros).
    bool StoreStreamFrame(const STREAM_FRAME_HEADER &header, const char *data, int dataLength,
                          const char *trailer = nullptr);
    // Back to an empty ring without touching the storage (connect, playback disconnect): every reader then
    // resynchronises and stale bytes are never returned.
    void Reset();
    // Time (dwSeconds * 1000 + wMilliseconds) of the newest committed frame.
    std::int64_t NewestStoredMs() const { return m_newestMs.load(std::memory_order_acquire); }

    // ---- readers (any thread, one thread per reader index) ----

    struct Entry
    {
        const char *data = nullptr;    // the frame data, behind the header
        int entrySize = 0;
        int nextPos = 0;               // where the reader continues
    };

    // Validates the reader's next entry and pins it; copies its header. A wrap marker is followed to the entry at
    // offset 0 within the same call, so every read of a stored frame returns it. False for nothing new or an
    // inconsistency (the reader resynchronises to the writer's head).
    bool Peek(int iReader, STREAM_FRAME_HEADER *pHeader, Entry *pEntry);
    // Moves the reader behind a peeked entry (or resynchronises when the entry ended at the ring's end).
    void Consume(int iReader, const Entry &entry);
    // The next frame in order: its data, or null. The pointer is read-only and valid until the next read.
    const char *ReadFrame(int iReader, STREAM_FRAME_HEADER *pHeader);
    // As ReadFrame, but keeps the picture current: a frame more than maxLagMs away from the newest stored frame is
    // still returned, and the reader then jumps to the newest. A frame ending at the ring's end is returned too.
    const char *ReadCurrentFrame(int iReader, STREAM_FRAME_HEADER *pHeader, int maxLagMs = 500);
    // Drops the reader's pin: the last pointer it handed out is no longer used.
    void ReleaseReader(int iReader);
    // The reader's next read returns the next frame the writer completes.
    void ResetReader(int iReader);
    // The writer may not overwrite what this reader has not read yet (KeepUnread(true)), or may again. Turning it on
    // clears the reader's skip mark.
    void KeepUnread(int iReader, bool keep);
    bool KeepsUnread(int iReader) const;
    // A reader that keeps its unread entries was moved on past some of them since KeepUnread(true).
    bool ReaderSkipped(int iReader) const;
    // Bytes of complete entries beyond the reader's position (0 when the reader is at or ahead of the writer).
    int GetPendingBytes(int iReader) const;
    // Consecutive reads, by either reader, that found nothing new.
    int EmptyPolls() const { return m_emptyPolls.load(std::memory_order_relaxed); }

    // True for the six frame kinds; otherwise writes "Check Error" to the debug output.
    static bool CheckFrameKind(std::uint32_t dwFrameKind);

private:
    struct Claim
    {
        int lap;       // modulo kLapMask + 1
        int start;
        int end;
    };
    static constexpr int kLapMask = (1 << 14) - 1;
    static std::uint64_t pack(int lap, int start, int end);
    static Claim unpack(std::uint64_t v);

    void publishClaim(int start, int end);
    bool pinnedBetween(int start, int end, bool keptOnly = false) const;
    // Where an entry needing `need` bytes (its closing marker included) would go: its lap and start.
    void placeFor(std::int64_t need, int *lap, int *start) const;
    // An entry of lap `lap` ending at `end` (its closing marker included) would reach what a keeping reader has
    // not read yet.
    bool overrunsKept(int lap, int end) const;
    void pin(int iReader, int start, int end);
    bool validate(int pos, int lap, int extent, const Claim &c) const;
    std::uint32_t wordAt(int pos) const;
    void writeWord(int pos, std::uint32_t v);

    const int m_size;
    const int m_trailer;
    const int m_maxEntry;
    std::unique_ptr<char[]> m_storage;
    std::atomic<char *> m_published{nullptr};

    // Writer's own state; readers see only the claim.
    int m_lap = 0;
    int m_entryStart = 0;
    int m_writePos = 0;
    int m_entryEnd = 0;        // end of the open entry's data and closing bytes; 0 when none is open
    int m_touchedEnd = 0;      // furthest byte written in this lap, aborted entries included
    std::atomic<std::uint64_t> m_claim;
    std::atomic<std::int64_t> m_newestMs{0};

    std::atomic<int> m_readerPos[kReaders];
    std::atomic<int> m_readerLap[kReaders];
    std::atomic<std::uint64_t> m_pin[kReaders];
    std::atomic<bool> m_keep[kReaders];
    std::atomic<bool> m_skipped[kReaders];
    std::atomic<int> m_emptyPolls{0};
};
