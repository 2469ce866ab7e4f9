// Feeds arbitrary bytes, in arbitrary chunks, through the Focus receive path: the packet reader, the login
// replies, texts and property objects, and the stream writer with its rings and audio grouping, as the client
// wires them.
#include "client/net/focus/FocusAudioGroup.h"
#include "client/net/focus/FocusLiveStream.h"
#include "client/net/focus/FocusLogin.h"
#include "client/net/focus/FocusPacket.h"
#include "client/net/focus/FocusReceiver.h"

#include "tests/client/net/ChunkFeed.h"

namespace {

// Passes what the receiver hands over to the real parsers and stores, then adds bytes of the
// results to checksum so that the returned memory is really read.
class FuzzSink : public FocusReceiver::Sink
{
public:
    bool loggedIn() const override { return logged; }
    // The login reply leaves its mask for the device information that follows, so the order of
    // replies in the input decides which mask is applied.
    void reply(quint32 code, quint32, QByteArrayView p) override
    {
        bool dual = false;
        switch (code) {
        case FocusPacket::RSP_LOGIN: mask = FocusLogin::parseLogin(p).protectedMask; logged = true; break;
        case FocusPacket::RSP_DEVICE_INFO: FocusLogin::applyDeviceInfo(p, mask, &info); break;
        case FocusPacket::RSP_CAMERA_STATUS: FocusLogin::applyCameraStatus(p, &info); break;
        case FocusPacket::RSP_DEVICE_TEXT:
            if (FocusLogin::classify(p, &dual) == FocusLogin::TextKind::Events)
                checksum += FocusLogin::parseEvents(p).motion.value_or(0);
            break;
        default: break;
        }
    }
    void properties(QByteArrayView p) override { stream.properties().read(p); }
    // The stream lends the memory for the unit, and mediaComplete later asks the same stream what
    // became of it.
    char* mediaBuffer(int channel, quint8 flags, quint32 ts, int length) override
    {
        return stream.open(channel, flags, ts, length);
    }
    void mediaComplete() override
    {
        STREAM_FRAME_HEADER h, out;
        switch (stream.complete()) {
        case FocusLiveStream::Stored::Video:
            // A frame may be empty, in which case there is no first byte to add.
            if (const char* d = stream.videoRing().ReadCurrentFrame(0, &h, 1000))
                checksum += h.dwDataSize ? quint8(d[0]) : 0;
            break;
        case FocusLiveStream::Stored::Audio:
            // One stored audio frame can yield several pieces: take gives the first, and nextSplit
            // is asked for more as long as pending says so.
            if (const char* d = stream.audioRing().ReadFrame(0, &h))
                for (const char* g = group.take(h, d, &out); g; g = group.pending() ? group.nextSplit(&out) : nullptr)
                    checksum += quint8(g[0]);
            break;
        case FocusLiveStream::Stored::Nothing:
            break;
        }
    }
    void unknownBeforeLogin(quint32) override {}
    void protocolError(const QString&) override {}

    FocusLiveStream stream;
    FocusAudioGroup group;
    SYSTEMINFO_HEADER info;
    quint32 mask = 0;
    bool logged = false;
    unsigned checksum = 0;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // Chunks run from 1 to 64 bytes. The top bit sets the login state without changing the size,
    // 128 being a multiple of 64: 0x85 gives chunks of 6 and a logged-in start.
    const qint64 chunk = 1 + data[0] % 64;
    static FuzzSink* sink = new FuzzSink; // rings and buffers are reused across inputs, as in a client
    // Must be set for every input because the sink outlives it; the mask, device information and
    // rings carry over.
    sink->logged = data[0] & 0x80;
    FocusReceiver receiver(*sink, 8192);
    ChunkFeed::Feed(QByteArrayView(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1), chunk,
                    [&](const ChunkFeed::ReadFn& read, qint64 budget) { return receiver.receive(read, budget); });
    sink->stream.open(-1, 0, 0, 0); // an input may end inside a unit
    return 0;
}
