// Feeds arbitrary bytes, in arbitrary chunks, through the PRTC receiver and the reply parsers.
#include "client/net/velmar/PrtcFrameType.h"
#include "client/net/velmar/PrtcLoginInfo.h"
#include "client/net/velmar/PrtcReceiver.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class FuzzSink : public PrtcReceiver::Sink
{
public:
    PrtcReceiver::Route route(const PrtcHeader& h) override
    {
        switch (h.type()) {
        case VLM_COMM_RSP_LIVE_VIDEO:
        case VLM_COMM_RSP_LIVE_AUDIO:
            return PrtcReceiver::Route::Media;
        case VLM_COMM_RSP_PLAY_INFO:
            return PrtcReceiver::Route::Skip;
        default:
            return PrtcReceiver::Route::Control;
        }
    }
    char* mediaBuffer(const PrtcHeader& h) override
    {
        if (h.bodyLength() > 4096)
            return nullptr;
        media.resize(h.bodyLength());
        return media.data();
    }
    void mediaComplete(const PrtcHeader&) override {}
    void controlFrame(const PrtcHeader& h, QByteArrayView payload) override
    {
        if (h.type() == VLM_COMM_RSP_LOGIN)
            (void)PrtcLoginInfo::parse(h, payload).userRights();
    }
    void protocolError(const QString&) override {}

    std::vector<char> media;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const qint64 chunk = 1 + data[0] % 64;
    FuzzSink sink;
    PrtcReceiver receiver(sink, 8192);
    size_t pos = 1;
    auto read = [&](char* dest, qint64 n) -> qint64 {
        const qint64 take = std::min<qint64>({n, chunk, qint64(size - pos)});
        std::memcpy(dest, data + pos, size_t(take));
        pos += size_t(take);
        return take;
    };
    while (pos < size) {
        const auto r = receiver.receive(read, qint64(size - pos));
        if (r.failed) {
            receiver.reset();
            ++pos; // look for framing again a byte further on
        } else if (r.consumed == 0) {
            break;
        }
    }
    return 0;
}
