// The frame receiver: reassembly whatever the chunking, and every length from the peer checked.
#include "client/net/velmar/PrtcFrame.h"
#include "client/net/velmar/PrtcFrameType.h"
#include "client/net/velmar/PrtcReceiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Writes every callback as one line of text, so a whole run can be compared with a list of
// strings. PLAY_INFO frames are routed to Skip and must leave no line.
class RecordingSink : public PrtcReceiver::Sink
{
public:
    PrtcReceiver::Route route(const PrtcHeader& h) override
    {
        if (h.type() == VLM_COMM_RSP_LIVE_VIDEO || h.type() == VLM_COMM_RSP_LIVE_AUDIO)
            return PrtcReceiver::Route::Media;
        if (h.type() == VLM_COMM_RSP_PLAY_INFO)
            return PrtcReceiver::Route::Skip;
        return PrtcReceiver::Route::Control;
    }
    char* mediaBuffer(const PrtcHeader& h) override
    {
        // Returning null tells the receiver there is no place for this frame; it then passes over
        // the frame and goes on.
        if (h.bodyLength() > mediaRoom)
            return nullptr;
        // The buffer is sized by bodyLength(), while the log takes payloadLength() bytes, so only
        // the payload shows up in the line.
        media.assign(h.bodyLength(), 0);
        return media.data();
    }
    void mediaComplete(const PrtcHeader& h) override
    {
        log.push_back("media " + std::to_string(h.type()) + " " +
                      std::string(media.data(), h.payloadLength()));
    }
    void controlFrame(const PrtcHeader& h, QByteArrayView payload) override
    {
        log.push_back("control " + std::to_string(h.type()) + " " + std::string(payload.data(), payload.size()));
    }
    void protocolError(const QString& reason) override { log.push_back("error " + reason.toStdString()); }
    bool holdMedia(const PrtcHeader&) override { return hold; }

    std::vector<std::string> log;
    bool hold = false;
    std::vector<char> media;
    quint64 mediaRoom = 1 << 20;
};

QByteArray frame(quint16 type, const QByteArray& payload)
{
    return PrtcFrame::build(PrtcHeader(type), payload);
}

// Plays the connection. chunk limits what a single read returns, and perNotification limits what
// one receive() call is told is there, so frames can be split in both ways.
struct Feed {
    QByteArray bytes;
    qsizetype pos = 0;
    qint64 chunk = 1 << 30;
    PrtcReceiver::ReadFn reader()
    {
        // The function captures this, so the Feed must outlive it. All readers made from one Feed
        // share pos and continue where the last one stopped.
        return [this](char* dest, qint64 n) {
            const qint64 take = std::min<qint64>({n, chunk, bytes.size() - pos});
            std::memcpy(dest, bytes.constData() + pos, take);
            pos += take;
            return take;
        };
    }
    // Runs notifications until the bytes are gone or the receiver stops taking them.
    void drain(PrtcReceiver& receiver, qint64 perNotification)
    {
        for (int guard = 0; pos < bytes.size() && guard < 1000000; ++guard) {
            const auto r = receiver.receive(reader(), std::min<qint64>(perNotification, bytes.size() - pos));
            // A call that takes nothing is the sign of a held or failed receiver. Trying again
            // would change nothing until the test steps in.
            if (r.failed || r.consumed == 0)
                break;
        }
    }
};

// One line for each frame of mixedStream() except the skipped one. The space after "control 36"
// belongs to an empty payload.
const std::vector<std::string> kExpected = {
    "control 2 login",
    "media 5 video-frame",
    "control 36 ",
    "media 6 tone",
    "control 3 status",
};

QByteArray mixedStream()
{
    // Covers all three routes and a frame with no payload. The skipped frame sits in the middle,
    // so a wrong skip length would spoil the frames after it.
    return frame(VLM_COMM_RSP_LOGIN, "login") + frame(VLM_COMM_RSP_LIVE_VIDEO, "video-frame") +
        frame(VLM_COMM_RSP_PLAY_INFO, "skipped whole") + frame(VLM_COMM_RSP_UNNAMED, "") +
        frame(VLM_COMM_RSP_LIVE_AUDIO, "tone") + frame(VLM_COMM_RSP_STATUS, "status");
}

}

TEST(PrtcReceiver, SameFramesWhateverTheChunking)
{
    // The sizes lie around the 32-byte header and the 36-byte empty frame, where an error by one
    // would show.
    for (qint64 chunk : {1, 3, 31, 32, 33, 36, 1000}) {
        RecordingSink sink;
        PrtcReceiver receiver(sink);
        Feed feed {mixedStream()};
        feed.chunk = chunk;
        // With at most seven bytes announced at a time, a header alone needs five calls, so a
        // part-read frame has to survive from one call to the next.
        feed.drain(receiver, chunk == 1 ? 1 : 7);
        EXPECT_EQ(sink.log, kExpected) << "chunk " << chunk;
        EXPECT_EQ(feed.pos, feed.bytes.size());
    }
}

TEST(PrtcReceiver, AtMostOneReadPerTurnAndTheBudgetIsKept)
{
    RecordingSink sink;
    PrtcReceiver receiver(sink);
    Feed feed {mixedStream()};
    int reads = 0;
    auto counting = [&](char* d, qint64 n) { ++reads; return feed.reader()(d, n); };
    // Allows three reads although every byte is on offer. The login takes two, one for the header
    // and one for the body, and the third gets the next header.
    const auto r = receiver.receive(counting, feed.bytes.size(), 3);
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(sink.log.size(), 1u) << "header and body of the login, then the next header";
    // Now the reads are plentiful and the ten bytes are the limit. What both calls report must add
    // up to the feed's position.
    const auto rest = receiver.receive(counting, 10, 100);
    EXPECT_LE(rest.consumed, 10);
    EXPECT_EQ(r.consumed + rest.consumed, feed.pos);
}

TEST(PrtcReceiver, OversizedFramesAreSkippedAndTheStreamGoesOn)
{
    RecordingSink sink;
    // The 12-byte video payload is over the room of 8, and the 100-byte setup payload is over the
    // receiver's limit of 64. Neither is an error: no line is logged for them and the status frame
    // behind still arrives.
    sink.mediaRoom = 8;
    PrtcReceiver receiver(sink, 64);
    Feed feed {frame(VLM_COMM_RSP_SETUP_INFO, QByteArray(100, 's')) + frame(VLM_COMM_RSP_LIVE_VIDEO, "far too long") +
               frame(VLM_COMM_RSP_STATUS, "ok")};
    feed.chunk = 5;
    feed.drain(receiver, 1000);
    EXPECT_EQ(sink.log, std::vector<std::string>{"control 3 ok"});
}

TEST(PrtcReceiver, LostFramingIsReportedOnce)
{
    struct Case {
        const char* name;
        QByteArray stream;
        std::string error;
    };
    QByteArray hugeLength = frame(VLM_COMM_RSP_STATUS, "x");
    // Little-endian for 0x7FFFFFF0, just under the signed 32-bit limit. Adding the 36 bytes of
    // framing to it in an int would overflow.
    hugeLength[8] = '\xF0'; hugeLength[9] = '\xFF'; hugeLength[10] = '\xFF'; hugeLength[11] = '\x7F';
    QByteArray badEnd = frame(VLM_COMM_RSP_STATUS, "x");
    badEnd[badEnd.size() - 1] = 'Q';
    QByteArray badMediaEnd = frame(VLM_COMM_RSP_LIVE_VIDEO, "v");
    badMediaEnd[badMediaEnd.size() - 1] = 'Q';
    const Case cases[] = {
        {"garbage", QByteArray(64, '\x5A'), "error Invalid frame start"},
        {"huge length", hugeLength, "error Invalid frame length"},
        {"control end mark", badEnd, "error Invalid frame end"},
        {"media end mark", badMediaEnd, "error Invalid frame end"},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        PrtcReceiver receiver(sink);
        // The login in front shows that good frames are delivered before the fault. The status
        // frame behind must not appear, since the receiver does not look for a new start by
        // itself.
        Feed feed {frame(VLM_COMM_RSP_LOGIN, "ok") + c.stream + frame(VLM_COMM_RSP_STATUS, "after")};
        feed.drain(receiver, 1 << 20);
        EXPECT_EQ(sink.log, (std::vector<std::string> {"control 2 ok", c.error})) << c.name;
        EXPECT_TRUE(receiver.failed());
        EXPECT_EQ(receiver.receive(feed.reader(), 100).consumed, 0) << "a failed stream is left alone";
        receiver.reset();
        EXPECT_FALSE(receiver.failed());
    }
}

TEST(PrtcReceiver, AMediaFrameWithoutRoomWaitsInTheConnection)
{
    // A backup's ring full behind its reader: nothing behind the frame's header is taken until there is room, and
    // then every frame comes whole, in order.
    RecordingSink sink;
    PrtcReceiver receiver(sink);
    Feed feed {mixedStream()};
    sink.hold = true;
    // Everything is on offer, but the video frame's header is the last thing taken: 41 bytes of
    // login frame and that header.
    receiver.receive(feed.reader(), feed.bytes.size());
    EXPECT_TRUE(receiver.held());
    const qsizetype stopped = feed.pos;
    EXPECT_EQ(stopped, frame(VLM_COMM_RSP_LOGIN, "login").size() + PrtcHeader::kSize);
    // Calling again while held takes nothing, so a caller may repeat it on every notification.
    EXPECT_EQ(receiver.receive(feed.reader(), feed.bytes.size() - feed.pos).consumed, 0);
    EXPECT_EQ(feed.pos, stopped);
    sink.hold = false;
    // The frame goes on from the header already read, so the log has to be the full list with
    // nothing lost or doubled.
    feed.drain(receiver, feed.bytes.size());
    EXPECT_FALSE(receiver.held());
    EXPECT_EQ(sink.log, kExpected);
}
