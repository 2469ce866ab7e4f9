// Load and save of a full device list (1024 devices in 128 groups) and of a tab file with 16 tabs, each
// reported in milliseconds and as a ratio to a plain QDomDocument parse or serialisation of the same
// file in the same run (ratio = our time / plain time).
#include "bench/tools/BenchRun.h"
#include "client/settings/DeviceListFile.h"
#include "client/settings/TabListFile.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

using namespace settings;

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed wall time rather than CPU time, so waiting for the disk counts too.
double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Zeroes the whole field first and copies at most width - 1 bytes, so the text always ends in a
// zero: 70 bytes into a 64-byte field keep the first 63. The width must be the field's real size
// and at least 1, since nothing here checks it.
void setText(char *f, int width, const QByteArray &bytes)
{
    std::memset(f, 0, width);
    std::memcpy(f, bytes.constData(), std::min<qsizetype>(bytes.size(), width - 1));
}

// Devices are dealt round the groups by id % 128, which gives each group eight: group 5 gets ids
// 5, 133, 261 and so on up to 901. The ids stay within 0 to 127, the same ones the first loop gave
// the groups.
DeviceGroupLists fullDeviceList()
{
    DeviceGroupLists lists;
    for (int g = 0; g < 128; ++g) {
        GROUPINFO group{};
        group.btGroupID = static_cast<quint8>(g);
        setText(group.szGroupName, 64, "Group " + QByteArray::number(g));
        lists.setGroupInfo(group);
    }
    for (int id = 0; id < 1024; ++id) {
        DEVICEINFO d{};
        d.wDeviceID = static_cast<quint16>(id);
        d.btModel = static_cast<quint8>(2 + id % 7);
        // The two escapes are the UTF-8 bytes of an accented e, so each name carries text outside
        // ASCII. The letter after them must not be a hex digit, or the compiler would read it as
        // part of the escape.
        setText(d.szDeviceName, 64, "Recorder " + QByteArray::number(id) + " \xc3\xa9tage");
        // The id is split into two numbers below 256, so each device has its own address: id 700
        // ends in 2 and 188.
        setText(d.szAddress, 64, "10.1." + QByteArray::number(id / 256) + '.' + QByteArray::number(id % 256));
        setText(d.szUser, 32, "admin");
        setText(d.szPassword, 36, "pass-" + QByteArray::number(id * 7919));
        d.wLivePort = 9010;
        d.wEventPort = 80;
        d.dwEnableCameraMask = 0xFFFF;
        lists.addDeviceInfo(static_cast<quint8>(id % 128), d, 0);
    }
    return lists;
}

// Even tabs are live grids and odd ones are maps, eight of each, with every tile and map item
// filled.
QList<VMTabInfo> sixteenTabs()
{
    QList<VMTabInfo> tabs;
    for (int n = 0; n < 16; ++n) {
        // A new object for each tab keeps the settings of one kind from leaking into the next tab;
        // the list takes a copy at the end of the turn.
        auto t = std::make_unique<VMTabInfo>();
        t->setName("Tab " + QByteArray::number(n));
        if (n % 2 == 0) {
            t->Type = TAB_TYPE_MULTI_LIVE;
            t->Live.clearMapping();
            t->Live.Layout = TAB_LAYOUT_8X8;
            for (int tile = 0; tile < kMaxTiles; ++tile) {
                // Numbers the cameras straight through, 16 to a device, with each live tab
                // starting 64 cameras after tab number n - 1 would. In tab 2, tile 17 is camera
                // 145 overall, which is device 9, camera 1.
                const int device = (n * 64 + tile) / 16, camera = tile % 16;
                VMCameoInfo &c = t->Live.Cameo[tile];
                c.DeviceID = static_cast<quint16>(device);
                c.CameraID = static_cast<quint8>(camera);
                setFixedText(c.DeviceName, "Recorder " + QByteArray::number(device));
                setFixedText(c.CameraName, "Camera " + QByteArray::number(camera + 1));
                // The way back from device and camera to the tile, which must agree with Cameo: in
                // tab 2, TileIndex[9][1] is 17.
                t->Live.TileIndex[device][camera] = static_cast<quint8>(tile);
            }
        } else {
            t->Type = TAB_TYPE_EMAP;
            setFixedText(t->EMap.BaseImage, "/srv/maps/floor.png");
            for (int i = 0; i < kMaxEMapItems; ++i) {
                VMEMapItemInfo &it = t->EMap.Items[i];
                it.Kind = VMEMapItemInfo::Camera;
                it.DeviceID = static_cast<quint16>(n * 32 + i);
                it.Channel = static_cast<quint8>(i % 16);
                setFixedText(it.ItemName, "Door " + QByteArray::number(i));
                setFixedText(it.IconPath, "/opt/tessar/rc/images/ScreenWindow/Emap/Camera/Camera_default.png");
                setFixedText(it.FontFamily, "Sans");
            }
            // Must match the number of items filled above.
            t->EMap.ItemCount = kMaxEMapItems;
        }
        tabs << *t;
    }
    return tabs;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Times one of our operations against the plain QDom work on the same file, and reports both.
template <typename Ours, typename Plain>
void compare(benchmark::State &state, Ours ours, Plain plain)
{
    double oursSeconds = 0;
    double plainSeconds = 0;
    // Both operations run in every turn, one straight after the other, so a busy spell of the
    // machine tends to weigh on both and disturbs the ratio less. The library's own time column
    // covers the two together; the separate figures are the counters below.
    for (auto _ : state) {
        auto t = Clock::now();
        ours();
        oursSeconds += seconds(t);
        t = Clock::now();
        plain();
        plainSeconds += seconds(t);
    }
    // The sums run over all turns, so they are divided by the turn count to give milliseconds for
    // one operation. The ratio needs no such division, as both sums cover the same turns.
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = oursSeconds * 1000 / n;
    state.counters["plain_ms"] = plainSeconds * 1000 / n;
    // A plain time of zero gives a ratio of 0, which mainFigure() reports as a failed case instead
    // of dividing by zero.
    BenchRun::mainFigure(state, "ratio", plainSeconds > 0 ? oursSeconds / plainSeconds : 0);
}

// The order of the members matters: the file is built from the folder's path, so dir must come
// first, and being destroyed last it removes the folder only after the others are gone. The
// constructor saves before it reads, so bytes holds exactly what our own save wrote.
struct DeviceFixture
{
    QTemporaryDir dir;
    DeviceListFile file{{ListFileStore(dir.path()), [] { return 0u; }}};
    DeviceGroupLists lists = fullDeviceList();
    QByteArray bytes;
    DeviceFixture()
    {
        file.save(lists, {});
        bytes = fileBytes(dir.path() + QLatin1Char('/') + DeviceListFile::kFileName);
    }
};

// The plain side parses bytes already in memory, so its time holds no file reading.
void BM_DeviceListLoad(benchmark::State &state)
{
    DeviceFixture f;
    DeviceGroupLists loaded;
    compare(state, [&] { f.file.load(loaded, {}); },
            [&] {
                QDomDocument doc;
                doc.setContent(QString::fromLatin1(f.bytes));
                benchmark::DoNotOptimize(doc);
            });
    // Taken from the last load, so a load that lost devices would show here.
    state.counters["devices"] = static_cast<double>(loaded.devices.size());
}
BENCHMARK(BM_DeviceListLoad)->Unit(benchmark::kMillisecond);

void BM_DeviceListSave(benchmark::State &state)
{
    DeviceFixture f;
    // Parsed once before the timing, so the plain side pays only for turning the finished document
    // into text and writing it. It writes to a file of its own and leaves the saved list alone.
    QDomDocument doc;
    doc.setContent(QString::fromLatin1(f.bytes));
    const QString plainPath = f.dir.path() + QStringLiteral("/plain.xml");
    compare(state, [&] { f.file.save(f.lists, {}); },
            [&] {
                QFile out(plainPath);
                out.open(QIODevice::WriteOnly | QIODevice::Truncate);
                out.write(doc.toString(1).toLatin1());
            });
}
BENCHMARK(BM_DeviceListSave)->Unit(benchmark::kMillisecond);

// Depends on the same member order as DeviceFixture, dir before file.
struct TabFixture
{
    QTemporaryDir dir;
    TabListFile file{{ListFileStore(dir.path()), QStringLiteral("/opt/tessar")}};
    QList<VMTabInfo> tabs = sixteenTabs();
    QByteArray bytes;
    // Knows a name for every id, in the same form the live tiles were given, so no lookup during a
    // load comes back empty.
    DeviceNameLookup devices = [](quint16 id) -> std::optional<QByteArray> { return "Recorder " + QByteArray::number(id); };
    TabFixture()
    {
        file.save(tabs, {});
        bytes = fileBytes(dir.path() + QLatin1Char('/') + TabListFile::kFileName);
    }
};

void BM_TabFileLoad(benchmark::State &state)
{
    TabFixture f;
    QList<VMTabInfo> loaded;
    compare(state, [&] { f.file.load(loaded, f.devices, QStringLiteral("/tmp"), {}); },
            [&] {
                QDomDocument doc;
                doc.setContent(QString::fromLatin1(f.bytes));
                benchmark::DoNotOptimize(doc);
            });
}
BENCHMARK(BM_TabFileLoad)->Unit(benchmark::kMillisecond);

// As with the device list, building the document stays outside the plain time.
void BM_TabFileSave(benchmark::State &state)
{
    TabFixture f;
    QDomDocument doc;
    doc.setContent(QString::fromLatin1(f.bytes));
    const QString plainPath = f.dir.path() + QStringLiteral("/plain.xml");
    compare(state, [&] { f.file.save(f.tabs, {}); },
            [&] {
                QFile out(plainPath);
                out.open(QIODevice::WriteOnly | QIODevice::Truncate);
                out.write(doc.toString(1).toLatin1());
            });
}
BENCHMARK(BM_TabFileSave)->Unit(benchmark::kMillisecond);

} // namespace
