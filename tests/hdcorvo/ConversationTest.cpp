/*
 * Drives a DeviceConversation from login to the end of the link without a recorder. The fixture
 * feeds it network events through deliver(), a fake network logs the requests it sends back, and
 * RecordingView logs what the user would be shown. The helpers build on each other: walkToStatus()
 * gives the answers up to the status request, status() names the present channels, and frame()
 * then supplies their pictures. Most checks compare those two logs, so the order of events matters
 * as much as their content. The last test leaves the conversation aside and checks which work
 * files the clean-up removes.
 */
#include "KeyFrame.h"

#include "hdcorvo/app/DeviceConversation.h"
#include "hdcorvo/app/WorkFiles.h"
#include "hdcorvo/dec/DeviceDecoder.h"
#include "hdcorvo/net/FakeDeviceNet.h"
#include "tests/tools/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Each call becomes one string in a single list, so one comparison checks both the texts and the
// order across different kinds of call.
struct RecordingView : DeviceConversation::View
{
    QStringList shown; // "status: …", "message: …", "hide", "firmware: on|off", "disabled", "cleanup"
    void showStatus(const QString &t) override { shown << "status: " + t; }
    void hideStatus() override { shown << "hide"; }
    void showMessage(const QString &t) override { shown << "message: " + t; }
    void setFirmwareButtonEnabled(bool on) override { shown << (on ? "firmware: on" : "firmware: off"); }
    void disableDialog() override { shown << "disabled"; }
    void endPanelDialogs() override { shown << "end panel"; }
    void closeWithCleanup() override { shown << "cleanup"; }
};

// Two 32-bit numbers in the recorder's byte order. As a login answer, (0, 0) is accepted and (0,
// -1) is refused.
QByteArray le32(qint32 a, qint32 b)
{
    QByteArray d(8, '\0');
    qToLittleEndian(a, d.data());
    qToLittleEndian(b, d.data() + 4);
    return d;
}

// The conversation is declared last and so is destroyed first, while the network, decoder and view
// it was built with still exist. Keep that order when adding members.
class Conversation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestLoop::ensureApp();
        ASSERT_TRUE(dir.isValid());
        // The trailing slash is needed because file paths are made by plain joining, as in folder
        // + "cam0.bmp".
        folder = dir.path() + '/';
        for (int i = 0; i < 16; ++i)
            decoder.Init_Decoder(-1);
        conversation = std::make_unique<DeviceConversation>(net, decoder, view, folder);
    }

    // Every event built here carries handle 7, which is the 7 in the expected calls such as
    // "RequestDVRInfo 7 0".
    void deliver(int code, const QByteArray &data) { conversation->OnDeviceNetworkEvent({7, code, data}); }

    // Login, device information (4 channels), five name lists, storage.
    void walkToStatus(int channels = 4)
    {
        deliver(0, le32(0, 0));
        QByteArray info(48, '\0');
        info[0] = 20;
        // This count later cuts the status masks: with 4, only channels 0 to 3 can be asked for a
        // picture.
        info[1] = char(channels);
        info[3] = 3;
        deliver(1, info);
        // Each list is a 4-byte head with kind and count, followed by name slots of 40 bytes. Kind
        // 5 ends up at index 4 of recorderLists().
        for (int kind = 1; kind <= 5; ++kind) {
            QByteArray list(4, '\0');
            list[0] = char(kind);
            list[1] = 1;
            deliver(8, list + QByteArray("NAME").leftJustified(40, '\0'));
        }
        deliver(45, QByteArray(134, '\0'));
    }

    // The two masks sit at bytes 12 and 14. A channel counts as present only when its bit is set
    // in both.
    void status(quint16 a, quint16 b)
    {
        QByteArray s(16, '\0');
        qToLittleEndian(a, s.data() + 12);
        qToLittleEndian(b, s.data() + 14);
        deliver(2, s);
    }

    // The picture goes into the fake network first, and the event carries only a 32-byte head with
    // channel, length and kind. If the fake does not take the bytes, the ASSERT returns before any
    // event is delivered.
    void frame(int channel, const QByteArray &bytes, int kind = 1)
    {
        ASSERT_TRUE(net.fillFrame(channel, bytes)) << channel;
        QByteArray head(32, '\0');
        qToLittleEndian<qint16>(qint16(channel), head.data() + 2);
        qToLittleEndian<qint32>(qint32(bytes.size()), head.data() + 12);
        head[24] = char(kind);
        deliver(3, head);
    }

    int configRequests() const { return int(net.calls.filter("RequestConfigData").size()); }

    QTemporaryDir dir;
    QString folder;
    FakeDeviceNet net;
    DeviceDecoder decoder;
    RecordingView view;
    std::unique_ptr<DeviceConversation> conversation;
};

} // namespace

TEST_F(Conversation, WalksTheRecorderThroughItsAnswersInOrder)
{
    walkToStatus();
    EXPECT_EQ(net.calls, (QStringList {"RequestDVRInfo 7 0", "RequestListName 7 1", "RequestListName 7 2",
                                       "RequestListName 7 3", "RequestListName 7 4", "RequestListName 7 5",
                                       "RequestStorageInfo 7", "RequestDVRStatus 7"}));
    EXPECT_EQ(view.shown, (QStringList {"status: Connect HD DVR : Success!!",
                                        "status: Request Model Information : Please Wait...",
                                        "status: Request Config Data : Please Wait...", "firmware: on"}));
    EXPECT_EQ(conversation->recorderLists()[4], (QList<QByteArray> {"NAME"}));
    // The channel count from byte 1 of the information answer is found at byte 14 of the block.
    EXPECT_EQ(conversation->dvrInfoBlock().at(14), 4);
}

TEST_F(Conversation, SnapshotsExactlyThePresentChannelsThenAsksForTheConfiguration)
{
    walkToStatus(4);
    // Drops the calls of the walk, so the counts below concern only what the status answer sets
    // off.
    net.calls.clear();
    status(0x00FF, 0x0035); // both masks: 0, 2, 4, 5; only 0 and 2 are below the count of 4
    // The blank at the end of the filter keeps "RequestLiveVideoStop" out of the count.
    EXPECT_EQ(net.calls.filter("RequestLiveVideo ").size(), 2);
    EXPECT_TRUE(net.calls.contains("RequestLiveVideo 7 2 1 524288 3"));

    const QByteArray key = ffmpegKeyFrame(720, 480);
    ASSERT_FALSE(key.isEmpty());
    frame(0, key, 2); // not a key-frame kind: nothing taken
    EXPECT_FALSE(QFile::exists(folder + "cam0.bmp"));
    frame(0, key);
    EXPECT_EQ(configRequests(), 0);
    frame(0, key); // a second frame of a done channel changes nothing
    // Kind 4 is taken like kind 1. Channel 2 is the last one pending, so this frame is what
    // releases the configuration request.
    frame(2, key, 4);
    EXPECT_EQ(net.calls.filter("RequestLiveVideoStop").size(), 2);
    EXPECT_EQ(configRequests(), 1);
    frame(2, key); // late frames do not ask again
    EXPECT_EQ(configRequests(), 1);

    const QStringList files = QDir(folder).entryList({"cam*.bmp"});
    EXPECT_EQ(files, (QStringList {"cam0.bmp", "cam2.bmp"}));
    EXPECT_TRUE(fileSays(folder + "cam2.bmp").contains("720 x 480 x 32")) << fileSays(folder + "cam2.bmp").toStdString();
}

TEST_F(Conversation, NoPresentChannelAsksForTheConfigurationAtOnce)
{
    walkToStatus(4);
    // Bits 8 to 11 agree in both masks but lie above the count of 4, so no channel is left to wait
    // for.
    status(0x0F00, 0x0F00);
    EXPECT_EQ(net.calls.filter("RequestLiveVideo").size(), 0);
    EXPECT_EQ(configRequests(), 1);
}

TEST_F(Conversation, MissingKeyFramesStopWaitingAfterTheWait)
{
    walkToStatus(4);
    status(0x000F, 0x000F);
    // Called directly, so the test does not have to sit through the wait. All four channels are
    // still pending, hence four stops and then one configuration request.
    conversation->snapshotWaitExpired();
    EXPECT_EQ(net.calls.filter("RequestLiveVideoStop").size(), 4);
    EXPECT_EQ(configRequests(), 1);
}

TEST_F(Conversation, PictureSizesDecideTheFile)
{
    // One row for each channel, so the row index is also the number in the file name. The 480 x
    // 272 stream yields a picture of 264 lines.
    const struct { int w, h; bool file; const char *says; } cases[] = {
        {1920, 1080, true, "1920 x 1080 x 32"},
        {480, 272, true, "480 x 264 x 32"},
        {176, 144, false, ""},  // its size code stays below 300,000
        {2560, 1440, false, ""}, // larger than the decode buffer: refused
    };
    walkToStatus(4);
    status(0x000F, 0x000F);
    for (int i = 0; i < 4; ++i) {
        const QByteArray key = ffmpegKeyFrame(cases[i].w, cases[i].h);
        ASSERT_FALSE(key.isEmpty());
        frame(i, key);
        const QString path = folder + QStringLiteral("cam%1.bmp").arg(i);
        EXPECT_EQ(QFile::exists(path), cases[i].file) << cases[i].w;
        if (cases[i].file) {
            EXPECT_TRUE(fileSays(path).contains(cases[i].says)) << fileSays(path).toStdString();
        }
    }
    // The two channels without a file still count as done; otherwise the request would not come
    // before the wait ran out.
    EXPECT_EQ(configRequests(), 1);
    // The code is the width's digits followed by the height's: 176 and 144 give 176144, which is
    // below 300,000, while 720 and 480 give 720480.
    EXPECT_EQ(DeviceDecoder::ResultCode({720, 480}), 720480);
    EXPECT_EQ(DeviceDecoder::ResultCode({1920, 1080}), 19201080);
    EXPECT_EQ(DeviceDecoder::ResultCode({176, 144}), 176144);
}

TEST_F(Conversation, RefusedLoginTellsTheUserAndCleansUp)
{
    deliver(0, le32(0, -1));
    EXPECT_EQ(view.shown, (QStringList {"disabled", "hide", "message: Login Failed!\nClose Program..", "cleanup"}));
    EXPECT_TRUE(net.calls.isEmpty());
}

TEST_F(Conversation, DisconnectEndsOnceAndCancelNeedsAHandle)
{
    conversation->cancel();
    EXPECT_TRUE(net.calls.isEmpty()) << "no handle, nothing to disconnect";
    deliver(0, le32(0, 0));
    conversation->cancel();
    EXPECT_TRUE(net.calls.contains("Disconnect 7"));
    // With this flag set the end is announced as a reboot, even though the link was cancelled.
    // Without it a cancelled link ends with no message, as the next test shows.
    conversation->setRestartRequested(true);
    view.shown.clear();
    deliver(5, {});
    // The second end event must add nothing to the list, or the clean-up would run twice.
    deliver(5, {});
    EXPECT_EQ(view.shown, (QStringList {"end panel", "message: System Reboot", "cleanup"}));
}

// Every end of the link closes the panel's open category first; only a link the tool did not end
// itself is reported as lost.
TEST_F(Conversation, ALinkTheToolDidNotEndIsReportedLost)
{
    const QString lost = "message: DVR Connection Lost!\nClose Program..";
    const struct { const char *road; bool cancel; bool refuse; QStringList shown; } cases[] = {
        {"recorder gone", false, false, {"end panel", lost, "cleanup"}},
        {"Cancel", true, false, {"end panel", "cleanup"}},
        {"Cancel the library refuses", true, true, {"end panel", "cleanup"}},
    };
    for (const auto &c : cases) {
        // An ended conversation ignores further end events, so each case needs a new one.
        conversation = std::make_unique<DeviceConversation>(net, decoder, view, folder);
        deliver(0, le32(0, 0));
        view.shown.clear();
        if (c.refuse)
            net.refused = {"Disconnect"};
        if (c.cancel)
            conversation->cancel();
        // A refused Disconnect is followed by no end event, so cancel() itself has to close the
        // panel, clean up and drop the handle.
        if (!c.refuse)
            deliver(5, {});
        EXPECT_EQ(view.shown, c.shown) << c.road;
        EXPECT_EQ(conversation->connectionHandle(), -1) << c.road;
        net.refused.clear();
    }
}

TEST_F(Conversation, EventsAfterTheChainGoToTheirHandlers)
{
    int transfers = 0;
    // Starts at a value the event does not carry, so the 4 checked below can only come from the
    // signal.
    int audio = -1;
    QObject::connect(conversation.get(), &DeviceConversation::transferResult, [&](const NetEvent &e) {
        ++transfers;
        audio = e.arg3;
    });
    conversation->OnDeviceNetworkEvent({7, 22, QByteArray(12, '\0'), 0, 0, 4});
    conversation->OnDeviceNetworkEvent({7, 77, {}}); // unknown: nothing
    EXPECT_EQ(transfers, 1);
    EXPECT_EQ(audio, 4);
}

TEST(HdCorvoWorkFiles, CleanUpDeletesOnlyItsOwnFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    // The names sit on both sides of each limit: cam15.bmp and lumolog4.log must go, while
    // cam16.bmp and lumolog5.log must stay.
    const QStringList ours {"cam0.bmp", "cam15.bmp", "Download.ini", "TEMP.ini", "Upload.ini", "lumolog4.log"};
    const QStringList theirs {"Default.ini", "cam16.bmp", "lumolog5.log", "notes.txt"};
    for (const QString &name : ours + theirs) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(folder + "TEMP.ini", QFile::ReadOwner); // read-only files go too
    WorkFiles::CleanUp(folder);
    for (const QString &name : ours)
        EXPECT_FALSE(QFile::exists(folder + name)) << name.toStdString();
    for (const QString &name : theirs)
        EXPECT_TRUE(QFile::exists(folder + name)) << name.toStdString();
}
