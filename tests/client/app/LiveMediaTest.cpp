#include "../../tools/EventLoop.h"
#include "../../tools/RecSimProcess.h"
#include "DemoRecorder.h"
#include "FakeSetupPrograms.h"
#include "client/app/MainWindow.h"
#include "client/logs/MessagePresenter.h"
#include "client/logs/QFileDialogExt.h"
#include "client/media/audio/device/FakeAudioDevices.h"
#include "client/media/record/BackupBlockReader.h"
#include "client/net/brenik/BrenikRegistration.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/QPTZControl.h"
#include "client/screen/ScreenEvent.h"
#include "client/screen/WidgetToolbar.h"
#include "client/search/DialogSelectBackupTime.h"
#include "client/search/QCalendar.h"
#include "client/search/QTimeTable.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabRecords.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabBackup.h"
#include "client/tabs/WidgetTabLive.h"
#include "platform/TerminationSignals.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <numbers>

using namespace settings;

namespace {

const QString kHostileCamera = QStringLiteral("../..\\x:y");

// The demo recorder, its cameras named on the tab as the recorder names them (camera 1 with a hostile title);
// with backupTab a "Backup" tab after it.
app::ListFileIo mediaFiles(quint16 port, bool backupTab = false, quint8 model = DEVICE_SERIES_VELMAR,
                           const QString &user = QStringLiteral("admin"))
{
    app::ListFileIo io = demoFiles(port, QStringLiteral("demo"), settings::SYSTEMSETUPINFO::kFirstStartFlags,
                                   settings::USER_PERMISSION_ALL, model, user);
    io.loadTabs = [backupTab](QList<VMTabInfo> &tabs, const DeviceGroupLists &, const QString &) {
        VMTabInfo live{};
        live.setName("Live");
        live.Live.clearMapping();
        live.Live.Layout = 1;
        for (int camera = 0; camera < kCameras; ++camera) {
            VMCameoInfo &c = live.Live.Cameo[camera];
            c.DeviceID = 0;
            c.CameraID = quint8(camera);
            const QByteArray title = camera == 1 ? kHostileCamera.toUtf8() : QStringLiteral("CAM %1").arg(camera + 1, 2, 10, QLatin1Char('0')).toUtf8();
            std::copy_n(title.constData(), title.size(), c.CameraName.begin());
            std::copy_n("Demo recorder", 13, c.DeviceName.begin());
            live.Live.TileIndex[0][camera] = quint8(camera);
        }
        tabs = {live};
        if (backupTab)
            tabs << TabRecords::NewRecord(TAB_TYPE_BACKUP, QStringLiteral("Backup"), {});
        return true;
    };
    return io;
}

QStringList titleArgs()
{
    return {"--camera-title", "CAM 01", "--camera-title", kHostileCamera};
}

// One window logged in, connected to the simulator, with every camera on screen and fake sound devices.
class LiveMedia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterVelmarClient();
        RegisterBrenikClient();
        ASSERT_TRUE(dumps.isValid());
        ASSERT_TRUE(sim.start(profileArgs() + QStringList{"--channels", QString::number(kCameras), "--verbose",
                                                          "--dump-dir", dumps.path()} + extraArgs(), "demo"))
            << sim.errors().toStdString();
        app::ListFileIo files = mediaFiles(sim.port(), withBackupTab(), model(), model() == DEVICE_SERIES_BRENIK
                                                                                 ? QStringLiteral("ADMIN")
                                                                                 : QStringLiteral("admin"));
        files.saveTabs = [this](const QList<VMTabInfo> &) { return ++tabSaves, true; };
        window = std::make_unique<MainWindow>(nullptr, files);
        ASSERT_TRUE(window->IsInitOK());
        window->SetAudioDevices(devices);
        ASSERT_TRUE(logIn(*window));
        window->resize(1200, 800);
        window->show();
        screen = window->GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(0)->pWidgetTabLive->Screen();
        ASSERT_NE(screen, nullptr);
        window->GetMainWindowRight()->GetToolbar()->GetBtnConnectAll()->click();
        ASSERT_TRUE(TestLoop::waitFor([&] {
            for (int tile = 0; tile < kCameras; ++tile)
                if (screen->GetTileImage(tile).isNull())
                    return false;
            return true;
        }, 30000));
    }

    virtual QStringList profileArgs() const { return QStringList {"--profile", "prtc"} + titleArgs(); }
    virtual quint8 model() const { return DEVICE_SERIES_VELMAR; }
    virtual QStringList extraArgs() const { return {}; }
    virtual bool withBackupTab() const { return false; }
    void select(int tile) { screen->SetSelectedTile(tile); }
    // As the operator selects a tile: the tool bar follows the selection.
    void clickTile(int tile)
    {
        QTest::mouseClick(screen, Qt::LeftButton, {}, screen->GetTileRect(tile).center());
        ASSERT_TRUE(TestLoop::waitFor([&] { return screen->GetSelectedTile() == tile
                                                   && window->GetMainWindowRight()->GetToolbar()->GetBtnMicControl()->isEnabled(); },
                                      5000));
    }

    // What the simulator logged since the last call.
    QString simLog()
    {
        log += sim.errors();
        return log;
    }

    ScriptedMessages messages{{}, {1, false}};
    std::shared_ptr<FakeAudioDevices> devices = std::make_shared<FakeAudioDevices>();
    QTemporaryDir dumps;
    RecSimProcess sim;
    std::unique_ptr<MainWindow> window;
    QDrawScreen *screen = nullptr;
    QString log;
    int tabSaves = 0;
};

// The window's setup programs are stand-ins that stay until they are ended and note a polite end.
class LiveMediaWithSetupProgram : public LiveMedia
{
protected:
    void SetUp() override
    {
        qputenv("TESSAR_SETUP_DIR", fakes.setupFolder().toLocal8Bit());
        qputenv("TESSAR_FAKE_SETUP_STAY", "1");
        LiveMedia::SetUp();
    }
    void TearDown() override
    {
        qunsetenv("TESSAR_SETUP_DIR");
        WidgetTabBackup::TimeDialogRunner() = nullptr;
    }
    bool withBackupTab() const override { return true; }

    FakeSetupPrograms fakes;
};

TEST_F(LiveMedia, ListenedCameraReachesTheSpeaker)
{
    select(0);
    window->findChild<QPushButton *>()->setFocus();
    QMetaObject::invokeMethod(window.get(), "OnAudioControl");
    EXPECT_EQ(window->LiveAudioDevice(), 0);
    EXPECT_EQ(window->LiveAudioChannel(), 0);
    EXPECT_TRUE(window->GetMainWindowRight()->GetToolbar()->GetBtnAudioControl()->isChecked());
    // The recorder's tone arrives as µ-law and plays as 16-bit PCM with some loudness.
    ASSERT_TRUE(TestLoop::waitFor([&] { return devices->played.size() > 8000; }, 60000));
    const auto *samples = reinterpret_cast<const qint16 *>(devices->played.constData());
    int peak = 0;
    for (qsizetype i = 0; i < devices->played.size() / 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_GT(peak, 1000);

    // The button toggles: pressed again with another tile selected, it stops and starts nothing.
    select(2);
    QMetaObject::invokeMethod(window.get(), "OnAudioControl");
    EXPECT_EQ(window->LiveAudioDevice(), -1);
    EXPECT_FALSE(window->GetMainWindowRight()->GetToolbar()->GetBtnAudioControl()->isChecked());
}

TEST_F(LiveMedia, TalkSendsTheMicrophoneAndEndsOnTheTalkingDevice)
{
    select(0);
    QMetaObject::invokeMethod(window.get(), "OnMicControl");
    ASSERT_TRUE(TestLoop::waitFor([&] { return window->TwoWayAudioDevice() == 0 && devices->source; }, 60000));
    DEVICEINFO d{};
    ASSERT_TRUE(window->GetDeviceInfo(0, &d));
    EXPECT_EQ((d.btState >> DeviceInfoBits::kTalkStateShift) & 3, 2);

    // A 500 Hz tone from the microphone, in blocks longer than one two-way send.
    QByteArray tone(2 * 8000, Qt::Uninitialized);
    auto *pcm = reinterpret_cast<qint16 *>(tone.data());
    for (int i = 0; i < 8000; ++i)
        pcm[i] = qint16(std::lround(6000 * std::sin(2 * std::numbers::pi * 500 * i / 8000.0)));
    for (int offset = 0; offset < tone.size(); offset += 3200)
        devices->source->push(tone.mid(offset, 3200));
    const QString talkFile = dumps.filePath("s1-ch00.talk.pcm");
    ASSERT_TRUE(TestLoop::waitFor([&] { return QFileInfo(talkFile).size() >= tone.size(); }, 60000))
        << QFileInfo(talkFile).size();
    QFile file(talkFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray heard = file.readAll();
    const auto *back = reinterpret_cast<const qint16 *>(heard.constData());
    // µ-law keeps each sample within a few percent of its value.
    for (int i = 0; i < 8000; ++i)
        ASSERT_NEAR(back[i], pcm[i], 40 + std::abs(pcm[i]) / 16) << i;

    // Mic again with another tile selected still closes the talk with device 0.
    select(3);
    QMetaObject::invokeMethod(window.get(), "OnMicControl");
    ASSERT_TRUE(TestLoop::waitFor([&] { return window->TwoWayAudioDevice() == -1; }, 60000));
    EXPECT_EQ(devices->source, nullptr);
    EXPECT_TRUE(TestLoop::waitFor([&] { return simLog().contains("talk-back closed"); }, 60000));
    EXPECT_FALSE(window->GetMainWindowRight()->GetToolbar()->GetBtnMicControl()->isChecked());
}

TEST_F(LiveMedia, PtzCommandsReachTheRecorder)
{
    select(1);
    auto press = [&](const char *button, const char *signal) {
        QMetaObject::invokeMethod(window->findChild<QPushButton *>(button), signal);
    };
    press("pushButton_ZoomIn", "pressed");
    press("pushButton_ZoomIn", "released");
    QPTZControl *panel = window->findChild<QPTZControl *>();
    ASSERT_NE(panel, nullptr);
    emit panel->ptzClickSignal(0, 8, true);
    emit panel->ptzClickSignal(0, 8, false);
    emit panel->ptzMoveSignal(0, 6, 70, 70);
    emit panel->ptzMoveSignal(0, 6, 0, 70);
    window->OnLiveRequestTabScreenEvent(0, SME_PTZ_CONTROL, 1, 1, 4);
    QList<QPushButton *> presets;
    for (QPushButton *b : window->findChildren<QPushButton *>("m_apPushButtonPreset"))
        if (b->text() == "256")
            b->click();

    // group and code of the recorder's table, speed on its scale of 4 (slider 5 of 10, joystick 70 of 70,
    // mouse 4 of 4); every stop is group 0.
    const QStringList expected = {
        "PTZ channel 1 group 2 code 0 speed 2", "PTZ channel 1 group 0 code 0 speed 0",
        "PTZ channel 1 group 1 code 2 speed 2", "PTZ channel 1 group 0 code 0 speed 0",
        "PTZ channel 1 group 1 code 4 speed 4", "PTZ channel 1 group 0 code 0 speed 0",
        "PTZ channel 1 group 1 code 1 speed 4", "PTZ channel 1 group 6 code 256 speed 3",
    };
    QStringList got;
    TestLoop::waitFor([&] {
        got.clear();
        static const QRegularExpression line("PTZ channel \\d+ group \\d+ code \\d+ speed \\d+");
        for (auto it = line.globalMatch(simLog()); it.hasNext();)
            got << it.next().captured(0);
        return got.size() >= expected.size();
    }, 10000);
    EXPECT_EQ(got, expected);
}

// The recorder's account may watch but not steer (rights without the PTZ bit).
class LiveMediaWithoutPtzRight : public LiveMedia
{
protected:
    QStringList extraArgs() const override { return {"--rights", "0x1E"}; }
};

TEST_F(LiveMediaWithoutPtzRight, PtzIsRefusedWithTheDeviceUsersMessage)
{
    select(1);
    const qsizetype before = messages.messages().size();
    QMetaObject::invokeMethod(window->findChild<QPushButton *>("pushButton_ZoomIn"), "pressed");
    QMetaObject::invokeMethod(window.get(), "on_actionScreenPTZ_triggered");
    EXPECT_EQ(messages.messages().mid(before), QStringList(2, "You do not have the authority of the device user."));
    EXPECT_FALSE(screen->IsPTZMode());
    TestLoop::waitFor([] { return false; }, 500);
    EXPECT_FALSE(simLog().contains("PTZ channel"));
}

TEST_F(LiveMedia, SnapshotsWithHostileNamesStayInTheFolder)
{
    QTemporaryDir folder;
    window->OnImageSaveInfoChange(folder.path(), "jpg");
    select(1);
    QMetaObject::invokeMethod(window.get(), "OnSaveImage");
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << messages.messages().join('|').toStdString();
    EXPECT_TRUE(QRegularExpression("^\\[Demo recorder\\]_.._x_y_\\d{8}_\\d{6}\\.jpg$").match(files[0]).hasMatch())
        << files[0].toStdString();
    const QImage saved(folder.filePath(files[0]));
    EXPECT_EQ(saved.size(), QSize(704, 480));
    ASSERT_FALSE(messages.shown().isEmpty());
    EXPECT_EQ(messages.shown().last().message, QStringLiteral("Completed save image\n\n%1\n").arg(files[0]));
    EXPECT_EQ(messages.shown().last().addedButtons, QStringList{"Open"});

    // A save that fails says so.
    window->OnImageSaveInfoChange(folder.filePath("missing"), "jpg");
    QMetaObject::invokeMethod(window.get(), "OnSaveImage");
    EXPECT_TRUE(messages.shown().last().message.startsWith("Failed to save image"));
}

TEST_F(LiveMedia, AviRecordedFromTheLiveStreamPlays)
{
    // A recording starts at the first key frame of the next whole second; about a second of video and sound
    // after that start is this many bytes.
    constexpr qint64 kRecordedEnough = 20000;
    select(0);
    // The writer refuses sound that starts more than 30 pictures after the video, so on a loaded machine a
    // recording can begin without it; the sound must be in one of five recordings.
    QString path;
    QString streams;
    for (int attempt = 0; attempt < 5 && !streams.contains("pcm_s16le"); ++attempt) {
        QTemporaryDir folder;
        folder.setAutoRemove(false);
        window->OnAVISaveInfoChange(folder.path(), 1);
        QMetaObject::invokeMethod(window.get(), "OnSaveAvi");
        EXPECT_EQ(window->RecordedCameraMask(0), 0x1u);
        QMetaObject::invokeMethod(window.get(), "OnMenuSave_AviShow");
        EXPECT_TRUE(window->findChild<QAction *>("actionSaveAvi")->isChecked());
        // Three seconds of recording, longer while the recording has not really started (a loaded machine).
        QElapsedTimer recording;
        recording.start();
        auto recorded = [&] {
            const QFileInfoList files = QDir(folder.path()).entryInfoList({"*.avi"});
            return files.isEmpty() ? 0 : files.first().size();
        };
        TestLoop::waitFor([&] { return recording.elapsed() >= 3000 && recorded() > kRecordedEnough; }, 30000);
        QMetaObject::invokeMethod(window.get(), "OnSaveAvi");
        EXPECT_EQ(window->RecordedCameraMask(0), 0u);

        const QStringList files = QDir(folder.path()).entryList({"*.avi"});
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(QRegularExpression("^Demo_recorder_01_\\d{8}_\\d{6}(_0000)?\\.avi$").match(files[0]).hasMatch())
            << files[0].toStdString();
        path = folder.filePath(files[0]);
        QProcess probe;
        probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0", path});
        ASSERT_TRUE(probe.waitForFinished(30000));
        streams = QString::fromUtf8(probe.readAllStandardOutput());
        EXPECT_TRUE(streams.contains("h264,704,480")) << streams.toStdString();
    }
    // The recording asked for the camera's sound, which goes into the file as PCM.
    EXPECT_TRUE(streams.contains("pcm_s16le")) << streams.toStdString();
    QProcess decode;
    decode.start("ffmpeg", {"-v", "error", "-i", path, "-f", "null", "-"});
    ASSERT_TRUE(decode.waitForFinished(60000));
    EXPECT_EQ(decode.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(decode.readAllStandardError()), QString());
    QDir(QFileInfo(path).path()).removeRecursively();
}

// The same window against a Brenik recorder.
class LiveBrenikMedia : public LiveMedia
{
protected:
    QStringList profileArgs() const override { return {"--profile", "brenik"}; }
    quint8 model() const override { return DEVICE_SERIES_BRENIK; }
    // Small, slow pictures: the simulator's cameras keep their time on a busy machine (a second behind, they drop
    // their sound rather than send it late).
    QStringList extraArgs() const override { return {"--size", "352x240", "--fps", "10"}; }

    // The bytes of camera 1's sound the simulator has sent so far, as its dump holds them, in seconds.
    double soundSent() const
    {
        const QFileInfoList dumped = QDir(dumps.path()).entryInfoList({"*-ch01.s16le", "*-ch01.u8"}, QDir::Files);
        double seconds = 0;
        for (const QFileInfo &file : dumped)
            seconds += double(file.size()) / (file.suffix() == "u8" ? 8000 : 16000);
        return seconds;
    }
};

// Brenik live sound comes in blocks of 256 ms, stamped by their distance from the first block of their second, so
// that one second in about nine holds three blocks: a clip of a dozen seconds plays its sound on without silence
// put in (it got some 60 ms of silence every eight seconds or so).
TEST_F(LiveBrenikMedia, AviClipSoundPlaysOnWithoutSilence)
{
    constexpr int kRate = 8000;
    select(0);
    QTemporaryDir folder;
    window->OnAVISaveInfoChange(folder.path(), 1);
    QString path;
    QByteArray pcm;
    // The writer refuses sound that starts more than 30 pictures after the video: on a loaded machine a recording
    // can begin without it.
    for (int attempt = 0; attempt < 3 && pcm.size() < 10 * kRate * 2; ++attempt) {
        for (const QString &old : QDir(folder.path()).entryList({"*.avi"}))
            QFile::remove(folder.filePath(old));
        QMetaObject::invokeMethod(window.get(), "OnSaveAvi");
        ASSERT_EQ(window->RecordedCameraMask(0), 0x1u);
        // Recorded while the recorder sends fourteen seconds of the camera's sound.
        const double before = soundSent();
        ASSERT_TRUE(TestLoop::waitFor([&] { return soundSent() >= before + 14; }, 90000)) << soundSent() - before;
        QMetaObject::invokeMethod(window.get(), "OnSaveAvi");
        const QStringList files = QDir(folder.path()).entryList({"*.avi"});
        ASSERT_EQ(files.size(), 1);
        path = folder.filePath(files[0]);
        QProcess decode;
        decode.start("ffmpeg", {"-v", "error", "-i", path, "-map", "0:a:0", "-f", "s16le", "-ac", "1", "-ar",
                                QString::number(kRate), "-"});
        ASSERT_TRUE(decode.waitForFinished(60000));
        pcm = decode.readAllStandardOutput();
    }
    ASSERT_GE(pcm.size(), 10 * kRate * 2) << "no ten seconds of sound in the clip";
    // From its first sound on, no 10 ms of the clip are silent.
    const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    qsizetype at = 0;
    while (at < count && samples[at] == 0)
        ++at;
    qsizetype silentRun = 0;
    for (; at < count; ++at) {
        silentRun = std::abs(int(samples[at])) < 30 ? silentRun + 1 : 0;
        ASSERT_LT(silentRun, kRate / 100) << "silence at " << double(at) / kRate << " s of " << double(count) / kRate;
    }
}

TEST_F(LiveMediaWithSetupProgram, SigtermEndsTessarAsAnAcceptedCloseDoes)
{
    // Wired as Tessar's main wires them.
    platform::TerminationSignals ending;
    ASSERT_TRUE(ending.isActive());
    QObject::connect(&ending, &platform::TerminationSignals::arrived, window.get(), &MainWindow::EndWithoutAsking);
    ending.listen();

    // A setup program runs, camera 1 is being recorded and a block backup is being written.
    window->OnRequestRemoteSetupDevice(0);
    ASSERT_EQ(fakes.waitForRecords(1).size(), 1);
    const QString record = QDir(fakes.logFolder()).entryList({"*.json"}).value(0);
    const qint64 child = record.section('.', 1, 1).toLongLong();
    QTemporaryDir folder;
    window->OnAVISaveInfoChange(folder.path(), 1);
    select(0);
    QMetaObject::invokeMethod(window.get(), "OnSaveAvi");
    ASSERT_EQ(window->RecordedCameraMask(0), 0x1u);
    auto recorded = [&] {
        const QFileInfoList files = QDir(folder.path()).entryInfoList({"*.avi"});
        return files.isEmpty() ? QString() : files.first().filePath();
    };

    // The backup, started on the Backup page as the operator starts it: the recorder, Connect, a range of the last
    // twenty minutes (the recorder sends it as fast as it can, so it is still being written at the signal), Start.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime from = now.addSecs(-20 * 60), to = now.addSecs(-2 * 60);
    WidgetTabBackup::TimeDialogRunner() = [from, to](DialogSelectBackupTime &dialog) {
        for (const auto &[event, t] : {std::pair {3, from}, std::pair {4, to}}) {
            const QDate d = t.date();
            dialog.Calendar()->SetSelectDate(CALENDAR_DATE {quint16(d.year()), quint8(d.month()), quint8(d.day())});
            dialog.OnBackupTimeTableEvent(event, t.time().hour() * 60 + t.time().minute());
        }
        return int(QDialog::Accepted);
    };
    window->OnRequestRemoteBackupDevice(0);
    auto *backup = qobject_cast<WidgetTabBackup *>(window->GetMainWindowRight()->GetTabWidget()->currentWidget());
    ASSERT_NE(backup, nullptr);
    auto click = [&](const char *name) {
        auto *button = backup->findChild<QAbstractButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    };
    click("pushButton_Connect");
    const int lastMinute = to.date() == now.date() ? to.time().hour() * 60 + to.time().minute() : 0;
    ASSERT_TRUE(TestLoop::waitFor([&] {
        return backup->ConnectionState() == 2 && backup->ChannelBox(0)->isEnabled() && backup->TimeDialog()
               && backup->TimeDialog()->TimeTable()->GetRecordKind(0, lastMinute / 60, lastMinute % 60) > 0;
    }, 30000)) << messages.messages().join('|').toStdString();
    click("pushButton_SearchStartTime");
    // No player lies beside the test program: the page leaves it out by itself.
    ASSERT_FALSE(backup->findChild<QCheckBox *>("checkBox_IncludePlayer")->isChecked());
    click("pushButton_Start");
    ASSERT_TRUE(backup->IsBackupRunning()) << messages.messages().join('|').toStdString();
    const QString blockFolder = QFileInfo(backup->TargetText()).path();
    auto blocks = [&] { return QDir(blockFolder).entryInfoList({"*.vqb"}, QDir::Files, QDir::Name); };

    ASSERT_TRUE(TestLoop::waitFor([&] {
        return QFileInfo(recorded()).size() > 20000 && !blocks().isEmpty() && blocks().first().size() > 200000;
    }, 60000));
    ASSERT_TRUE(backup->IsBackupRunning()) << "the backup ended before the signal";
    const int savesBefore = tabSaves;

    ::kill(::getpid(), SIGTERM);
    // No password question holds the end (an unanswered one would fail the test).
    ASSERT_TRUE(TestLoop::waitFor([&] { return !window->isVisible(); }, 60000));
    window.reset(); // what Tessar's main does once its loop has ended

    EXPECT_GT(tabSaves, savesBefore) << "the logged-in user's files are saved";
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0",
                            recorded()});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(probe.readAllStandardOutput()).contains("h264,704,480"));
    // Every block of the backup ends as a finished one does, which is what the player asks of it.
    ASSERT_FALSE(blocks().isEmpty());
    for (const QFileInfo &block : blocks()) {
        QFile file(block.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << block.fileName().toStdString();
        record::BackupBlockReader reader;
        EXPECT_TRUE(reader.open(&file)) << block.fileName().toStdString();
        EXPECT_TRUE(reader.hasTrailer()) << block.fileName().toStdString();
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(child))) << "the setup program is left running";
    EXPECT_TRUE(QFile::exists(fakes.logFolder() + "/" + record + ".ended")) << "asked to end, not killed";
}

TEST_F(LiveMedia, AviIntoAMissingFolderIsReported)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath("gone");
    window->OnAVISaveInfoChange(missing, 1);
    clickTile(0);
    const qsizetype before = messages.shown().size();
    window->GetMainWindowRight()->GetToolbar()->GetBtnAVISave()->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return messages.shown().size() > before; }, 60000));
    EXPECT_EQ(messages.messages().mid(before), QStringList{QStringLiteral("Failed to save AVI\n\n%1\n").arg(missing)});
    EXPECT_EQ(window->RecordedCameraMask(0), 0u);
    EXPECT_FALSE(screen->Model().IsTileAviRecording(0));
}

TEST_F(LiveMedia, LogoutLeavesAudioAndMicUncheckedAndTheRecorderSilent)
{
    WidgetToolbar *toolbar = window->GetMainWindowRight()->GetToolbar();
    clickTile(0);
    toolbar->GetBtnAudioControl()->click();
    toolbar->GetBtnMicControl()->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return window->LiveAudioDevice() == 0 && window->TwoWayAudioDevice() == 0; },
                                  10000));
    ASSERT_TRUE(toolbar->GetBtnAudioControl()->isChecked());
    ASSERT_TRUE(toolbar->GetBtnMicControl()->isChecked());

    window->findChild<QAction *>(QStringLiteral("actionLogout"))->trigger();
    EXPECT_FALSE(toolbar->GetBtnAudioControl()->isChecked());
    EXPECT_FALSE(toolbar->GetBtnMicControl()->isChecked());
    EXPECT_EQ(devices->source, nullptr);
    EXPECT_TRUE(TestLoop::waitFor([&] { return simLog().contains("talk-back closed"); }, 60000));

    // Back in, the buttons still say what plays: nothing, and the recorder is asked for no sound.
    ASSERT_TRUE(logIn(*window));
    EXPECT_FALSE(toolbar->GetBtnAudioControl()->isChecked());
    EXPECT_FALSE(toolbar->GetBtnMicControl()->isChecked());
    const qsizetype before = simLog().size();
    toolbar->GetBtnConnectAll()->click();
    QString request;
    ASSERT_TRUE(TestLoop::waitFor([&] {
        static const QRegularExpression line("live video [0-9a-f]+ audio ([0-9a-f]+)");
        const QRegularExpressionMatch m = line.match(simLog().mid(before));
        request = m.hasMatch() ? m.captured(1) : QString();
        return m.hasMatch();
    }, 20000));
    EXPECT_EQ(request, "0");
    EXPECT_EQ(window->LiveAudioDevice(), -1);
}

// Motion toggles every two seconds, so the tiles carry every mark a recorder can set.
class LiveMediaWithMotion : public LiveMedia
{
protected:
    QStringList extraArgs() const override { return {"--motion-period", "2"}; }
};

TEST_F(LiveMediaWithMotion, AKilledRecorderLeavesNothingOnItsTiles)
{
    ScreenModel &model = screen->Model();
    clickTile(0);
    window->GetMainWindowRight()->GetToolbar()->GetBtnAudioControl()->click();
    ASSERT_TRUE(TestLoop::waitFor([&] {
        bool motion = false;
        for (int tile = 0; tile < kCameras; ++tile)
            motion = motion || model.IsTileMotion(tile);
        return motion && model.IsTileAudioPlaying(0) && !model.GetTileTimeText(0).isEmpty();
    }, 20000));
    EXPECT_TRUE(model.IsTilePTZ(1));
    EXPECT_FALSE(model.GetTileResolutionText(1).isEmpty());

    sim.kill();
    ASSERT_TRUE(TestLoop::waitFor([&] {
        DEVICEINFO d{};
        return window->GetDeviceInfo(0, &d) && DeviceLiveState(d) == 0;
    }, 20000));
    for (int tile = 0; tile < kCameras; ++tile) {
        SCOPED_TRACE(tile);
        EXPECT_TRUE(screen->GetTileImage(tile).isNull());
        EXPECT_EQ(model.GetTileTimeText(tile), QString());
        EXPECT_EQ(model.GetTileResolutionText(tile), QString());
        EXPECT_FALSE(model.IsTileMotion(tile));
        EXPECT_FALSE(model.IsTileVideoLoss(tile));
        EXPECT_FALSE(model.IsTileDualStream(tile));
        EXPECT_FALSE(model.IsTilePTZ(tile));
        EXPECT_FALSE(model.IsTileAudio(tile));
        EXPECT_FALSE(model.IsTileAudioPlaying(tile));
        // The names stay, so the operator sees which cameras are missing.
        EXPECT_EQ(model.GetTileDeviceName(tile), "Demo recorder");
    }
    // The selected tile's recorder is gone: Audio Control goes off with Mic and the save buttons, and a press
    // on it changes nothing.
    WidgetToolbar *toolbar = window->GetMainWindowRight()->GetToolbar();
    QPushButton *audio = toolbar->GetBtnAudioControl();
    EXPECT_FALSE(audio->isChecked());
    EXPECT_FALSE(audio->isEnabled());
    EXPECT_FALSE(toolbar->GetBtnMicControl()->isEnabled());
    EXPECT_FALSE(toolbar->GetBtnImageSave()->isEnabled());
    QTest::mouseClick(audio, Qt::LeftButton);
    EXPECT_FALSE(audio->isChecked());
    EXPECT_EQ(window->LiveAudioDevice(), -1);
}

} // namespace
