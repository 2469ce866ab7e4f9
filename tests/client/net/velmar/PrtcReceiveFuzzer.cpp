// Feeds arbitrary bytes, in arbitrary chunks, through the Velmar receive path: the PRTC receiver,
// the reply parsers and the frame rings, as the client wires them.
#include "client/net/FrameRing.h"
#include "client/net/velmar/PrtcFrameType.h"
#include "client/net/velmar/PrtcLoginInfo.h"
#include "client/net/velmar/PrtcReceiver.h"
#include "client/net/velmar/VelmarFrameHeaders.h"
#include "client/net/velmar/VelmarLoginMapper.h"
#include "client/net/velmar/VelmarPlayback.h"
#include "client/net/velmar/VelmarSetupImage.h"
#include "client/net/velmar/VelmarStatusTracker.h"

#include <algorithm>
#include <cstring>

namespace {

// Media frames are written into a ring and read straight back, and control frames go to the parser
// for their type. Values that come out are added to checksum, so the results are used and the data
// behind them is really read.
class FuzzSink : public PrtcReceiver::Sink
{
public:
    PrtcReceiver::Route route(const PrtcHeader& h) override
    {
        switch (h.type()) {
        case VLM_COMM_RSP_LIVE_VIDEO:
        case VLM_COMM_RSP_LIVE_AUDIO:
            return PrtcReceiver::Route::Media;
        default:
            return PrtcReceiver::Route::Control;
        }
    }
    char* mediaBuffer(const PrtcHeader& h) override
    {
        // Checked before a ring is opened, so a frame with a bad channel takes no room in it.
        if (!VelmarFrameHeaders::channelValid(h))
            return nullptr;
        open = h.type() == VLM_COMM_RSP_LIVE_VIDEO ? &video : &audio;
        // The length comes from the input. Capping it at 1 << 30 before the cast keeps it
        // positive: 0x80000000 would turn into a negative int. A ring that refuses the entry
        // leaves open null.
        if (!open->OpenEntry(int(std::min<quint32>(h.payloadLength(), 1 << 30)))) {
            open = nullptr;
            return nullptr;
        }
        return open->WriteCursor();
    }
    void mediaComplete(const PrtcHeader& h) override
    {
        if (!open)
            return;
        // The cursor has to move over the bytes received before the entry is committed with its
        // header.
        open->Advance(int(h.bodyLength()));
        open->CommitEntry(open == &video ? headers.video(h, FRAME_KIND_LIVE_VIDEO, false)
                                         : VelmarFrameHeaders::audio(h, FRAME_KIND_LIVE_AUDIO));
        STREAM_FRAME_HEADER out;
        // Reading as reader 0 right after the commit also takes arbitrary frames through the
        // reading side of the ring.
        if (const char* data = open->ReadFrame(0, &out))
            checksum += quint8(data[0]) * (out.dwDataSize > 0);
        open = nullptr;
    }
    void controlFrame(const PrtcHeader& h, QByteArrayView payload) override
    {
        switch (h.type()) {
        case VLM_COMM_RSP_LOGIN:
            VelmarLoginMapper::fill(PrtcLoginInfo::parse(h, payload), &info);
            break;
        case VLM_COMM_RSP_STATUS:
            status.update(h.u32(12), h.u32(16), h.u32(20), h.u32(24));
            break;
        case VLM_COMM_RSP_SETUP_INFO:
            setup.store(payload);
            // The remainder keeps the index from 0 to 15 whatever the frame says; a parameter of
            // 17 asks for user 1.
            checksum += setup.userName(h.parameter() % 16).size();
            break;
        case VLM_COMM_RSP_PLAY_INFO:
            checksum += unsigned(playback.onPlayInfo(h.u32(12), h.u32(16)).requests.size());
            break;
        case VLM_COMM_RSP_MONTH_OF_DAY:
            checksum += playback.onMonth(h) + unsigned(playback.dates().size());
            break;
        case VLM_COMM_RSP_DAY_OF_HOURS:
            checksum += playback.onDayMap(h, payload, h.parameter()) + playback.table().abtRecord[h.u8(13)];
            break;
        default:
            break;
        }
    }
    // Drops half-written entries in both rings and forgets the open one. The entry point calls it
    // after every input as well, because the sink outlives the input.
    void protocolError(const QString&) override
    {
        video.AbortEntry();
        audio.AbortEntry();
        open = nullptr;
    }

    FrameRing video {64 * 1024};
    FrameRing audio {16 * 1024};
    FrameRing* open = nullptr;
    VelmarFrameHeaders headers;
    VelmarStatusTracker status;
    VelmarSetupImage setup;
    PrtcRequestBuilder requests;
    // Has to stay below requests: members are initialised in the order they are declared, and this
    // one is built from it.
    VelmarPlayback playback {requests};
    SYSTEMINFO_HEADER info;
    unsigned checksum = 0;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte sets the largest read, from 1 to 64 bytes: a value of 200 gives 1 + 8 = 9.
    // The input thus chooses how its own frames are split.
    const qint64 chunk = 1 + data[0] % 64;
    static FuzzSink* sink = new FuzzSink; // rings and buffers are reused across inputs, as in a client
    // New for each input, unlike the sink, so no framing state carries over from one input to the
    // next.
    PrtcReceiver receiver(*sink, 0x10000); // room for a day map
    size_t pos = 1;
    auto read = [&](char* dest, qint64 n) -> qint64 {
        // Never more than was asked for or is left, so the copy stays inside the input.
        const qint64 take = std::min<qint64>({n, chunk, qint64(size - pos)});
        std::memcpy(dest, data + pos, size_t(take));
        pos += size_t(take);
        return take;
    };
    while (pos < size) {
        const auto r = receiver.receive(read, qint64(size - pos));
        if (r.failed) {
            // A failed receiver takes nothing more until it is reset.
            receiver.reset();
            ++pos; // look for framing again a byte further on
        } else if (r.consumed == 0) {
            // No progress and no failure would otherwise repeat the same call without end.
            break;
        }
    }
    sink->protocolError(QString()); // an input may end inside a frame
    return 0;
}
