/*
 * Drives ConfigTransfer and DeviceConversation from both ends without a recorder or a window:
 * events go in by hand, and the calls and texts that come out are compared as whole lists. The
 * fixture logs in first; then a download fills the transfer buffer and reports event 22, which
 * ends with the panel loading the file, while OK and Apply take the opposite road, from the
 * panel's save to the network call. Uploads are refused until a download has succeeded, so the
 * upload tests begin with one. The recorded lists grow until cleared, so a test clears them before
 * the step it judges. The pre-processing of the configuration text is tested apart, without the
 * fixture.
 */
#include "StubPanel.h"

#include "corvo_hd/panel/IniFile.h"
#include "hdcorvo/app/ConfigDownload.h"
#include "hdcorvo/app/DeviceConversation.h"
#include "hdcorvo/dec/DeviceDecoder.h"
#include "hdcorvo/net/FakeDeviceNet.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/FifoRelease.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

#include <gtest/gtest.h>

namespace {

// Keeps messages and the closing in one list so that their order can be compared; status texts and
// button states are dropped, since no test here asks for them.
struct QuietView : DeviceConversation::View
{
    QStringList shown;
    void showStatus(const QString &) override {}
    void hideStatus() override {}
    void showMessage(const QString &t) override { shown << "message: " + t; }
    void setFirmwareButtonEnabled(bool) override {}
    void disableDialog() override {}
    void endPanelDialogs() override {}
    void closeWithCleanup() override { shown << "cleanup"; }
};

// Packs event data as the conversation receives it: four bytes a value, lowest byte first,
// whatever the host's own order. words({1, -1}) gives 01 00 00 00 ff ff ff ff.
QByteArray words(std::initializer_list<qint32> values)
{
    QByteArray b;
    for (qint32 v : values) {
        char w[4];
        qToLittleEndian(v, w);
        b.append(w, 4);
    }
    return b;
}

class Transfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestLoop::ensureApp();
        // The slash at the end matters: file paths are made by plain joining, as in folder +
        // "Download.ini". The folder has to be set before the two objects below are built with it.
        folder = dir.path() + '/';
        conversation = std::make_unique<DeviceConversation>(net, decoder, conversationView, folder);
        transfer = std::make_unique<ConfigTransfer>(net, *conversation, panel, view, folder);
        transfer->setNtpServer("ntp.test");
        conversation->OnDeviceNetworkEvent({7, 0, words({0, 0})}); // logged in, handle 7
        // Forgets whatever the login itself called, so the tests can compare the complete list
        // from here on.
        net.calls.clear();
    }

    // Event 22 of the given kind and result.
    void result(int kind, int value, int length = 0, int audio = 0)
    {
        // The data holds kind, length, value, while the parameters come as kind, value, length.
        // The tests use kind 0 for a download, 1 for the upload and 2 for applying it.
        conversation->OnDeviceNetworkEvent({7, 22, words({kind, length, value}), 0, 0, audio});
    }

    // A download of the text: the library put it in the transfer buffer before event 22.
    void download(const QByteArray &text, int audio = 4)
    {
        // The copy takes its length from the text alone, so a caller must pass one that fits the
        // transfer buffer. The buffer is filled first because the event is handled at once, inside
        // result().
        const std::span<char> buffer = conversation->transferBuffer();
        std::memcpy(buffer.data(), text.constData(), size_t(text.size()));
        result(0, 0, int(text.size()), audio);
    }

    // Members are destroyed from the last to the first, so the transfer and the conversation go
    // before the network, decoder, panel and views they were given, and the temporary directory
    // goes last. Keep that order when adding members.
    QTemporaryDir dir;
    QString folder;
    FakeDeviceNet net;
    DeviceDecoder decoder;
    QuietView conversationView;
    StubPanel panel;
    TransferView view;
    std::unique_ptr<DeviceConversation> conversation;
    std::unique_ptr<ConfigTransfer> transfer;
};

} // namespace

TEST_F(Transfer, DownloadKeepsTheRecordersBytesAndAddsTheDeviceFacts)
{
    const QByteArray text = "[SYSTEM]\r\ndvrName=HD\r\n; a comment kept as it is\r\n[NTP]\r\nsyncFlag=0\r\n";
    net.model = 150; // outside 0..99: the panel is told 0 + 100
    net.mac = "00:11:22:33:44:55";
    download(text, 40);
    const QString path = folder + "Download.ini";
    QProcess cmp;
    // Compares the saved file with the text on standard input, but no further than the text's own
    // length, because the device facts are added behind it. The comment line and the CRLF ends in
    // the text would show any rewriting of the recorder's part.
    cmp.start("cmp", {"-n", QString::number(text.size()), path, "-"});
    cmp.waitForStarted();
    cmp.write(text);
    cmp.closeWriteChannel();
    cmp.waitForFinished();
    EXPECT_EQ(cmp.exitCode(), 0) << cmp.readAllStandardOutput().toStdString();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & others, QFile::Permissions {}) << "owner-only";
    IniFile ini;
    ini.load(path);
    EXPECT_EQ(ini.readInt("SYSINFO", "maxAudio", -1), 16) << "the audio count is bounded";
    EXPECT_EQ(ini.readText("SYSINFO", "macAddress"), "00:11:22:33:44:55");
    EXPECT_EQ(ini.readText("CAMERA_IMG", "ImagePath15"), folder + "cam15.bmp");
    EXPECT_TRUE(ini.contains("CAMARAGRID", "cameraType0"));
    EXPECT_EQ(panel.calls, QStringList {"LoadConfig Download.ini"});
    EXPECT_EQ(panel.lastModel, 100);
    EXPECT_EQ(view.shown, (QStringList {"DownLoad Config Data : Please Wait...", "DownLoad Config Data : Success!!", "hide"}));
    EXPECT_EQ(transfer->downloadedNtpFlag(), 0) << "read without a disk too";
    EXPECT_TRUE(view.panelEnabled);
}

// Each library call whose answer the tool would otherwise wait for, refused: the operator is told and
// nothing waits for ever.
TEST_F(Transfer, RefusedAnswersAreTold)
{
    // The view starts as enabled, so it is switched off by hand; the check after the refused load
    // then shows that nothing opened the panel.
    view.panelEnabled = false;
    panel.loadResult = 0;
    download("[NTP]\r\nsyncFlag=0\r\n");
    // Leaves out the first two entries and compares just how the transfer ended.
    EXPECT_EQ(view.shown.mid(2), (QStringList {"hide", "message: config download fail..\nRetry Config Program"}));
    EXPECT_EQ(net.calls, QStringList {"Disconnect 7"});
    EXPECT_FALSE(view.panelEnabled) << "the panel still holds the offline defaults";

    panel.loadResult = 1;
    // A successful download is needed before OK may upload. Its syncFlag=0 equals the one
    // StubPanel saves, so no time synchronisation comes between and the refused SendConfigData is
    // reached directly.
    download("[NTP]\r\nsyncFlag=0\r\n");
    view.shown.clear();
    net.refused = {"SendConfigData"};
    transfer->OnOkButton();
    EXPECT_EQ(view.shown, QStringList {"message: config setting fail - step 1"});

    // The panel's log and restart requests, refused: told as the others are, and nothing left waiting.
    net.calls.clear();
    view.shown.clear();
    net.refused = {"RequestLogData", "SendAction"};
    transfer->OnConfigHostRequest(4);
    transfer->OnConfigHostRequest(5);
    EXPECT_EQ(view.shown, (QStringList {"message: System Log Request Fail!", "message: System Reboot Request Fail!"}));
    net.refused.clear();
    // The refused request is in the call list too, so two entries mean that this one went out as
    // well. Had the refusal left a chain marked as running, the request would be ignored and the
    // count would stay 1.
    transfer->OnConfigHostRequest(4);
    EXPECT_EQ(net.calls.filter("RequestLogData").size(), 2) << "a refused request leaves no chain behind";
    conversationView.shown.clear();
    conversation->OnDeviceNetworkEvent({7, 5, {}});
    EXPECT_EQ(conversationView.shown, QStringList {"cleanup"})
        << "the disconnect the failed download asked for; a refused restart does not make it a reboot";
}

TEST_F(Transfer, DownloadFailuresDisconnect)
{
    // Pairs of result and length: a failure with a plausible length, then two successes whose
    // length is too large or negative. A result of 0 alone is therefore not enough for the file to
    // be written.
    for (const auto &[value, length] : {std::pair {-1, 10}, std::pair {0, 131073}, std::pair {0, -5}}) {
        net.calls.clear();
        view.shown.clear();
        result(0, value, length);
        EXPECT_EQ(view.shown, (QStringList {"hide", "message: config download fail..\nRetry Config Program"}));
        EXPECT_EQ(net.calls, QStringList {"Disconnect 7"});
        EXPECT_FALSE(QFile::exists(folder + "Download.ini"));
    }
}

TEST(HdCorvoPreprocess, RecordingFiguresFollowTheRecordersDay)
{
    const QByteArray base = "[AUDIORECORD]\r\nrecord2=1\r\n[CAMERASETUP]\r\ncameraResol2=3\r\n[GENERAL]\r\noverWriteMode=1\r\n"
                            "[RECORD_SCHEDULE]\r\ndayFps2=30\r\ndayQuality2=4\r\nnightFps2=7\r\nweekendEventQuality2=9\r\n"
                            "[RECORDPOLICY]\r\ncustom1_14=1\r\ncustom7_14=2\r\ncustom0_9=3\r\n[NTP]\r\nsyncFlag=1\r\n";
    // The policy is looked up as custom<day>_<hour>, with Sunday as 0 and holidays as 7. Monday at
    // 143000 reads custom1_14=1, so the frame rate is nightFps2=7. With 307, March 7, among the
    // holidays, custom7_14=2 is read instead and the quality is weekendEventQuality2=9. Sunday at
    // 91500 gives hour 9 and custom0_9=3. The holiday that matches is the second in its list, so
    // looking at the first entry would not do.
    const struct { const char *extra; int date, time, resIndex, timeFps, eventQual; } cases[] = {
        {"", 20110307, 143000, 1, 7, 0},                                    // a Monday: row custom1_14
        {"[HOLIDAYS]\r\nholidayNum=2\r\nholidays0=1225\r\nholidays1=307\r\n", 20110307, 143000, 2, 0, 9}, // holiday: row 7
        {"", 20110306, 91500, 3, 0, 0},                                     // Sunday 9 h: policy 3 gives zeros
    };
    for (const auto &c : cases) {
        IniFile ini;
        ini.setText(base + c.extra);
        EXPECT_EQ(ConfigDownload::Preprocess(ini, 2, c.date, c.time), 1);
        // The fallback of -1 tells a zero that was written from a key that is absent.
        EXPECT_EQ(ini.readInt("RECINFO", "ResIndex", -1), c.resIndex) << c.date;
        EXPECT_EQ(ini.readInt("RECINFO", "TimeFPS2", -1), c.timeFps) << c.date;
        EXPECT_EQ(ini.readInt("RECINFO", "EventQual2", -1), c.eventQual) << c.date;
        EXPECT_EQ(ini.readInt("AUDIOINFO", "AudioOnOff2", -1), 1);
        EXPECT_EQ(ini.readInt("RECINFO", "Res2", -1), 3);
        EXPECT_EQ(ini.readInt("OVERWRITEINFO", "OnOff", -1), 1);
        EXPECT_FALSE(ini.contains("DATETIMEINFO", "DATE"));
    }
    IniFile noDisk;
    noDisk.setText(base);
    // With 0 as the second argument the figures become zeros although the text has cameraResol2=3
    // and record2=1, and DATETIMEINFO is written, which the cases above must not have.
    EXPECT_EQ(ConfigDownload::Preprocess(noDisk, 0, 20110307, 143000), 1);
    EXPECT_EQ(noDisk.readInt("RECINFO", "Res2", -1), 0);
    EXPECT_EQ(noDisk.readInt("AUDIOINFO", "AudioOnOff2", -1), 0);
    EXPECT_EQ(noDisk.readInt("DATETIMEINFO", "TIME", -1), 0);
    // Days count from Sunday as 0: 17 December 2026 is a Thursday, 4, and 29 February 2000 a
    // Tuesday, 2. The second date also covers the leap day of a century year.
    EXPECT_EQ(ConfigDownload::DayOfWeek(2026, 12, 17), 4);
    EXPECT_EQ(ConfigDownload::DayOfWeek(2000, 2, 29), 2);
}

TEST_F(Transfer, DefaultIniIsLoadedAsItIsAndOtherSpellingsArePreprocessed)
{
    QFile defaults(folder + "Default.ini");
    ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
    defaults.write("[SYSINFO]\r\nModel=1\r\n");
    defaults.close();
    transfer->StartPanel();
    EXPECT_EQ(panel.calls, (QStringList {"CreateConfigDlg", "LoadConfig Default.ini", "ShowConfigDlg 5"}));
    EXPECT_FALSE(view.panelEnabled) << "closed to the operator until a download";
    EXPECT_EQ(panel.lastModel, 101);
    EXPECT_EQ(panel.lastLanguages.first(), "ENGLISH");
    // Needs a file system that tells the two spellings apart, since QFile::copy does not overwrite
    // an existing file.
    QFile::copy(folder + "Default.ini", folder + "default.ini");
    transfer->LoadConfigFile(folder + "default.ini");
    // The copied text has no RECINFO section, so finding the key on disk shows that loading
    // rewrote the file itself.
    IniFile ini;
    ini.load(folder + "default.ini");
    EXPECT_TRUE(ini.contains("RECINFO", "ResIndex")) << "pre-processed";

    // Without one in the work folder, those beside the program count, also when an install links them there.
    QTemporaryDir program, installed;
    QFile shipped(installed.filePath("Default.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.write("[SYSINFO]\r\nModel=3\r\n");
    shipped.close();
    ASSERT_TRUE(QFile::link(shipped.fileName(), program.filePath("Default.ini")));
    // The work folder's file comes first, so it has to go before the program folder is looked at.
    // Model=3 against the earlier Model=1 shows which file was read: 103 instead of 101.
    ASSERT_TRUE(QFile::remove(folder + "Default.ini"));
    transfer->setProgramFolder(program.path() + '/');
    transfer->StartPanel();
    EXPECT_EQ(panel.lastModel, 103) << "the linked defaults were read";
}

TEST_F(Transfer, MissingExportsAreNamed)
{
    panel.missing = {"CreateConfigDlg"};
    transfer->StartPanel();
    EXPECT_EQ(view.shown, QStringList {"error: Can not found function. 'CreateConfigDlg'"});
    // A missing LoadConfig does not end the start: ShowConfigDlg is still tried, and the errors
    // come in the order of the calls.
    panel.missing = {"LoadConfig", "ShowConfigDlg"};
    view.shown.clear();
    transfer->StartPanel();
    EXPECT_EQ(view.shown, (QStringList {"error: Can not found function. 'LoadConfig'",
                                        "error: Can not found function. 'ShowConfigDlg'"}));
}

TEST_F(Transfer, UploadAsksForNtpOnlyWhenTheEditSwitchedItOn)
{
    // Only the change from 0 to 1 asks for the synchronisation. A key missing on either side, the
    // empty strings here, counts as no change and the configuration is sent straight away.
    const struct { const char *downloaded; const char *edited; bool ntp; } cases[] = {
        {"syncFlag=0", "syncFlag=1", true}, {"syncFlag=0", "syncFlag=0", false}, {"syncFlag=1", "syncFlag=1", false},
        {"", "syncFlag=1", false}, {"syncFlag=0", "", false},
    };
    for (const auto &c : cases) {
        download(QByteArray("[NTP]\r\n") + c.downloaded + "\r\n");
        net.calls.clear();
        // StubPanel writes this text when asked to save, so it plays the operator's edit.
        panel.saveText = QByteArray("[NTP]\r\n") + c.edited + "\r\n";
        transfer->OnApplyButton();
        EXPECT_EQ(net.calls, QStringList {c.ntp ? "SendNTPSync 7 ntp.test" : QString("SendConfigData 7 %1").arg(panel.saveText.size())})
            << c.downloaded << " / " << c.edited;
        EXPECT_FALSE(transfer->closeAfterApply());
    }
    // After the synchronisation the configuration goes, and the tool closes even though Apply started it.
    download("[NTP]\r\nsyncFlag=0\r\n");
    panel.saveText = "[NTP]\r\nsyncFlag=1\r\n";
    transfer->OnApplyButton();
    net.calls.clear();
    // Event 49 reports the synchronisation; the upload is held back until then. The 19 bytes are 7
    // for the section line, 10 for syncFlag=1 and 2 for its line end.
    conversation->OnDeviceNetworkEvent({7, 49, {}});
    EXPECT_EQ(net.calls, QStringList {"SendConfigData 7 19"});
    EXPECT_TRUE(transfer->closeAfterApply());
}

TEST_F(Transfer, ResultsOfUploadAndApply)
{
    // A null call or text means that nothing may be sent or shown. The upload's success leads to
    // SendAction, with 1 if the network box is checked and 0 if not; the unlisted code 5 passes
    // silently. The rows share one press of OK, so the last one also shows that the failures
    // before it did not undo the wish to close.
    const struct { int kind, value; bool network; const char *call; const char *shown; } cases[] = {
        {1, 0, false, "SendAction 7 0", "Config Apply : Please Wait..."},
        {1, 0, true, "SendAction 7 1", "Config Apply : Please Wait..."},
        {1, -1, false, nullptr, "message: config setting fail - step 1"},
        {1, -2, false, nullptr, "message: config upload Duplicate fail"},
        {1, 5, false, nullptr, nullptr},
        {2, 3, false, nullptr, "message: config setting fail - step 2"},
        {2, 0, false, "Disconnect 7", "Config Setting : Success!!"}, // after OK
    };
    download("[NTP]\r\n");
    panel.saveText = "[NTP]\r\n";
    transfer->OnOkButton();
    for (const auto &c : cases) {
        net.calls.clear();
        view.shown.clear();
        view.network = c.network;
        result(c.kind, c.value);
        EXPECT_EQ(net.calls, c.call ? QStringList {c.call} : QStringList {}) << c.kind << " " << c.value;
        EXPECT_EQ(view.shown, c.shown ? QStringList {c.shown} : QStringList {}) << c.kind << " " << c.value;
    }
    transfer->OnApplyButton();
    net.calls.clear();
    result(2, 0);
    EXPECT_TRUE(net.calls.isEmpty()) << "after Apply the tool stays connected";
}

TEST_F(Transfer, NothingIsSentWhenTheUploadFileIsNotRight)
{
    // True when nothing reached the network and the operator was told. The message is searched for
    // rather than compared with the whole list, because another error may stand beside it, as with
    // the missing SaveConfig.
    const auto attempt = [&] {
        net.calls.clear();
        view.shown.clear();
        transfer->OnOkButton();
        return net.calls.isEmpty() && view.shown.contains("message: Upload File Error!");
    };
    EXPECT_TRUE(attempt()) << "before a download the panel holds the offline defaults";
    EXPECT_TRUE(panel.calls.filter("SaveConfig").isEmpty());
    download("[NTP]\r\nsyncFlag=0\r\n");
    panel.missing = {"SaveConfig"};
    EXPECT_TRUE(attempt());
    EXPECT_TRUE(view.shown.contains("error: Can not found function. 'SaveConfig'"));
    panel.missing.clear();
    // StubPanel then reports failure and writes no file.
    panel.saveResult = 0;
    EXPECT_TRUE(attempt());
    panel.saveResult = 1;
    panel.saveText = QByteArray(131073, ';');
    EXPECT_TRUE(attempt());

    // Between the panel's save and the tool's read someone puts something else at the name: a link to a file
    // of the operator's, a FIFO (the tool waited on it for ever), a link to a FIFO.
    panel.saveText = "[NTP]\r\nsyncFlag=0\r\n";
    QTemporaryDir outside;
    const QString theirs = outside.filePath("theirs.ini");
    QFile f(theirs);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NETWORK]\r\nnote=the operator's own\r\n");
    f.close();
    // Declared outside the cases so that the FIFO outlives the function that plants it and can be
    // asked after the attempt whether it had to let the tool go.
    std::unique_ptr<FifoRelease> fifo;
    const struct { const char *road; std::function<void(const QString &)> plant; } cases[] = {
        {"a link to a file", [&](const QString &path) { QFile::remove(path); QFile::link(theirs, path); }},
        {"a FIFO", [&](const QString &path) { QFile::remove(path); fifo = std::make_unique<FifoRelease>(path); }},
        {"a link to a FIFO", [&](const QString &path) {
             fifo = std::make_unique<FifoRelease>(outside.filePath("fifo"));
             QFile::remove(path);
             QFile::link(outside.filePath("fifo"), path);
         }},
    };
    for (const auto &c : cases) {
        panel.afterSave = c.plant;
        EXPECT_TRUE(attempt()) << c.road << ": " << net.calls.join(" | ").toStdString();
        EXPECT_FALSE(fifo && fifo->released()) << c.road << ": the tool waited on the FIFO";
        fifo.reset();
        QFile::remove(outside.filePath("fifo"));
    }
}

TEST_F(Transfer, LogChainRestartAndOtherRequests)
{
    for (int i = 0; i < 5; ++i) {
        QFile old(folder + QString("lumolog%1.log").arg(i));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    transfer->OnConfigHostRequest(4);
    EXPECT_TRUE(QDir(folder).entryList({"lumolog*"}).isEmpty()) << "old files go before the first request";
    // Ignored while the chain runs, so the list below still holds one request.
    transfer->OnConfigHostRequest(4); // a second request while the chain runs
    EXPECT_EQ(net.calls, QStringList {"RequestLogData 7 0 " + folder + "lumolog0.log"});
    conversation->OnDeviceNetworkEvent({7, 24, words({0, 0})});
    // Index 0 succeeded and led to the request for index 1; its failure ends the chain, so no
    // request for index 2 follows and the timer is started for the panel's LoadSystemLog.
    conversation->OnDeviceNetworkEvent({7, 24, words({1, -1})});
    EXPECT_EQ(net.calls.last(), "RequestLogData 7 1 " + folder + "lumolog1.log");
    ASSERT_TRUE(transfer->logTimer().isActive());
    EXPECT_EQ(transfer->logTimer().interval(), 1000);
    // Restarts the timer without delay, after its real interval was checked, so the test need not
    // wait the second.
    transfer->logTimer().start(0);
    EXPECT_TRUE(TestLoop::waitFor([&] { return panel.calls == QStringList {"LoadSystemLog 1"}; }));

    conversation->OnDeviceNetworkEvent({7, 24, words({9, 0})}); // an index outside 0..4 ends the chain
    EXPECT_TRUE(transfer->logTimer().isActive());

    net.calls.clear();
    transfer->OnConfigHostRequest(1);
    transfer->OnConfigHostRequest(8);
    EXPECT_TRUE(net.calls.isEmpty());
    transfer->OnConfigHostRequest(5);
    EXPECT_EQ(net.calls, QStringList {"SendAction 7 2"});
    // After an accepted restart request the disconnect is announced as a reboot before the
    // cleanup; without one the cleanup comes alone, as in RefusedAnswersAreTold.
    conversation->OnDeviceNetworkEvent({7, 5, {}});
    EXPECT_EQ(conversationView.shown, (QStringList {"message: System Reboot", "cleanup"}));
}
