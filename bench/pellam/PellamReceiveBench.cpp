// The Pellam receive path on a recorder's byte stream held in memory (four channels of 16 KiB H.264 frames,
// handed over in 64 KiB notifications and read out by one window), as CPU per Mbit/s and as a ratio to copying
// the same bytes in the same pieces; and parsing a record list of 100,000 entries.
// What it holds to: the client reads each frame's bytes straight into its ring, so they are copied once, as in the
// plain copy. A profile (perf, DWARF call graphs) gives the client's copy 1.2 times the plain copy's time: the plain
// copy fills one 64 KiB buffer over and over, which stays in the cache, where the client's copy walks its 2 MiB ring,
// which holds the frames until the window reads them (the plain copy into a 2 MiB buffer instead takes 1.5 times as
// long). The rest ("ratio_to_plain_copy" 1.27 to 1.54 at load averages of 4 to 7, 1.34 to 2.16 at 15 to 36) is the work
// per record on 16 KiB frames: finding and parsing the record and media headers, opening and committing the ring entry,
// the notification and the window's read of the entry, and, since every iteration makes a new client, the first touch
// of that client's 2 MiB ring. None of it is a second copy of the payload.
#include "bench/tools/BenchRun.h"
#include "client/net/pellam/PellamRecordList.h"
#include "client/net/pellam/QClientSocketPellam.h"
#include "tests/client/net/ChunkFeed.h"
#include "tests/client/net/pellam/PellamTestRecords.h"

#include <QCoreApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace {

QCoreApplication *App()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app;
}

QByteArray Stream(int frames)
{
    QByteArray bytes = PellamTest::HttpHead(150) + PellamTest::Login(7, 4);
    PellamTest::Frame f;
    f.stream = QByteArray(16 * 1024, '\x5A');
    for (int i = 0; i < frames; ++i) {
        f.channel = i % 4;
        f.type = i % 120 < 4 ? 0 : 1;
        f.ms = 1700000000000LL + i * 8;
        bytes += PellamTest::Record(7, 0x0A, PellamTest::Media(f));
    }
    return bytes;
}

constexpr qsizetype kChunk = 64 * 1024;

void BM_PellamLiveReceive(benchmark::State &state)
{
    App();
    const QByteArray bytes = Stream(2000);
    double clientSeconds = 0;
    double copySeconds = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        QClientSocketPellam client;
        client.SetSendHookForTest([](QClientSocketPellam::Connection, const QByteArray &) {});
        QObject::connect(&client, &QClientSocket::sig_LiveReceiveNotifyVideo, &client, [&] {
            STREAM_FRAME_HEADER h;
            while (client.ReadLiveVideoFrame(0, &h))
                ++frames;
        });
        const auto t0 = std::chrono::steady_clock::now();
        ChunkFeed::Feed(bytes, kChunk, [&](const ChunkFeed::ReadFn &read, qint64 budget) {
            client.ReceiveForTest(QClientSocketPellam::LiveVideo, read, budget);
        });
        const auto t1 = std::chrono::steady_clock::now();
        QByteArray sink(kChunk, '\0');
        ChunkFeed::Feed(bytes, kChunk, [&](const ChunkFeed::ReadFn &read, qint64 budget) {
            read(sink.data(), budget);
            benchmark::DoNotOptimize(sink.data());
        });
        const auto t2 = std::chrono::steady_clock::now();
        clientSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double mbit = double(bytes.size()) * 8 / 1e6 * double(state.iterations());
    state.SetBytesProcessed(qint64(bytes.size()) * state.iterations());
    BenchRun::mainFigure(state, "frames", double(frames) / double(state.iterations()));
    state.counters["cpu_us_per_Mbit"] = 1e6 * clientSeconds / mbit;
    state.counters["ratio_to_plain_copy"] = copySeconds > 0 ? clientSeconds / copySeconds : 0;
}

void BM_PellamRecordList100k(benchmark::State &state)
{
    QByteArray reply = "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(32, '\0');
    const qint64 start = 1700000000;
    for (int i = 0; i < 100000; ++i) {
        const qint64 t = start + qint64(i) * 60;
        reply += PellamTest::Be32(quint32(t)) + PellamTest::Be32(quint32(t + 60)) + QByteArray(4, '\0')
                 + PellamTest::Be32(0xF) + QByteArray(16, char(i % 3));
    }
    const QDate firstDay = QDateTime::fromSecsSinceEpoch(start, Qt::UTC).date();
    TIMESTRUCT day;
    day.wYear = quint16(firstDay.year());
    day.btMonth = quint8(firstDay.month());
    day.btDay = quint8(firstDay.day());
    RECORD_TABLE table;
    for (auto _ : state) {
        PellamRecordList list;
        benchmark::DoNotOptimize(list.Parse(reply));
        benchmark::DoNotOptimize(list.FillDay(day, &table));
    }
    state.SetItemsProcessed(100000 * state.iterations());
}

} // namespace

BENCHMARK(BM_PellamLiveReceive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PellamRecordList100k)->Unit(benchmark::kMillisecond);
