// Feeds arbitrary bytes, in arbitrary chunks, through the Brenik receive path: the frame reader, the login
// replies and the stream writer with its rings and repairs, as the client wires them.
#include "client/net/brenik/BrenikAudioGather.h"
#include "client/net/brenik/BrenikFrame.h"
#include "client/net/brenik/BrenikLiveStream.h"
#include "client/net/brenik/BrenikLogin.h"
#include "client/net/brenik/BrenikReceiver.h"

#include "tests/client/net/ChunkFeed.h"

namespace {

// Replies and stream data end in one object, so what one frame sets, such as the model code, is
// what later frames meet. A fragment takes two steps: streamBuffer() gives the place for its data,
// then streamComplete() reads a frame back if one became whole.
class FuzzSink : public BrenikReceiver::Sink
{
public:
    void replyFrame(QByteArrayView f) override
    {
        switch (BrenikFrame::command(f)) {
        case 2: BrenikLogin::applyRights(f, &info); break;
        // applyModel() has to run first, since the model code handed to the stream writer is read
        // back from login.
        case 29: login.applyModel(f, &info); stream.setModelCode(login.modelCode()); break;
        case 116: login.applyAudioMap(f, &info); break;
        case 7: BrenikLogin::applyPtzType(f, &info); break;
        case 173: BrenikLogin::applyCameraValues(f, &info); break;
        case 47: BrenikLogin::applyCameraNames(f, &info); break;
        default: break;
        }
    }
    char* streamBuffer(const char* head, int length) override
    {
        return stream.fragmentBuffer(reinterpret_cast<const unsigned char*>(head), length);
    }
    void streamComplete(const char* head) override
    {
        STREAM_FRAME_HEADER h;
        switch (stream.fragmentDone(reinterpret_cast<const unsigned char*>(head))) {
        case BrenikLiveStream::Stored::Video:
            if (const char* d = stream.videoRing().ReadCurrentFrame(0, &h))
                checksum += quint8(d[h.wDataOffset]) * (h.dwDataSize > 0);
            break;
        case BrenikLiveStream::Stored::Audio:
            if (const char* d = stream.audioRing().ReadFrame(0, &h)) {
                // The entry size also counts 48 bytes and the 40 that d is moved past: an entry of
                // 248 leaves 160 bytes of sound.
                const int size = int(h.dwEntrySize) - 48 - 40;
                // A null result means that there is no sound to hand out for this call.
                if (const char* out = gather.take(login.modelCode(), d + 40, size, &h))
                    checksum += quint8(out[0]);
            }
            break;
        case BrenikLiveStream::Stored::Nothing:
            break;
        }
    }
    void streamBroken() override { stream.dropPartial(); }

    BrenikLiveStream stream;
    BrenikLogin login;
    BrenikAudioGather gather;
    SYSTEMINFO_HEADER info;
    unsigned checksum = 0;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks a chunk size from 1 to 64 (0 gives 1, 63 gives 64, 64 gives 1 again)
    // and is not part of the stream.
    const qint64 chunk = 1 + data[0] % 64;
    static FuzzSink* sink = new FuzzSink; // rings and buffers are reused across inputs, as in a client
    BrenikReceiver receiver(*sink, 8192);
    ChunkFeed::Feed(QByteArrayView(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1), chunk,
                    [&](const ChunkFeed::ReadFn& read, qint64 budget) { return receiver.receive(read, budget); });
    // The sink outlives this receiver, so a half-stored frame left here would meet the next input.
    sink->streamBroken(); // an input may end inside a frame
    return 0;
}
