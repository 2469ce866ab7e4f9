// Feeds arbitrary bytes, in arbitrary chunks, through the Brenik backup reply path: the frame reader in its
// lenient backup mode, the index replies, header lists and frame data of the paging, the size answers and the
// backup frames put into the ring, read back as the backup tab reads them.
#include "client/net/brenik/BrenikBackupSize.h"
#include "client/net/brenik/BrenikBackupWriter.h"
#include "client/net/brenik/BrenikFrame.h"
#include "client/net/brenik/BrenikPaging.h"
#include "client/net/brenik/BrenikReceiver.h"

#include "tests/client/net/ChunkFeed.h"

#include <algorithm>

namespace {

// Stands between the receiver and the backup logic: each complete frame goes to the paging, the
// size query or the ring writer, and the ring is then emptied. Requests the paging wants sent are
// dropped and its timers ignored, so replies need not match anything asked. The stages it asks for
// run at once through apply(). The paging starts in the constructor, before the first byte
// arrives.
class FuzzSink : public BrenikReceiver::Sink
{
public:
    FuzzSink(FrameRing& ring, BrenikBackupWriter& writer) : m_ring(ring), m_writer(writer)
    {
        BrenikPaging::Setup s;
        s.channels = 2;
        s.units = 2;
        s.mask = 0x3;
        s.audio = true;
        const TIMESTRUCT from {2026, 12, 17, 10, 20, 30, {}};
        const TIMESTRUCT to {2026, 12, 17, 10, 20, 33, {}};
        apply(m_paging.start(s, from, to));
        // The returned requests are not needed; the call prepares m_size for the replies.
        m_size.requests(from, to, 2, 2, true);
    }

    void replyFrame(QByteArrayView f) override
    {
        // Paging and size answers share this command and subtype, so one reply is given to both.
        if (BrenikFrame::command(f) == 33 && BrenikFrame::u8(f, 16) == 18) {
            apply(m_paging.onIndex(f));
            m_size.onReply(f);
        } else if (BrenikFrame::command(f) == 103) {
            // The declared length is cut to the bytes present, and 36 is the reply header, so
            // sliced() below stays within the frame.
            const qsizetype total = std::min<qsizetype>(BrenikFrame::length24(f), f.size());
            if (total >= 36) {
                const int channel = int(std::min<quint32>(BrenikFrame::u32(f, 12), 0xFFFF));
                const QByteArrayView payload = f.sliced(36, total - 36);
                // Header lists and frame data arrive under the same command; the list is tried
                // first.
                if (m_paging.isHeaderList(channel, f)) {
                    apply(m_paging.onHeaderList(channel, payload));
                } else if (const auto frame = m_paging.frameOf(f)) {
                    const bool stored = m_writer.write(m_ring, frame->channel, frame->record, payload);
                    apply(m_paging.onFrameDone(*frame, stored));
                }
            }
        }
        // The clock jumps 40 s a frame, so five frames exceed the paging's 180 s wait and its
        // giving-up paths are reached.
        apply(m_paging.dataStage(m_now += 40000, true));
        STREAM_FRAME_HEADER h;
        // Reading one payload byte of each stored frame checks that the offset points at readable
        // memory.
        while (const char* d = m_ring.ReadFrame(0, &h))
            m_checksum += quint8(d[h.wDataOffset]) + h.btChannel;
    }
    char* streamBuffer(const char*, int) override { return nullptr; }
    void streamComplete(const char*) override {}
    void streamBroken() override {}

private:
    void apply(const BrenikPaging::Action& a, int depth = 0)
    {
        // Stages can ask for one another without end, so the chain is cut here.
        if (depth > 8)
            return;
        if (a.headerStage)
            apply(m_paging.headerStage(), depth + 1);
        if (a.dataStage)
            apply(m_paging.dataStage(m_now, true), depth + 1);
        if (a.nextSecond)
            apply(m_paging.nextSecond(m_ring.GetPendingBytes(0), true), depth + 1);
    }

    FrameRing& m_ring;
    BrenikBackupWriter& m_writer;
    BrenikPaging m_paging;
    BrenikBackupSize m_size;
    qint64 m_now = 1;
    unsigned m_checksum = 0;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // Ring and writer live across inputs, so an input may start with what earlier ones left in
    // them.
    static FrameRing* ring = new FrameRing(1 << 20, 0);
    static BrenikBackupWriter* writer = new BrenikBackupWriter;
    BrenikBackupWriter::Recorder r;
    r.channels = 2;
    // The low four bits choose the model and the high four the chunk: 0x2D gives model 13 and
    // chunks of 1 + 2 * 97 = 195 bytes.
    r.modelCode = data[0] & 0x0F;
    r.audioMap = {0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    r.audioMask = 0x3;
    writer->setRecorder(r);
    const qint64 chunk = 1 + (data[0] >> 4) * 97;
    FuzzSink sink(*ring, *writer);
    BrenikReceiver receiver(sink, 1 << 18);
    receiver.setLenient(true);
    ChunkFeed::Feed(QByteArrayView(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1), chunk,
                    [&](const ChunkFeed::ReadFn& read, qint64 budget) { return receiver.receive(read, budget); });
    return 0;
}
