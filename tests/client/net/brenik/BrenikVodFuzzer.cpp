// Feeds arbitrary bytes, in arbitrary chunks, through the Brenik playback receive path: the frame reader, the
// record-map replies, the play confirmation and the played-frame writer with its rings, read back as the search
// window reads them.
#include "client/net/brenik/BrenikFrame.h"
#include "client/net/brenik/BrenikLiveStream.h"
#include "client/net/brenik/BrenikPacer.h"
#include "client/net/brenik/BrenikPlayControl.h"
#include "client/net/brenik/BrenikReceiver.h"
#include "client/net/brenik/BrenikRecordMap.h"

#include "tests/client/net/ChunkFeed.h"

namespace {

// Runs playback without a window: replies change the record map and the play state, and each
// stored frame is counted by the pacer, looked at, timed and taken from its ring at once.
class FuzzSink : public BrenikReceiver::Sink
{
public:
    FuzzSink()
    {
        map.setUnits(3);
        map.setChannels(4);
    }
    void replyFrame(QByteArrayView f) override
    {
        switch (BrenikFrame::command(f)) {
        case 33:
            // Replies to command 33 share one number and are told apart by byte 16.
            switch (BrenikFrame::u8(f, 16)) {
            case 9: map.onDates(f); break;
            case 21: map.onMinuteMasks(f); break;
            case 18: map.onHourBlock(f); break;
            default: break;
            }
            break;
        case 151: map.onDateList(f); break;
        // The pacer starts afresh with the confirmed playback, so that its frames are not timed
        // against earlier ones.
        case 149: play.confirm(); pacer.reset(); break;
        default: break;
        }
        // Runs after every reply, handled or not, so the search meets whatever state the bytes
        // left in the map.
        map.findNearRecordMinute(TIMESTRUCT {2024, 3, 7, 10, 20, 30, {}});
    }
    char* streamBuffer(const char* head, int length) override
    {
        return stream.fragmentBuffer(reinterpret_cast<const unsigned char*>(head), length);
    }
    void streamComplete(const char* head) override
    {
        if (stream.fragmentDone(reinterpret_cast<const unsigned char*>(head)) == BrenikLiveStream::Stored::Nothing)
            return;
        pacer.received(quint8(head[24]), BrenikPacer::Mode::Normal);
        STREAM_FRAME_HEADER h;
        FrameRing::Entry e;
        for (FrameRing* ring : {&stream.videoRing(), &stream.audioRing()}) {
            // Peek() leaves the entry in the ring and fills e, which Consume() needs to take that
            // same entry.
            if (ring->Peek(1, &h, &e)) {
                // The clock is counted and not read, so runs repeat. The cast comes before the
                // multiplication to keep it in 64 bits; 2 s and 40 ms give 2040.
                pacer.due(qint64(h.dwSeconds) * 1000 + h.wMilliseconds, now += 7, BrenikPacer::Mode::Normal);
                ring->Consume(1, e);
                checksum += quint8(e.data[37]);
            }
        }
    }
    void streamBroken() override { stream.dropPartial(); }

    BrenikLiveStream stream {1 << 20, 1 << 16, true};
    BrenikRecordMap map;
    BrenikPlayControl play;
    BrenikPacer pacer;
    qint64 now = 0;
    unsigned checksum = 0;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // Chunks of 1 to 64 bytes, chosen by the first byte, which is then left out of the stream.
    const qint64 chunk = 1 + data[0] % 64;
    static FuzzSink* sink = new FuzzSink;
    BrenikReceiver receiver(*sink, 1 << 16);
    ChunkFeed::Feed(QByteArrayView(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1), chunk,
                    [&](const ChunkFeed::ReadFn& read, qint64 budget) { return receiver.receive(read, budget); });
    // Drops an unfinished frame, because the static sink goes on to the next input.
    sink->streamBroken();
    return 0;
}
