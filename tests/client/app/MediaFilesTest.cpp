/*
 * Checks three separate helpers of the client: the builders of picture and AVI file names, the
 * table of direction commands, and the recorder that writes live video to AVI files. The name and
 * direction tests compare plain return values. The recorder tests write real files into a
 * temporary folder, with frame headers from videoHeader and a disk that reports plenty of space.
 * One of them calls from a single thread, the other starts and stops a camera while a second
 * thread keeps writing to it.
 */
#include "client/app/LiveAviRecorder.h"
#include "client/app/MediaFileNames.h"
#include "client/app/PtzCommands.h"
#include "client/net/StreamFrameHeader.h"
#include "platform/DiskSpace.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Names = app::MediaFileNames;

namespace {

TEST(MediaFileNames, RecorderNamesBecomeHarmlessFileNames)
{
    struct Case
    {
        QString device, camera, expected;
    };
    // Each separator or forbidden character becomes one underscore, then leading dots go:
    // "../../etc" turns into ".._.._etc" and then "_.._etc". A name of dots alone becomes a single
    // underscore, so no part is left empty.
    const Case cases[] = {
        {"Gate", "Cam1", "[Gate]Cam1_20140305_140709.jpg"},
        {"../../etc", "passwd", "[_.._etc]passwd_20140305_140709.jpg"},
        {"..", "..", "[_]__20140305_140709.jpg"},
        {"a/b\\c", "x:y*z?\"<>|", "[a_b_c]x_y_z______20140305_140709.jpg"},
        {QString("tab\there"), QString("nl\nx"), "[tab_here]nl_x_20140305_140709.jpg"},
        {".hidden", " spaced ", "[hidden]spaced_20140305_140709.jpg"},
        {QString::fromUtf8("Caméra"), QString::fromUtf8("東門"), QString::fromUtf8("[Caméra]東門_20140305_140709.jpg")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Names::SnapshotName(c.device, c.camera, "20140305_140709", "jpg"), c.expected)
            << c.device.toStdString();
    // A recorder's bytes are UTF-8; a cut or broken sequence stays a character, never a separator.
    EXPECT_EQ(Names::SafePart(QByteArray("ab\xC3", 3)), QString::fromUtf8("ab\xEF\xBF\xBD"));
    // The length 4 keeps the zero byte and the "/b" behind it in the array; the name must end at
    // the zero.
    EXPECT_EQ(Names::SafePart(QByteArray("a\0/b", 4)), "a");
}

TEST(MediaFileNames, AviNamesAndFolders)
{
    // Channels count from zero but the name shows them from one, in two digits: 0 gives 01 and 15
    // gives 16.
    EXPECT_EQ(Names::AviBaseName("Front Door", 0, "20240305_140709"), "Front_Door_01_20240305_140709");
    EXPECT_EQ(Names::AviBaseName("../up", 15, "20240305_140709"), "_up_16_20240305_140709");
    // A '%' in a device's name is text, never a placeholder for the parts after it.
    EXPECT_EQ(Names::AviBaseName("Dev%1", 2, "20240305_140709"), "Dev%1_03_20240305_140709");
    EXPECT_EQ(Names::AviBaseName("%2%3", 0, "20240305_140709"), "%2%3_01_20240305_140709");
    EXPECT_EQ(Names::PathInFolder("D:\\Snap", "[Gate]Cam1.jpg"), "D:/Snap/[Gate]Cam1.jpg");
    EXPECT_EQ(Names::PathInFolder("/tmp/snap/", "a.jpg"), "/tmp/snap/a.jpg");
    // An empty result is the refusal: a file name that holds a separator, or a folder that is
    // empty, gives no path at all.
    EXPECT_EQ(Names::PathInFolder("/tmp/snap", "../a.jpg"), "");
    EXPECT_EQ(Names::PathInFolder("/tmp/snap", "sub/a.jpg"), "");
    EXPECT_EQ(Names::PathInFolder("", "a.jpg"), "");
}

TEST(PtzCommands, DirectionTable)
{
    using namespace app::PtzCommands;
    // Columns are the direction, the result for true and the result for false. Directions 5 and 0
    // give 0 both ways.
    const int table[][3] = {{2, 1, 32}, {4, 4, 33}, {6, 2, 32}, {8, 3, 33}, {5, 0, 0}, {0, 0, 0}};
    for (const auto &row : table) {
        EXPECT_EQ(ForDirection(row[0], true), row[1]) << row[0];
        EXPECT_EQ(ForDirection(row[0], false), row[2]) << row[0];
    }
}

STREAM_FRAME_HEADER videoHeader(int channel, int codec, quint32 size)
{
    // WriteVideo takes a bare pointer, so size must match the bytes handed over with this header.
    STREAM_FRAME_HEADER h;
    h.dwFrameKind = FRAME_KIND_LIVE_VIDEO;
    h.btChannel = quint8(channel);
    h.btVideoCodec = quint8(codec);
    h.wWidth = 704;
    h.wHeight = 480;
    h.dwDataSize = size;
    h.dwSeconds = 1700000000;
    return h;
}

class PlentyOfSpace : public platform::DiskSpace
{
public:
    qint64 freeBytes(const QString &) const override { return qint64(1) << 40; }
    qint64 totalBytes(const QString &) const override { return qint64(1) << 41; }
};

TEST(LiveAviRecorder, StartStopMaskAndBounds)
{
    QTemporaryDir dir;
    PlentyOfSpace space;
    app::LiveAviRecorder recorder(&space);
    EXPECT_EQ(recorder.Start(1024, 0, dir.path(), "x", -1), 1);
    EXPECT_EQ(recorder.Start(3, 16, dir.path(), "x", -1), 1);
    EXPECT_EQ(recorder.CameraMask(3), 0u);
    ASSERT_EQ(recorder.Start(3, 2, dir.path(), "cam", 5), 0);
    EXPECT_EQ(recorder.CameraMask(3), 0x4u);
    EXPECT_TRUE(recorder.IsRecording(3, 2));
    // A frame of a channel beyond the table or of MJPEG is not recorded and is no failure.
    EXPECT_EQ(recorder.WriteVideo(3, videoHeader(40, 2, 4), "abcd"), 0);
    EXPECT_EQ(recorder.WriteVideo(3, videoHeader(2, 4, 4), "abcd"), 0);
    EXPECT_EQ(recorder.StopDevice(3), 0x4u);
    EXPECT_FALSE(recorder.IsRecording(3, 2));
    // A folder that cannot be written refuses the recording.
    EXPECT_NE(recorder.Start(4, 0, dir.path() + "/missing/folder", "cam", 5), 0);
    EXPECT_EQ(recorder.CameraMask(4), 0u);
}

// A stop on the GUI thread while a client thread writes the same camera never lands inside a write.
TEST(LiveAviRecorder, StopWhileWriting)
{
    QTemporaryDir dir;
    PlentyOfSpace space;
    app::LiveAviRecorder recorder(&space);
    const QByteArray frame(2000, '\x11');
    std::atomic<bool> done{false};
    std::thread writer([&] {
        int gop = 0;
        while (!done.load()) {
            STREAM_FRAME_HEADER h = videoHeader(0, 2, quint32(frame.size()));
            h.wFrameIndex = quint16(gop++ % 30);
            recorder.WriteVideo(7, h, frame.constData());
        }
    });
    // Each round has its own base name, r0 to r49, so no recording replaces another and 50 files
    // must remain.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(recorder.Start(7, 0, dir.path(), QStringLiteral("r%1").arg(i), -1), 0);
        recorder.Stop(7, 0);
    }
    // The writer loops until this flag is set, so it has to come before the join.
    done = true;
    writer.join();
    EXPECT_EQ(QDir(dir.path()).entryList({"*.avi"}).size(), 50);
}

} // namespace
