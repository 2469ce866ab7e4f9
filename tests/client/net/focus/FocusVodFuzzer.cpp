// Feeds arbitrary bytes, in arbitrary chunks, through the receive path of the Focus playback connection: the
// login and record replies, the channel and play replies, property objects, media units into the per-channel
// rings and end-of-file reports; then reads the rings as a playback or backup window would.
#include "client/net/focus/QClientSocketFocus.h"

#include <QCoreApplication>

namespace {

TIMESTRUCT at(int second)
{
    TIMESTRUCT t;
    t.wYear = 2026;
    t.btMonth = 12;
    t.btDay = 17;
    t.btHour = 12;
    t.btSecond = quint8(second);
    return t;
}

struct Harness {
    Harness()
    {
        vod.setClock([this] { return now; });
    }
    int argc = 1;
    char name[5] = "fuzz";
    char* argv[2] = {name, nullptr};
    QCoreApplication app {argc, argv};
    QClientSocketFocus client;
    FocusVodLink& vod = client.VodForTest();
    qint64 now = 1'000'000;
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static Harness* h = new Harness; // rings are reused across inputs, as across connections of one client
    FocusVodLink& vod = h->vod;
    vod.resetForTest();
    const quint8 mode = data[1];
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 2, qsizetype(size) - 2);
    // The first half sets up the connection (login, minutes, opens); the window starts playing or backing up
    // in between, as it would once the login is in.
    const qsizetype half = bytes.size() / 2;
    vod.feedForTest(bytes.first(half), 1 + data[0] % 97);
    if (mode & 1) {
        vod.backup(at(mode >> 4), at(40), 0xFFFF, mode & 2);
    } else {
        vod.playControl(1);
        vod.selectChannels(mode & 4, 0xFFFF);
        vod.audio(0xFFFF);
        vod.playTime(at(0));
        vod.playControl(mode >> 5);
    }
    vod.feedForTest(bytes.sliced(half), 1 + data[0] % 97);
    STREAM_FRAME_HEADER header;
    const int reader = (mode >> 3) & 1;
    for (int i = 0; i < 64; ++i) {
        h->now += 250;
        const char* video = vod.readVideo(reader, &header);
        const char* audio = vod.readAudio(reader, &header);
        if (!video && !audio && i > 8)
            break;
    }
    vod.flowControl();
    QCoreApplication::processEvents(); // the queued per-channel requests run, with no socket to write to
    return 0;
}
