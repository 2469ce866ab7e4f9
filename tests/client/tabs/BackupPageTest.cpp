// The backup page against the simulated Velmar recorder: connect, recorded days, range, channels, target,
// Start, progress and the report; refusals and the page shown again before Start.
#include "client/logs/DialogMessageBox.h"
#include "client/logs/MessagePresenter.h"
#include "client/media/audio/AudioConverter.h"
#include "client/media/audio/device/FakeAudioDevices.h"
#include "client/media/record/BackupBlockReader.h"
#include "client/media/record/AviRecordingFormat.h"
#include "client/media/record/BackupFileWriter.h"
#include "client/net/QClientSocket.h"
#include "client/net/TextField.h"
#include "client/net/brenik/BrenikRegistration.h"
#include "client/net/focus/FocusRegistration.h"
#include "client/net/pellam/PellamRegistration.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/screen/QDrawScreen.h"
#include "client/search/BackupChannelRules.h"
#include "client/search/BackupPaths.h"
#include "client/search/QCalendar.h"
#include "client/search/DialogSelectBackupTime.h"
#include "client/search/QTimeTable.h"
#include "client/tabs/WidgetTabBackup.h"
#include "platform/DiskSpace.h"
#include "player/MainWindow.h"
#include "tests/client/CaptionFit.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/PictureClock.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/Shots.h"
#include "tests/tools/WatchedFifo.h"
#include "platform/DiskSpace.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <QTcpSocket>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTimeZone>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <cmath>
#include <optional>
#include <ctime>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// This process's clock zone for a test; a recorder simulator started meanwhile takes it too.
class ZoneForTest
{
public:
    explicit ZoneForTest(const char *zone) : m_saved(qgetenv("TZ")) { set(zone); }
    ~ZoneForTest()
    {
        if (m_saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_saved);
        tzset();
    }
    ZoneForTest(const ZoneForTest &) = delete;
    ZoneForTest &operator=(const ZoneForTest &) = delete;
    static void set(const char *zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

private:
    QByteArray m_saved;
};

// The block files of a backup folder as a player finds them: the video pictures of each camera, the seconds of sound
// of each camera that begin in [soundFromMs, soundToMs) (decoded as the player decodes them), and whether every block
// has its end.
struct Blocks
{
    std::array<int, 16> video {};
    std::array<double, 16> soundSeconds {};
    // Time of each camera's first and last picture (milliseconds since 1970 as the records count them), and whether
    // any picture is stamped as local time (the player then shows its time in the player's own zone).
    std::array<qint64, 16> first {};
    std::array<qint64, 16> last {};
    bool localStamps = false;
    int files = 0;
    bool finished = true;
};

Blocks ReadBlocks(const QString &folder, qint64 soundFromMs = 0, qint64 soundToMs = 0)
{
    Blocks blocks;
    AudioConverter converter;
    std::vector<int16_t> pcm(1 << 20);
    for (const QFileInfo &info : QDir(folder).entryInfoList({QStringLiteral("*.vqb")}, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        record::BackupBlockReader reader;
        ++blocks.files;
        if (!file.open(QIODevice::ReadOnly) || !reader.open(&file) || !reader.hasTrailer()) {
            blocks.finished = false;
            continue;
        }
        while (const auto r = reader.next()) {
            if (r->header.channel >= 16)
                continue;
            const qint64 ms = qint64(r->header.seconds) * 1000 + r->header.milliseconds;
            if (r->header.isAudio()) {
                if (ms < soundFromMs || ms >= soundToMs)
                    continue;
                // Coded sound becomes 16-bit samples; linear sound is counted in the channel's own format.
                const BACKUP_AUDIO_INFO &format = reader.trailer().audio[r->header.channel];
                const int type = r->header.coding();
                const auto *data = reinterpret_cast<const uint8_t *>(r->payload.constData());
                const bool coded = type == 2 || type == 3 || type == 4 || type == 6;
                const qint64 bytes = coded ? converter.DecodeAudio(r->header.channel, pcm.data(), int(pcm.size() * 2),
                                                                   data, int(r->payload.size()), type)
                                           : r->payload.size();
                const int sampleBytes = coded ? 2 : qMax(1, format.bitsPerSample / 8) * qMax<int>(1, format.channels);
                blocks.soundSeconds[r->header.channel] += double(bytes / sampleBytes) / qMax<quint32>(1, format.sampleRate);
                continue;
            }
            if (!r->header.isVideo())
                continue;
            const std::size_t c = r->header.channel;
            if (blocks.video[c]++ == 0)
                blocks.first[c] = ms;
            blocks.last[c] = ms;
            blocks.localStamps |= (r->header.flags & 0x10) != 0;
        }
    }
    return blocks;
}

// A port on which connections are never completed: the listening socket's queue is full, so the next caller's
// connection attempt stays unanswered.
class UnansweredPort
{
public:
    explicit UnansweredPort(quint16 port)
    {
        sockaddr_in at {};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        m_ok = ::bind(m_listener, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0 && ::listen(m_listener, 0) == 0;
        for (int &filler : m_fillers) {
            filler = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(filler, F_SETFL, O_NONBLOCK);
            ::connect(filler, reinterpret_cast<sockaddr *>(&at), sizeof at);
        }
    }
    ~UnansweredPort()
    {
        for (const int filler : m_fillers)
            ::close(filler);
        ::close(m_listener);
    }
    UnansweredPort(const UnansweredPort &) = delete;
    UnansweredPort &operator=(const UnansweredPort &) = delete;
    bool ok() const { return m_ok; }

private:
    int m_listener = -1;
    std::array<int, 2> m_fillers {-1, -1};
    bool m_ok = false;
};

class BackupPage : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterVelmarClient();
        RegisterBrenikClient();
        RegisterPellamClient();
        RegisterFocusClient();
        // Two whole minutes that ended a few minutes ago (on the day before in the first minutes of a day), picked
        // in the range dialog as the operator would.
        startedAt = QDateTime::currentDateTimeUtc();
        rangeFrom = startedAt.addSecs(-8 * 60 - startedAt.time().second());
        pickRange(rangeFrom, rangeFrom.addSecs(60));
        QFile player(QDir(tools.path()).filePath("TessarPlayer"));
        ASSERT_TRUE(player.open(QIODevice::WriteOnly));
        player.write("#!/bin/sh\n");
    }
    void TearDown() override
    {
        page.reset();
        WidgetTabBackup::TimeDialogRunner() = nullptr;
    }

    struct Family
    {
        int model = 8;
        QString user = QStringLiteral("admin");
        QStringList sim;
    };

    static Family velmar() { return {}; }
    static Family focus() { return {5, QStringLiteral("admin"), {"--profile", "focus"}}; }
    static Family pellam() { return {4, QStringLiteral("ADMIN"), {"--profile", "pellam"}}; }
    static Family brenik() { return {2, QStringLiteral("ADMIN"), {"--profile", "brenik"}}; }
    // The recorder's wall clock as it reads, in fields: Brenik and Focus keep local time, the others UTC.
    static QDateTime recorderNow(const Family &family)
    {
        const QDateTime wall = family.model == 2 || family.model == 5 ? QDateTime::currentDateTime()
                                                                       : QDateTime::currentDateTimeUtc();
        return QDateTime(wall.date(), wall.time(), QTimeZone::utc());
    }

    bool open(const QStringList &simArgs) { return open(simArgs, Family()); }
    bool open(const QStringList &simArgs, const Family &family)
    {
        if (!sim->start(family.sim + QStringList {"--channels", "4", "--fps", "10", "--size", "352x240"} + simArgs,
                        "secret1"))
            return false;
        DEVICEINFO d;
        d.wDeviceID = 2;
        d.btModel = quint8(family.model);
        TextField::Set(d.szDeviceName, sizeof d.szDeviceName, QStringLiteral("Front"));
        TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
        d.wLivePort = sim->port();
        TextField::Set(d.szUser, sizeof d.szUser, family.user);
        TextField::Set(d.szPassword, sizeof d.szPassword, QStringLiteral("secret1"));
        devices = {DEVICEINFO {}, DEVICEINFO {}, d};
        page = std::make_unique<WidgetTabBackup>();
        page->openFolder = [this](const QUrl &url) {
            opened.append(url);
            return folderOpens;
        };
        page->playerSource = [this] { return QDir(tools.path()).filePath("TessarPlayer"); };
        page->InitTabBackupWidget(QStringLiteral("Backup"), target.path(), &devices, -1, -1);
        page->SetPermissionRemoteBackup(true);
        page->show();
        page->on_pushButton_Connect_clicked();
        return true;
    }

    // minute: one that must show recordings in the latest day's table; by default one of the range picked.
    bool ready(int minute = -1)
    {
        if (minute < 0)
            minute = tableMinute(rangeFrom, startedAt);
        // The latest day's table has arrived in the range dialog too.
        return TestLoop::waitFor([&] {
            return page->ConnectionState() == 2 && page->ChannelBox(0)->isEnabled()
                   && page->TimeDialog()->TimeTable()->GetRecordKind(0, minute / 60, minute % 60) > 0;
        }, 60000);
    }

    QPushButton *button(const char *name) const { return page->findChild<QPushButton *>(name); }

    // The next case of a table: no page, a recorder not yet started, no files of the last case.
    void startAfresh()
    {
        page.reset();
        sim = std::make_unique<RecSimProcess>();
        QDir(target.path() + "/Front").removeRecursively();
    }

    // Takes the picked range, starts and waits for the backup to end with a report; true when the report came.
    bool backUpToTheReport(const ScriptedMessages &messages)
    {
        button("pushButton_SearchStartTime")->click();
        button("pushButton_Start")->click();
        return page->IsBackupRunning() && TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 120000)
               && !messages.shown().isEmpty();
    }

    // The range dialog picks from..to (wall times on the recorder's clock) as the operator does: the day on the
    // calendar, then the minute on the day's table; the range may start on the day before.
    static void pickRange(const QDateTime &from, const QDateTime &to)
    {
        WidgetTabBackup::TimeDialogRunner() = [from, to](DialogSelectBackupTime &dialog) {
            for (const auto &[event, t] : {std::pair {3, from}, std::pair {4, to}}) {
                const QDate d = t.date();
                dialog.Calendar()->SetSelectDate(CALENDAR_DATE {quint16(d.year()), quint8(d.month()), quint8(d.day())});
                dialog.OnBackupTimeTableEvent(event, t.time().hour() * 60 + t.time().minute());
            }
            return int(QDialog::Accepted);
        };
    }

    // The minute of the latest day's table that holds recordings of `t`: its own, or midnight when `t` lies on the
    // day before.
    static int tableMinute(const QDateTime &t, const QDateTime &now)
    {
        return t.date() == now.date() ? t.time().hour() * 60 + t.time().minute() : 0;
    }

    std::unique_ptr<RecSimProcess> sim = std::make_unique<RecSimProcess>();
    QTemporaryDir target, tools;
    QList<DEVICEINFO> devices;
    std::unique_ptr<WidgetTabBackup> page;
    QList<QUrl> opened;
    bool folderOpens = true; // the desktop shows a folder handed to it
    QDateTime startedAt; // UTC
    QDateTime rangeFrom; // the first minute of the range the dialog picks unless a test says otherwise
};

} // namespace

TEST_F(BackupPage, LocalBackupOfTheChosenRangeCompletesWithThePlayerBesideIt)
{
    ScriptedMessages messages({{2, false}});
    ASSERT_TRUE(open({}));
    ASSERT_TRUE(ready());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(page->ChannelBox(i)->isEnabled(), i < 4) << i;
    page->on_pushButton_SearchStartTime_clicked();
    const QString stamp = rangeFrom.toString("yyyyMMdd_hhmm");
    EXPECT_EQ(page->TargetText(), target.path() + "/Front/" + stamp + ".vqb");
    EXPECT_EQ(page->RangeText(), rangeFrom.toString("yyyy-MM-dd hh:mm ~ ") + rangeFrom.addSecs(60).toString("yyyy-MM-dd hh:mm"));
    EXPECT_EQ(page->RangeStart().btSecond, 0);
    EXPECT_EQ(page->RangeEnd().btSecond, 59);
    // Channels 1 and 2 only.
    page->ChannelBox(2)->setChecked(false);
    page->ChannelBox(3)->setChecked(false);
    page->on_checkBox_SelectChannel(false);
    page->on_pushButton_Start_clicked();
    ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
    EXPECT_EQ(page->ChannelMask(), 0b11u);
    ASSERT_TRUE(TestLoop::waitFor([&] { return !messages.shown().isEmpty(); }, 60000));
    EXPECT_EQ(messages.shown()[0].message, "Completed Local Backup \n\n" + target.path() + "/Front/" + stamp + ".vqb");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QDir(opened[0].toLocalFile()), QDir(target.path()));
    EXPECT_TRUE(QFileInfo(target.path() + "/Front/TessarPlayer").isExecutable());
    EXPECT_FALSE(QDir(target.path() + "/Front").entryList({stamp + "*"}).isEmpty());
    EXPECT_FALSE(page->IsBackupRunning());
    SaveShot(page.get(), QStringLiteral("backup-page.png"));
    EXPECT_EQ(page->ConnectionState(), 0);
    EXPECT_EQ(page->Progress(), 0); // back to idle after the report
}

// Open on a desktop that has no file browser to show the folder (QDesktopServices says only "Unable to detect a
// launcher", on the error output): a box says so and names the folder, where the operator can look for the files.
TEST_F(BackupPage, OpenThatCannotShowTheFolderSaysSoNamingIt)
{
    ScriptedMessages messages({{2, false}});
    ASSERT_TRUE(open({}));
    folderOpens = false;
    ASSERT_TRUE(ready());
    page->ChannelBox(1)->click();
    page->ChannelBox(2)->click();
    page->ChannelBox(3)->click();
    ASSERT_TRUE(backUpToTheReport(messages)) << messages.messages().join('|').toStdString();
    ASSERT_TRUE(messages.shown()[0].message.startsWith("Completed Local Backup")) << messages.messages().join('|').toStdString();
    ASSERT_EQ(opened.size(), 1);
    ASSERT_EQ(messages.shown().size(), 2) << "Open did nothing and said nothing";
    const QString folder = opened[0].toLocalFile();
    EXPECT_EQ(QDir(folder), QDir(target.path()));
    EXPECT_EQ(messages.shown()[1].message, "The backup folder cannot be opened.\n\n" + folder);
    EXPECT_TRUE(messages.shown()[1].addedButtons.isEmpty());
    EXPECT_FALSE(page->IsBackupRunning());
}

// Cancel while frames stream in: the closing connection may cut a frame in half, and nothing it raises then is
// the backup's outcome. The one report is "Backup cancelled"; no error box comes before it.
TEST_F(BackupPage, CancelIsReportedAsCancelled)
{
    ScriptedMessages messages;
    WidgetTabBackup::TimeDialogRunner() = [this](DialogSelectBackupTime &dialog) {
        dialog.OnBackupTimeTableEvent(3, 0);
        dialog.OnBackupTimeTableEvent(4, 4 * 60);
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(open({"--split", "2048"}));
    ASSERT_TRUE(ready());
    button("pushButton_SearchStartTime")->click();
    page->findChild<QRadioButton *>("radioButton_BackupType_avi")->click();
    EXPECT_TRUE(page->TargetText().endsWith(".avi"));
    button("pushButton_Start")->click();
    ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
    ASSERT_TRUE(TestLoop::waitFor([&] { return page->Progress() >= 0 && !QDir(target.path() + "/Front").isEmpty(); }, 20000));
    button("pushButton_Cancel")->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 30000));
    ASSERT_EQ(messages.shown().size(), 1) << messages.messages().join('|').toStdString();
    EXPECT_TRUE(messages.shown()[0].message.startsWith("Backup cancelled")) << messages.messages().join('|').toStdString();
}

// West of UTC, a range that starts hours before the recording (longer than the zone's offset) and ends a few
// minutes into it: the recorder's frames carry its wall clock read as UTC, and the backup that holds everything up to
// the range's end completes. Judged by the first frame's distance to the range's start it looked an hour short.
TEST_F(BackupPage, RecordingStartingHoursIntoTheRangeCompletesWestOfUtc)
{
    const ZoneForTest zone("Etc/GMT+1");
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const QDateTime now(utc.date(), QTime(utc.time().hour(), utc.time().minute()), QTimeZone::utc());
    const QDateTime recordingStart = now.addSecs(-2 * 3600 + 60); // the first whole minute of the recordings
    pickRange(recordingStart.addSecs(-3 * 3600), recordingStart.addSecs(2 * 60));
    ScriptedMessages messages;
    ASSERT_TRUE(open({"--recorded-hours", "2"}));
    ASSERT_TRUE(ready(tableMinute(recordingStart.addSecs(60), now)));
    ASSERT_TRUE(backUpToTheReport(messages)) << messages.messages().join('|').toStdString();
    EXPECT_TRUE(messages.shown().last().message.startsWith("Completed Local Backup"))
        << messages.messages().join('|').toStdString();
}

// A recorder that falls silent before the first frame of a range its minute table shows recordings in: the backup
// is interrupted, not "No data." (which is for a range without recordings).
TEST_F(BackupPage, SilenceBeforeTheFirstFrameOfARecordedRangeIsInterrupted)
{
    ScriptedMessages messages;
    ASSERT_TRUE(open({"--fault", "stall@5"})); // silent from five seconds after its login on
    ASSERT_TRUE(ready());
    // The page saw the login after the recorder made it: six seconds on, the recorder sends nothing more.
    QElapsedTimer sinceReady;
    sinceReady.start();
    ASSERT_TRUE(TestLoop::waitFor([&] { return sinceReady.elapsed() > 6000; }, 20000));
    button("pushButton_SearchStartTime")->click();
    button("pushButton_Start")->click();
    ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
    ASSERT_TRUE(TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 120000));
    ASSERT_FALSE(messages.shown().isEmpty());
    const QString report = messages.shown().last().message;
    EXPECT_TRUE(report.startsWith("Backup interrupted")) << messages.messages().join('|').toStdString();
    EXPECT_TRUE(report.contains("Nothing arrived from the recorder")) << report.toStdString();
}

// A block that a killed run left without its end, under the name the next backup of the range takes: it is renamed
// as unfinished, the new backup is its first block again (not "-0001", the name of a continuation), and the report
// names the renamed block.
TEST_F(BackupPage, UnfinishedBlockOfAKilledRunIsRenamedAndReported)
{
    ScriptedMessages messages;
    ASSERT_TRUE(open({}));
    ASSERT_TRUE(ready());
    button("pushButton_SearchStartTime")->click();
    const QString block = page->TargetText();
    ASSERT_TRUE(block.endsWith(".vqb"));
    {
        // A block with its records and without its end, as the killed run left it.
        const BackupPaths::Split split = BackupPaths::SplitTarget(target.path(), block);
        ASSERT_TRUE(split.ok);
        ASSERT_TRUE(QDir().mkpath(split.absoluteFolder));
        BACKUP_TARGET t = BackupPaths::MakeTarget(target.path(), split, 4, "{killed}");
        BackupFileWriter writer;
        ASSERT_EQ(writer.Start(t, true), int(BackupFileWriter::Written));
        const QByteArray payload(500, 'k');
        for (int i = 0; i < 20; ++i) {
            BACKUP_FRAME_INFO f;
            f.seconds = quint32(rangeFrom.toSecsSinceEpoch() + i / 10);
            f.milliseconds = quint16(i % 10 * 100);
            f.length = quint32(payload.size());
            f.coding = 2;
            f.gopPosition = quint16(i % 10);
            f.width = 352;
            f.height = 240;
            f.payload = payload.constData();
            writer.WriteFrame(f);
        }
        ASSERT_EQ(writer.Close(), int(BackupFileWriter::Written));
        QFile dead(block);
        ASSERT_TRUE(dead.resize(dead.size() - BACKUP_FILE_TRAILER::Size));
    }
    button("pushButton_Start")->click();
    ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
    ASSERT_TRUE(TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 120000));
    ASSERT_EQ(messages.shown().size(), 1) << messages.messages().join('|').toStdString();
    const QString report = messages.shown()[0].message;
    const QStringList renamed = QDir(QFileInfo(block).absolutePath())
                                    .entryList({QFileInfo(block).completeBaseName() + "(Unfinished_*).vqb"});
    ASSERT_EQ(renamed.size(), 1) << QDir(QFileInfo(block).absolutePath()).entryList().join(' ').toStdString();
    EXPECT_TRUE(report.startsWith("Completed Local Backup \n\n" + block + "\n")) << report.toStdString();
    EXPECT_TRUE(report.contains(QFileInfo(block).absolutePath() + '/' + renamed[0])) << report.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(block).absolutePath() + '/' + QFileInfo(block).completeBaseName()
                                   + "-0001.vqb"));
}

// A FIFO, or a link to one (on a shared or removable drive it may point anywhere), under the name the backup's
// first block takes: Start returns at once instead of waiting for a writer of the FIFO, the page stays live, and
// the backup completes under the next free name, leaving the FIFO and the link as they were.
TEST_F(BackupPage, FifoOrLinkToAFifoUnderTheBlockNameDoesNotHoldStart)
{
    using namespace std::chrono_literals;
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to a FIFO" : "a FIFO");
        startAfresh();
        ScriptedMessages messages;
        ASSERT_TRUE(open({}));
        ASSERT_TRUE(ready());
        QTest::mouseClick(button("pushButton_SearchStartTime"), Qt::LeftButton);
        const QString block = page->TargetText();
        ASSERT_TRUE(block.endsWith(".vqb"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(block).absolutePath()));
        const QString fifoPath = link ? tools.filePath("fifo") : block;
        WatchedFifo fifo(fifoPath, 10s);
        ASSERT_TRUE(fifo.made());
        if (link) {
            ASSERT_TRUE(QFile::link(fifoPath, block));
        }

        QTest::mouseClick(button("pushButton_Start"), Qt::LeftButton);
        EXPECT_FALSE(fifo.waitedOn()) << "Start waited for a writer of the FIFO";
        ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
        ASSERT_TRUE(TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 120000));
        ASSERT_EQ(messages.shown().size(), 1) << messages.messages().join('|').toStdString();
        const QString report = messages.shown()[0].message;
        const QString folder = QFileInfo(block).absolutePath();
        const QString written = folder + '/' + QFileInfo(block).completeBaseName() + "-0001.vqb";
        EXPECT_EQ(report, "Completed Local Backup \n\n" + written) << report.toStdString();
        QFile file(written);
        record::BackupBlockReader reader;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly) && reader.open(&file) && reader.hasTrailer());
        int pictures = 0;
        while (const auto r = reader.next())
            pictures += r->header.isVideo();
        EXPECT_GT(pictures, 0);
        EXPECT_TRUE(fifo.inPlace());
        if (link) {
            EXPECT_EQ(QFileInfo(block).symLinkTarget(), fifoPath);
        }
        EXPECT_FALSE(fifo.waitedOn()) << "the backup waited for a writer of the FIFO";
        const QStringList names = QDir(folder).entryList({"*(Unfinished_*"}, QDir::AllEntries | QDir::System);
        EXPECT_TRUE(names.isEmpty()) << names.join(' ').toStdString();
    }
}

TEST_F(BackupPage, RefusalsAndTheReturnToThePage)
{
    {
        ScriptedMessages messages;
        ASSERT_TRUE(open({"--rights", "0x17"})); // no backup right
        ASSERT_TRUE(TestLoop::waitFor([&] { return !messages.shown().isEmpty(); }, 15000));
        EXPECT_EQ(messages.shown()[0].message, "You do not have the authority of the device user.");
        EXPECT_TRUE(TestLoop::waitFor([&] { return page->ConnectionState() == 0; }));
    }
    page.reset();
    sim = std::make_unique<RecSimProcess>();
    {
        ScriptedMessages messages;
        ASSERT_TRUE(open({}));
        ASSERT_TRUE(ready());
        // Showing the page again before Start drops the connection.
        page->hide();
        page->show();
        EXPECT_TRUE(TestLoop::waitFor([&] { return page->ConnectionState() == 0; }));
        EXPECT_FALSE(page->ChannelBox(0)->isEnabled());
        EXPECT_TRUE(messages.shown().isEmpty());
    }
}

TEST(BackupChannels, BoxesFollowCountAndMask)
{
    BackupChannelRules::Boxes b = BackupChannelRules::ForRecorder(4, 0b1011);
    const bool enabled[16] = {true, true, false, true};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(b.enabled[std::size_t(i)], enabled[i]) << i;
        EXPECT_EQ(b.checked[std::size_t(i)], enabled[i]) << i;
    }
    EXPECT_TRUE(BackupChannelRules::SelectAllState(b, 4));
    b.checked[1] = false;
    EXPECT_FALSE(BackupChannelRules::SelectAllState(b, 4));
    BackupChannelRules::ApplySelectAll(b, 4, true);
    EXPECT_FALSE(b.checked[2]); // disabled boxes keep their state
    EXPECT_TRUE(BackupChannelRules::SelectAllState(b, 4));
    EXPECT_EQ(BackupChannelRules::Mask(b), 0b1011u);
    EXPECT_TRUE(BackupChannelRules::SelectAllState(BackupChannelRules::ForRecorder(0, 0), 0));
    EXPECT_EQ(BackupChannelRules::Mask(BackupChannelRules::ForRecorder(40, 0xFFFFFFFF)), 0xFFFFu);
}

// Free space of a temporary folder that is full by the writers' rule (below what a recording leaves free); every
// other folder has room.
class FullFolder : public platform::DiskSpace
{
public:
    explicit FullFolder(const QString &folder) : m_folder(folder) {}
    qint64 freeBytes(const QString &path) const override
    {
        return path.startsWith(m_folder) ? record::AviLimits().minFreeWhileRecording / 2 : qint64(1) << 40;
    }
    qint64 totalBytes(const QString &) const override { return qint64(1) << 41; }

private:
    QString m_folder;
};

// The temporary folder of this process, for as long as it lives.
class TempFolderForTest
{
public:
    explicit TempFolderForTest(const QString &folder) : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", folder.toUtf8()); }
    ~TempFolderForTest()
    {
        if (m_old.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_old);
    }
    TempFolderForTest(const TempFolderForTest &) = delete;
    TempFolderForTest &operator=(const TempFolderForTest &) = delete;

private:
    QByteArray m_old;
};

// A backup that stops short of its range never reads "Completed": the link dropping and the recorder closing
// it early both end as "Backup interrupted", naming the file written so far; the recorder serves the next
// connection at once. So does a backup of any family one of whose frames the ring could not take. So does a Pellam recorder lost or hung while the range's sound still follows its pictures
// (its report tells where the sound ends), and a backup whose sound cannot be held back in the temporary folder
// until its pictures come (its report names the folder).
TEST_F(BackupPage, BackupCutShortIsReportedInterruptedWithItsFile)
{
    // Forty minutes of the recordings, ending ten minutes ago on the recorder's clock (Brenik and Focus keep local
    // time, the others UTC); in the first hour of the day the range starts on the day before.
    const Family velmar;
    const Family pellam {4, QStringLiteral("ADMIN"), {"--profile", "pellam"}};
    const Family brenik {2, QStringLiteral("ADMIN"), {"--profile", "brenik", "--recorded-hours", "2"}};
    const Family pellamAtOnce {4, QStringLiteral("ADMIN"), {"--profile", "pellam", "--range-at-once"}};
    enum class Cut { Kill, Recorder, Drop, Refused, KillInSound, HangInSound, SoundTooSlow, TempUnwritable, TempFull };
    struct Case
    {
        const char *what;
        Family family;
        QStringList sim;
        Cut cut;
        int minutes = 40;
    };
    QTemporaryDir temp;
    QFile notAFolder(temp.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    const FullFolder full(temp.path());
    const Case cases[] = {
        {"Velmar, link lost", velmar, {}, Cut::Kill},
        {"Velmar, closed by the recorder", velmar, {"--backup-cut", "30"}, Cut::Recorder},
        {"Pellam, link lost", pellam, {}, Cut::Kill},
        {"Pellam, closed by the recorder", pellam, {"--backup-cut", "30"}, Cut::Recorder},
        {"Brenik, link lost and not given back", brenik, {"--backup-drop", "35", "--backup-right-once"}, Cut::Drop},
        // A minute of cameras at 10 Mbit/s is many times any playback ring, and a second reader of the client that
        // reads one frame and then holds it keeps that frame's place pinned: the writer, a lap on, is refused there.
        {"Brenik, a frame the ring refuses", brenik, {"--size", "704x480", "--bitrate", "10000", "--noise", "--loop"},
         Cut::Refused, 1},
        {"Velmar, a frame the ring refuses", velmar, {"--size", "704x480", "--bitrate", "10000", "--noise", "--loop"},
         Cut::Refused, 1},
        {"Focus, a frame the ring refuses", focus(), {"--size", "704x480", "--bitrate", "10000", "--noise", "--loop"},
         Cut::Refused, 1},
        {"Pellam, a frame the ring refuses", pellam, {"--size", "704x480", "--bitrate", "10000", "--noise", "--loop"},
         Cut::Refused, 1},
        // The range's sound takes two minutes, its pictures a few seconds.
        {"Pellam, lost while the sound follows the pictures", pellamAtOnce, {"--sound-pace", "20"}, Cut::KillInSound},
        {"Pellam, hung while the sound follows the pictures", pellamAtOnce, {"--sound-pace", "20"}, Cut::HangInSound},
        {"Pellam, sound slower than the wait for it", pellamAtOnce, {"--sound-pace", "20"}, Cut::SoundTooSlow},
        // The range's pictures take half a minute, its sound a moment: minutes of sound come ahead of them.
        {"Pellam, sound first, temporary folder unwritable", pellamAtOnce, {"--picture-pace", "20"},
         Cut::TempUnwritable, 10},
        {"Pellam, sound first, temporary folder full", pellamAtOnce, {"--picture-pace", "20"}, Cut::TempFull, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QDateTime now = recorderNow(c.family);
        pickRange(now.addSecs(-(10 + c.minutes) * 60), now.addSecs(-10 * 60));
        startAfresh();
        ScriptedMessages messages;
        ASSERT_TRUE(open(c.sim, c.family));
        ASSERT_TRUE(ready(tableMinute(now.addSecs(-10 * 60), now)))
            << messages.messages().join('|').toStdString() << " state "
                                  << page->ConnectionState() << " box " << page->ChannelBox(0)->isEnabled()
                                  << " mask " << page->BackupDevice().stSystemInfo.dwCameraMask;
        button("pushButton_SearchStartTime")->click();
        const QString tempFolder = c.cut == Cut::TempUnwritable ? notAFolder.fileName() : temp.path();
        const TempFolderForTest tmp(tempFolder);
        page->diskSpace = c.cut == Cut::TempFull ? &full : nullptr;
        button("pushButton_Start")->click();
        ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
        QTimer holding;
        int held = 0;
        if (c.cut == Cut::Refused) {
            // Its pin stays until its next read, and there is none: however fast or slow the machine, the writer
            // comes round to the held frame within the range.
            QObject::connect(&holding, &QTimer::timeout, [&] {
                STREAM_FRAME_HEADER h;
                QClientSocket *client = page->Client();
                if (client && client->ReadVodVideoFrame(1, &h)) {
                    ++held;
                    holding.stop();
                }
            });
            holding.start(5);
        }
        if (c.cut == Cut::Kill) {
            ASSERT_TRUE(TestLoop::waitFor([&] { return page->Progress() > 0; }, 30000));
            sim->kill();
        }
        // The pictures have reached the range's end; the sound is still on its way.
        if (c.cut == Cut::KillInSound || c.cut == Cut::HangInSound) {
            ASSERT_TRUE(TestLoop::waitFor([&] { return page->Progress() == 100; }, 120000));
            if (c.cut == Cut::KillInSound)
                sim->kill();
            else
                sim->signal(SIGSTOP);
        }
        ASSERT_TRUE(TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 120000));
        const QString report = messages.shown().isEmpty() ? QString() : messages.shown().last().message;
        EXPECT_TRUE(report.startsWith("Backup interrupted\n\n" + target.path() + "/Front/"))
            << messages.messages().join('|').toStdString();
        EXPECT_TRUE(QFileInfo::exists(report.section('\n', 2, 2))) << report.toStdString();
        const QString reason = report.section("\n\n", 2);
        if (c.cut == Cut::KillInSound || c.cut == Cut::HangInSound || c.cut == Cut::SoundTooSlow) {
            const QRegularExpressionMatch told =
                QRegularExpression(QStringLiteral("^Backup incomplete\nThe sound ends at (\\S+ \\S+), before the end of the "
                                                  "range \\(")).match(reason);
            EXPECT_TRUE(told.hasMatch()) << report.toStdString();
            QDateTime soundEnd = QDateTime::fromString(told.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            soundEnd.setTimeZone(QTimeZone::utc()); // the recorder's clock, UTC
            const qint64 soundEndMs = soundEnd.toMSecsSinceEpoch();
            // The pictures of the range are all there; its sound stops where the report says.
            const Blocks blocks = ReadBlocks(target.path() + "/Front", 0, std::numeric_limits<qint64>::max());
            for (int cam = 0; cam < 4 && told.hasMatch(); ++cam) {
                SCOPED_TRACE(cam);
                const qint64 firstMs = blocks.first[std::size_t(cam)];
                const double pictures = double(blocks.last[std::size_t(cam)] - firstMs) / 1000;
                const double sound = blocks.soundSeconds[std::size_t(cam)];
                EXPECT_GE(pictures, c.minutes * 60 - 1);
                EXPECT_LT(sound, pictures - 10);
                EXPECT_NEAR(double(soundEndMs - firstMs) / 1000, sound, 2.0);
            }
        }
        if (c.cut == Cut::TempUnwritable)
            EXPECT_TRUE(reason.startsWith("The backup's sound cannot be held in the temporary folder " + tempFolder
                                          + ": "))
                << report.toStdString();
        if (c.cut == Cut::TempFull)
            EXPECT_EQ(reason, "The temporary folder " + tempFolder + " has no room left to hold the backup's sound.")
                << report.toStdString();
        if (c.cut == Cut::Refused) {
            EXPECT_EQ(held, 1);
            EXPECT_TRUE(reason.startsWith("A frame of the backup could not be kept, so the backup is not complete."))
                << report.toStdString();
        }
        for (const auto &shown : messages.shown())
            EXPECT_FALSE(shown.message.startsWith("Completed")) << shown.message.toStdString();
    }
}

// The recorder keeps serving after a backup the operator cancelled early, and a range without recordings
// ends by itself with "No data".
TEST_F(BackupPage, RecorderServesOnAfterACancelledBackupAndAnEmptyRangeEnds)
{
    // In the first hour of the day the ranges start on the day before.
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const QDateTime now = utc;
    pickRange(now.addSecs(-55 * 60), now.addSecs(-5 * 60));
    ScriptedMessages messages;
    // Recordings of the last 40 minutes only: the range's first quarter of an hour holds none.
    ASSERT_TRUE(open({"--recorded-hours", "0.67"}));
    ASSERT_TRUE(ready(tableMinute(now.addSecs(-20 * 60), now)));
    button("pushButton_SearchStartTime")->click();
    button("pushButton_Start")->click();
    ASSERT_TRUE(page->IsBackupRunning());
    ASSERT_TRUE(TestLoop::waitFor([&] { return page->Progress() > 0; }, 30000)) << sim->errors().toStdString();
    button("pushButton_Cancel")->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 30000));
    // The recorder left the rest of the range alone when the link closed: the next login is served at once.
    button("pushButton_Connect")->click();
    ASSERT_TRUE(ready(tableMinute(now.addSecs(-20 * 60), now))) << "the recorder does not answer after the cancelled backup";
    // A range that ends before the first recording.
    pickRange(now.addSecs(-55 * 60), now.addSecs(-45 * 60));
    button("pushButton_SearchStartTime")->click();
    const int before = int(messages.shown().size());
    button("pushButton_Start")->click();
    ASSERT_TRUE(page->IsBackupRunning());
    ASSERT_TRUE(TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 30000)) << "the empty range never ends";
    ASSERT_GT(int(messages.shown().size()), before);
    EXPECT_EQ(messages.shown().last().message, "No data. \n\n");
}

// The report names the files written: the AVI parts of each channel, then, on the same page, the block file of a
// Local backup (not the AVI name of the run before); a backup cancelled before anything was written names nothing,
// offers no Open and does not show a full progress bar.
TEST_F(BackupPage, ReportsNameTheFilesWritten)
{
    struct Progressed : ScriptedMessages
    {
        explicit Progressed(const WidgetTabBackup *const *page) : ScriptedMessages({}, {2, false}), page(page) {}
        Answer answer(const DialogMessageBox &box) override
        {
            progress.append((*page)->Progress());
            return ScriptedMessages::answer(box);
        }
        const WidgetTabBackup *const *page;
        QList<int> progress;
    };
    const WidgetTabBackup *shown = nullptr;
    Progressed messages(&shown);
    ASSERT_TRUE(open({}));
    shown = page.get();
    ASSERT_TRUE(ready());
    const QString stamp = rangeFrom.toString("yyyyMMdd_hhmm");
    const QString folder = target.path() + "/Front/";
    const auto channelsOneAndTwo = [&] {
        page->ChannelBox(2)->click();
        page->ChannelBox(3)->click();
    };

    button("pushButton_SearchStartTime")->click();
    page->findChild<QRadioButton *>("radioButton_BackupType_avi")->click();
    channelsOneAndTwo();
    button("pushButton_Start")->click();
    ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
    ASSERT_TRUE(TestLoop::waitFor([&] { return !messages.shown().isEmpty(); }, 60000));
    const QStringList avi {folder + stamp + "_1_0000.avi", folder + stamp + "_2_0000.avi"};
    EXPECT_EQ(messages.shown().last().message, "Completed AVI Backup \n\n" + avi.join('\n'));
    for (const QString &file : avi)
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    EXPECT_EQ(messages.shown().last().addedButtons, QStringList {"Open"});
    EXPECT_EQ(messages.progress.last(), 100);

    button("pushButton_Connect")->click();
    ASSERT_TRUE(ready());
    button("pushButton_SearchStartTime")->click();
    EXPECT_EQ(page->TargetText(), folder + stamp + ".vqb");
    channelsOneAndTwo();
    button("pushButton_Start")->click();
    ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
    ASSERT_TRUE(TestLoop::waitFor([&] { return messages.shown().size() == 2; }, 60000));
    EXPECT_EQ(messages.shown().last().message, "Completed Local Backup \n\n" + folder + stamp + ".vqb");

    // A range that lies ahead: the recorder has nothing to send yet when the operator cancels.
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    if (utc.time() >= QTime(23, 57))
        TestLoop::waitFor([] { return QDateTime::currentDateTimeUtc().time() < QTime(23, 57); }, 200000);
    const QDateTime ahead = QDateTime::currentDateTimeUtc().addSecs(150);
    pickRange(ahead, ahead.addSecs(60));
    button("pushButton_Connect")->click();
    ASSERT_TRUE(ready(tableMinute(QDateTime::currentDateTimeUtc().addSecs(-60), ahead)));
    button("pushButton_SearchStartTime")->click();
    button("pushButton_Start")->click();
    ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
    TestLoop::waitFor([] { return false; }, 1500);
    button("pushButton_Cancel")->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return messages.shown().size() == 3; }, 30000));
    EXPECT_EQ(messages.shown().last().message, "Backup cancelled\n\n");
    EXPECT_TRUE(messages.shown().last().addedButtons.isEmpty()) << "Open offered for nothing written";
    EXPECT_LT(messages.progress.last(), 100);
    EXPECT_EQ(opened.size(), 2); // the Open of the two runs, none for the cancelled one
}

namespace {

// The pictures an AVI file holds, as ffprobe counts them (empty chunks are none); 0 for a file without a stream.
int PicturesInAvi(const QString &file)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-count_packets", "-show_entries",
                                              "stream=nb_read_packets", "-of", "csv=p=0", file});
    ffprobe.waitForFinished(60000);
    return ffprobe.readAllStandardOutput().trimmed().toInt();
}

// A disk that fills up while a backup writes: roomy until `full` is set, then below what the writers need.
class FillingDisk : public platform::DiskSpace
{
public:
    std::atomic<bool> full {false};
    qint64 freeBytes(const QString &) const override { return full ? qint64(10) << 20 : qint64(1) << 40; }
    qint64 totalBytes(const QString &) const override { return qint64(1) << 41; }
};

} // namespace

// An AVI backup that one camera's file ends is told once, in its report; the report names only files that hold
// pictures, offers Open only for them, and no file without pictures is left in the folder.
TEST_F(BackupPage, AviFailureIsToldOnceNamingOnlyFilesWithPictures)
{
    using namespace std::chrono_literals;
    struct Case
    {
        const char *what;
        bool fifo;      // camera 2's file name is taken by a FIFO
        QString reason; // the failure the report gives
    };
    const Case cases[] = {
        {"camera 2's file name taken by a FIFO", true, "AVI file was closed."},
        {"the disk full while writing", false, "AVI file was closed.(Disk full)"},
    };
    // Each case on its own: a fault in one does not hide the other.
    const auto check = [&](const Case &c) {
        startAfresh();
        FillingDisk disk;
        ScriptedMessages messages({}, {2, false});
        ASSERT_TRUE(open({}));
        page->diskSpace = &disk;
        ASSERT_TRUE(ready());
        button("pushButton_SearchStartTime")->click();
        page->findChild<QRadioButton *>("radioButton_BackupType_avi")->click();
        page->ChannelBox(2)->click();
        page->ChannelBox(3)->click();
        const QString folder = target.path() + "/Front/";
        const QString stamp = rangeFrom.toString("yyyyMMdd_hhmm");
        ASSERT_TRUE(QDir().mkpath(folder));
        std::optional<WatchedFifo> fifo;
        if (c.fifo) {
            fifo.emplace(folder + stamp + "_2_0000.avi", 10s);
            ASSERT_TRUE(fifo->made());
        }
        button("pushButton_Start")->click();
        ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
        if (!c.fifo) {
            ASSERT_TRUE(TestLoop::waitFor([&] { return page->Progress() > 0 || !page->IsBackupRunning(); }, 60000));
            disk.full = true;
        }
        ASSERT_TRUE(TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 120000));
        ASSERT_FALSE(messages.shown().isEmpty());
        EXPECT_EQ(messages.shown().size(), 1) << messages.messages().join('|').toStdString();
        const QString report = messages.shown().last().message;
        ASSERT_TRUE(report.startsWith("Backup interrupted\n\n")) << report.toStdString();
        ASSERT_TRUE(report.endsWith("\n\n" + c.reason)) << report.toStdString();
        const QStringList named =
            report.mid(20, report.size() - 20 - c.reason.size() - 2).split('\n', Qt::SkipEmptyParts);
        for (const QString &file : named)
            EXPECT_GT(PicturesInAvi(file), 0) << file.toStdString() << " is named but holds no picture";
        EXPECT_EQ(messages.shown().last().addedButtons, named.isEmpty() ? QStringList() : QStringList {"Open"});
        for (const QFileInfo &file : QDir(folder).entryInfoList({"*.avi"}, QDir::Files))
            EXPECT_GT(PicturesInAvi(file.filePath()), 0) << file.filePath().toStdString() << " left without a picture";
        if (!c.fifo) {
            EXPECT_FALSE(named.isEmpty()) << "the files written before the disk filled are not named";
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
}

// The range dialog ends with the page's connection: it does not stay open behind the main window.
TEST_F(BackupPage, RangeDialogEndsWithTheConnection)
{
    ScriptedMessages messages;
    int result = -1;
    WidgetTabBackup::TimeDialogRunner() = [&](DialogSelectBackupTime &dialog) {
        QTimer::singleShot(300, [&] { sim->kill(); });
        return result = dialog.exec();
    };
    ASSERT_TRUE(open({}));
    ASSERT_TRUE(ready(0));
    button("pushButton_SearchStartTime")->click();
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_FALSE(page->TimeDialog()->isVisible());
    EXPECT_TRUE(TestLoop::waitFor([&] { return page->ConnectionState() == 0; }));
    EXPECT_TRUE(page->RangeText().isEmpty());
}

TEST_F(BackupPage, StartWithoutACameraIsRefused)
{
    ScriptedMessages messages;
    ASSERT_TRUE(open({}));
    ASSERT_TRUE(ready());
    button("pushButton_SearchStartTime")->click();
    page->findChild<QCheckBox *>("checkBox_selectAll")->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(page->ChannelBox(i)->isChecked());
    button("pushButton_Start")->click();
    EXPECT_FALSE(page->IsBackupRunning());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].message, "Select at least one camera to back up.");
    EXPECT_TRUE(button("pushButton_Start")->isEnabled());
}

TEST_F(BackupPage, IncludePlayerIsUntickedWithANoteWhenThereIsNoPlayer)
{
    ScriptedMessages messages;
    ASSERT_TRUE(open({}));
    page->playerSource = [this] { return QDir(tools.path()).filePath("NoSuchPlayer"); };
    ASSERT_TRUE(ready());
    auto *include = page->findChild<QCheckBox *>("checkBox_IncludePlayer");
    EXPECT_FALSE(include->isChecked());
    EXPECT_FALSE(include->isEnabled());
    QLabel *note = page->findChild<QLabel *>("label_PlayerMissing");
    EXPECT_TRUE(note->isVisible());
    // The note shows whole in every language.
    for (const char *language : {"English", "Japanese", "Korean"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(qEnvironmentVariable("TESSAR_BINARY_DIR") + "/client/lang/rc/lang/" + language
                                    + ".qm"));
        QCoreApplication::installTranslator(&translator);
        QCoreApplication::processEvents();
        EXPECT_EQ(captionfit::Cut(page.get(), note), "") << language << ": " << note->text().toStdString();
        SaveShot(page.get(), QStringLiteral("backup-page-no-player-%1.png").arg(QLatin1String(language)));
        QCoreApplication::removeTranslator(&translator);
    }
}

// A recorder that goes away in the middle of a backup: Cancel, or closing the page, ends the backup within seconds and
// finishes its blocks, whatever the link was doing (and so does Cancel while the recorder is there). Brenik tries again every second, so only the operator ends it:
// while it waits for the next try, while a try hangs unanswered, and while a recorder that took the connection says
// nothing. The other families end by themselves ("Backup interrupted") or on Cancel.
TEST_F(BackupPage, ARecorderGoneMidwayEndsOnCancelAndOnClose)
{
    enum class Then { Recorder, Nothing, Unanswered, Silent }; // what is on the recorder's port (it stays or goes)
    enum class End { Cancel, Close };
    struct Case
    {
        const char *what;
        Family family;
        Then then;
        End end;
    };
    const Case cases[] = {
        {"Brenik, the recorder still there, Cancel", brenik(), Then::Recorder, End::Cancel},
        {"Brenik, waiting to reconnect, Cancel", brenik(), Then::Nothing, End::Cancel},
        {"Brenik, reconnecting unanswered, Cancel", brenik(), Then::Unanswered, End::Cancel},
        {"Brenik, reconnected to a silent recorder, Cancel", brenik(), Then::Silent, End::Cancel},
        {"Brenik, waiting to reconnect, page closed", brenik(), Then::Nothing, End::Close},
        {"Velmar, Cancel", velmar(), Then::Nothing, End::Cancel},
        {"Focus, Cancel", focus(), Then::Nothing, End::Cancel},
        {"Pellam, Cancel", pellam(), Then::Nothing, End::Cancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QDateTime now = recorderNow(c.family);
        pickRange(now.addSecs(-50 * 60), now.addSecs(-10 * 60));
        startAfresh();
        ScriptedMessages messages;
        ASSERT_TRUE(open({"--recorded-hours", "2"}, c.family));
        ASSERT_TRUE(ready(tableMinute(now.addSecs(-10 * 60), now))) << messages.messages().join('|').toStdString();
        button("pushButton_SearchStartTime")->click();
        button("pushButton_Start")->click();
        ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
        const int shownBefore = int(messages.shown().size());
        ASSERT_TRUE(TestLoop::waitFor([&] { return page->Progress() > 0; }, 60000));
        const quint16 port = sim->port();
        if (c.then != Then::Recorder)
            sim->kill();
        std::unique_ptr<UnansweredPort> unanswered;
        QTcpServer silent;
        if (c.then == Then::Unanswered) {
            unanswered = std::make_unique<UnansweredPort>(port);
            ASSERT_TRUE(unanswered->ok());
        }
        if (c.then == Then::Silent) {
            ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, port));
            ASSERT_TRUE(TestLoop::waitFor([&] { return silent.hasPendingConnections(); }, 10000));
        }
        // Long enough for the link to be in the state the case names.
        TestLoop::waitFor([] { return false; }, 3000);
        if (c.end == End::Close) {
            page.reset();
        } else {
            if (button("pushButton_Cancel")->isEnabled())
                button("pushButton_Cancel")->click();
            ASSERT_TRUE(TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 10000))
                << "the backup does not end; progress " << page->Progress();
            ASSERT_GT(int(messages.shown().size()), shownBefore);
            const QString report = messages.shown().last().message;
            if (c.family.model == 2)
                EXPECT_TRUE(report.startsWith("Backup cancelled\n\n" + target.path() + "/Front/")) << report.toStdString();
            else
                EXPECT_TRUE(report.startsWith("Backup cancelled\n\n" + target.path() + "/Front/")
                            || report.startsWith("Backup interrupted\n\n" + target.path() + "/Front/"))
                    << messages.messages().join('|').toStdString();
        }
        const Blocks blocks = ReadBlocks(target.path() + "/Front");
        EXPECT_GE(blocks.files, 1);
        EXPECT_TRUE(blocks.finished) << "a block is left without its end";
        EXPECT_GT(blocks.video[0], 0);
    }
}

// A Brenik recorder counts its frames on its own clock, and the range is asked on that clock: with this computer an
// hour west of the recorder's zone, a backup that holds the whole range completes (it read "Backup interrupted" at
// 0 %, the range's end taken on this computer's clock).
TEST_F(BackupPage, BrenikBackupCompletesWithTheRecordersZoneApart)
{
    const ZoneForTest zone("UTC"); // the recorder's, which the simulator takes at its start
    const QDateTime now = recorderNow(brenik());
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()), QTimeZone::utc());
    const QDateTime recordingStart = minute.addSecs(-2 * 3600 + 60); // the first whole minute of the recordings
    pickRange(recordingStart.addSecs(-2 * 60), recordingStart.addSecs(60));
    ScriptedMessages messages;
    ASSERT_TRUE(open({"--recorded-hours", "2"}, brenik()));
    ZoneForTest::set("Etc/GMT+1"); // Tessar's
    ASSERT_TRUE(ready(tableMinute(recordingStart.addSecs(60), minute)));
    ASSERT_TRUE(backUpToTheReport(messages)) << messages.messages().join('|').toStdString();
    EXPECT_TRUE(messages.shown().last().message.startsWith("Completed Local Backup"))
        << messages.messages().join('|').toStdString();
    const Blocks blocks = ReadBlocks(target.path() + "/Front");
    for (int c = 0; c < 4; ++c)
        EXPECT_GE(blocks.video[std::size_t(c)], 1200) << c; // the two minutes, and what was recorded before them
}

// The time TessarPlayer, run in this process's zone, shows on its first picture when it opens the folder's first
// block; empty when it shows none.
QString TimeThePlayerShows(const QString &folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.vqb")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return {};
    QTemporaryDir programFolder;
    MainWindow::Options o;
    o.scanProgramFolder = false;
    o.programFolder = programFolder.path();
    o.audioDevices = std::make_shared<FakeAudioDevices>();
    MainWindow player(nullptr, o);
    player.resize(900, 640);
    player.show();
    player.OpenFiles({files.first().filePath()}, true);
    // Paused on the block's first moment, the tile of the camera whose picture comes first shows it.
    int tile = -1;
    const auto shown = [&] {
        for (tile = 0; tile < 16; ++tile)
            if (player.Screen()->Model().GetTileFrameTime(tile).sec != 0)
                return true;
        return false;
    };
    if (!TestLoop::waitFor(shown, 60000))
        return {};
    return player.Screen()->Model().GetTileTimeText(tile);
}

// Every family keeps the range's last second, and says "Completed" only then: a range of two whole minutes at 10
// pictures a second holds 1,200 pictures of each camera, and the two minutes of sound the recorder sent beside them,
// in one block (sound written ahead of its pictures cut a Pellam backup into blocks that played out of order). Focus and Brenik recorders give their time only as their
// wall clock reads, in no zone: with this computer's zone the recorder's, an hour west and nine hours east of it,
// their pictures are stamped from the range's first moment to its last picture on that clock (the time burned into
// them), not shifted by this computer's offset, and so that a player anywhere shows it as it is.
TEST_F(BackupPage, EveryFamilyKeepsTheRangesLastSecond)
{
    struct Row
    {
        Family family;
        const char *tessarZone;
    };
    const Row rows[] = {{velmar(), "UTC"},       {focus(), "UTC"},       {pellam(), "UTC"},
                        {brenik(), "UTC"},       {focus(), "Etc/GMT+1"}, {focus(), "Etc/GMT-9"},
                        {brenik(), "Etc/GMT+1"}, {brenik(), "Etc/GMT-9"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.family.model << " " << row.tessarZone);
        const ZoneForTest zone("UTC"); // the recorder's, which the simulator takes at its start
        const QDateTime now = recorderNow(row.family);
        const QDateTime ago = now.addSecs(-8 * 60);
        const QDateTime from(ago.date(), QTime(ago.time().hour(), ago.time().minute()), QTimeZone::utc());
        pickRange(from, from.addSecs(60));
        startAfresh();
        ScriptedMessages messages;
        ASSERT_TRUE(open({"--recorded-hours", "1"}, row.family));
        ZoneForTest::set(row.tessarZone);
        ASSERT_TRUE(ready(tableMinute(from, now))) << messages.messages().join('|').toStdString();
        ASSERT_TRUE(backUpToTheReport(messages)) << messages.messages().join('|').toStdString();
        EXPECT_TRUE(messages.shown().last().message.startsWith("Completed Local Backup"))
            << messages.messages().join('|').toStdString();
        // The sound of the range (a recorder may send some of the second after it).
        const Blocks blocks =
            ReadBlocks(target.path() + "/Front", from.toMSecsSinceEpoch(), from.toMSecsSinceEpoch() + 2 * 60000);
        EXPECT_TRUE(blocks.finished);
        EXPECT_EQ(blocks.files, 1);
        const auto wall = [](qint64 ms) {
            return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODateWithMs).toStdString();
        };
        const bool wallClock = row.family.model == 5 || row.family.model == 2;
        if (wallClock) {
            EXPECT_FALSE(blocks.localStamps) << "a player in another zone would shift the recorder's clock";
        }
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(blocks.video[std::size_t(c)], 1200);
            EXPECT_NEAR(blocks.soundSeconds[std::size_t(c)], 120.0, 0.1) << "seconds of sound";
            if (!wallClock)
                continue;
            EXPECT_EQ(wall(blocks.first[std::size_t(c)]), wall(from.toMSecsSinceEpoch()));
            EXPECT_EQ(wall(blocks.last[std::size_t(c)]), wall(from.toMSecsSinceEpoch() + 2 * 60000 - 100));
        }
        if (wallClock && qstrcmp(row.tessarZone, "UTC") != 0) {
            const QString shown = TimeThePlayerShows(target.path() + "/Front");
            EXPECT_TRUE(shown.contains(from.toString("hh:mm:ss")))
                << "the player shows " << shown.toStdString() << ", the picture " << wall(from.toMSecsSinceEpoch());
        }
    }
}

namespace {

// What a listener hears of an AVI file's sound (ffmpeg decodes it): how long the stream lasts, where a steady tone of
// `hertz` begins and for how many seconds it sounds (in steps of 100 ms: loud enough, and crossing zero as that tone
// does; the noise of a misread sound crosses far more often).
struct Heard
{
    double seconds = 0;
    double toneFrom = -1;
    double toneSeconds = 0;
};

Heard HearAvi(const QString &file, int hertz)
{
    constexpr int rate = 8000;
    constexpr int step = rate / 10;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-map", "0:a:0", "-f", "s16le", "-ac", "1", "-ar",
                                            QString::number(rate), "-"});
    ffmpeg.waitForFinished(120000);
    const QByteArray pcm = ffmpeg.readAllStandardOutput();
    const auto sample = [&](qsizetype i) { return int(qFromLittleEndian<qint16>(pcm.constData() + 2 * i)); };
    Heard heard;
    const qsizetype samples = pcm.size() / 2;
    heard.seconds = double(samples) / rate;
    for (qsizetype at = 0; at + step <= samples; at += step) {
        double power = 0;
        int crossings = 0;
        for (qsizetype i = at; i < at + step; ++i) {
            power += double(sample(i)) * sample(i);
            crossings += i > at && sample(i - 1) < 0 && sample(i) >= 0;
        }
        const double frequency = crossings * double(rate) / step;
        if (std::sqrt(power / step) < 300 || std::abs(frequency - hertz) > 0.05 * hertz)
            continue;
        if (heard.toneFrom < 0)
            heard.toneFrom = double(at) / rate;
        heard.toneSeconds += 0.1;
    }
    return heard;
}

} // namespace

// An AVI backup with sound, on every family, from the simulator as it paces a range and from a Pellam recorder that
// sends the range at the speed of its link and closes: it completes, and each camera's file holds its h264 pictures
// of the whole range (from its first key picture on) and the recorder's tone beside them, from the first
// picture to the end. At 30 pictures a second the first key picture of a Velmar backup lies late in its second: the
// backup failed with "AVI file was closed."; later the files of the other families lost the start of their sound, or
// kept none at all, and the sound played ahead of its pictures.
TEST_F(BackupPage, AviBackupWithSoundCompletesOnEveryFamily)
{
    struct Row
    {
        const char *what;
        Family family;
        std::array<int, 4> toneHertz; // each camera's tone
    };
    const Family pellamAtOnce {4, QStringLiteral("ADMIN"), {"--profile", "pellam", "--range-at-once"}};
    const Row rows[] = {{"Velmar", velmar(), {1000, 1000, 1000, 1000}},
                        {"Focus", focus(), {700, 700, 700, 700}},
                        {"Pellam", pellam(), {1000, 1000, 1000, 1000}},
                        {"Brenik", brenik(), {600, 800, 1000, 1200}},
                        {"Pellam sending the range at once", pellamAtOnce, {1000, 1000, 1000, 1000}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QDateTime now = recorderNow(row.family);
        const QDateTime ago = now.addSecs(-8 * 60);
        const QDateTime from(ago.date(), QTime(ago.time().hour(), ago.time().minute()), QTimeZone::utc());
        pickRange(from, from); // one minute
        startAfresh();
        ScriptedMessages messages;
        ASSERT_TRUE(open({"--recorded-hours", "1", "--fps", "30"}, row.family));
        ASSERT_TRUE(ready(tableMinute(from, now))) << messages.messages().join('|').toStdString();
        button("pushButton_SearchStartTime")->click();
        page->findChild<QRadioButton *>("radioButton_BackupType_avi")->click();
        ASSERT_TRUE(page->findChild<QCheckBox *>("checkBox_Audio")->isChecked());
        ASSERT_TRUE(backUpToTheReport(messages)) << messages.messages().join('|').toStdString();
        EXPECT_TRUE(messages.shown().last().message.startsWith("Completed AVI Backup"))
            << messages.messages().join('|').toStdString();
        const QFileInfoList files =
            QDir(target.path() + "/Front").entryInfoList({QStringLiteral("*.avi")}, QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), 4);
        for (int c = 0; c < 4; ++c) {
            const QFileInfo &file = files[c];
            SCOPED_TRACE(file.fileName().toStdString());
            ASSERT_TRUE(file.fileName().endsWith(QStringLiteral("_%1_0000.avi").arg(c + 1)));
            QProcess probe;
            probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_streams", "-of", "json", file.filePath()});
            ASSERT_TRUE(probe.waitForFinished(60000));
            const QJsonArray streams =
                QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("streams").toArray();
            ASSERT_EQ(streams.size(), 2) << "no sound stream";
            const QJsonObject video = streams[0].toObject();
            EXPECT_EQ(video["codec_name"].toString(), "h264");
            EXPECT_EQ(streams[1].toObject()["codec_type"].toString(), "audio");
            // The whole range from its first moment on, at 30 chunks a second.
            EXPECT_EQ(ClockOfFirstPicture(file.filePath()).toStdString(), from.toString("hh:mm:ss.00").toStdString());
            const double pictures = video["duration"].toString().toDouble();
            EXPECT_NEAR(pictures, 60, 0.1);
            const Heard heard = HearAvi(file.filePath(), row.toneHertz[std::size_t(c)]);
            EXPECT_NEAR(heard.seconds, pictures, 1.0) << "seconds of sound";
            // The first picture lies in the file's first second, and its sound with it.
            EXPECT_GE(heard.toneFrom, 0.0) << "no tone of " << row.toneHertz[std::size_t(c)] << " Hz";
            EXPECT_LE(heard.toneFrom, 1.1);
            EXPECT_NEAR(heard.toneSeconds, heard.seconds - heard.toneFrom, 0.5) << "seconds of the tone";
        }
    }
}

// Cameras without microphones, with Audio ticked as the page ticks it: the recorder sends no sound, and the backup of
// every family completes with all its pictures, Local and AVI, in one box. A Pellam backup read "Backup interrupted
// … The sound ends at -", after a box "… "Backup incomplete" error occurred.". An AVI backup left out the range's
// first second (its first two on Brenik, whose key pictures are two seconds apart) and still said "Completed".
TEST_F(BackupPage, BackupOfCamerasWithoutSoundCompletesOnEveryFamily)
{
    const Family pellamAtOnce {4, QStringLiteral("ADMIN"), {"--profile", "pellam", "--range-at-once"}};
    const std::pair<const char *, Family> families[] = {{"Velmar", velmar()},
                                                        {"Focus", focus()},
                                                        {"Pellam", pellam()},
                                                        {"Pellam sending the range at once", pellamAtOnce},
                                                        {"Brenik", brenik()}};
    for (const auto &[what, family] : families) {
        for (const bool avi : {false, true}) {
            SCOPED_TRACE(testing::Message() << what << (avi ? ", AVI" : ", Local"));
            const QDateTime now = recorderNow(family);
            const QDateTime ago = now.addSecs(-8 * 60);
            const QDateTime from(ago.date(), QTime(ago.time().hour(), ago.time().minute()), QTimeZone::utc());
            pickRange(from, from.addSecs(60)); // two whole minutes
            startAfresh();
            ScriptedMessages messages;
            ASSERT_TRUE(open({"--recorded-hours", "1", "--audio-channels", "0"}, family));
            ASSERT_TRUE(ready(tableMinute(from, now))) << messages.messages().join('|').toStdString();
            button("pushButton_SearchStartTime")->click();
            if (avi)
                page->findChild<QRadioButton *>("radioButton_BackupType_avi")->click();
            ASSERT_TRUE(page->findChild<QCheckBox *>("checkBox_Audio")->isChecked());
            ASSERT_TRUE(backUpToTheReport(messages)) << messages.messages().join('|').toStdString();
            ASSERT_EQ(messages.shown().size(), 1) << messages.messages().join('|').toStdString();
            EXPECT_TRUE(messages.shown()[0].message.startsWith(avi ? "Completed AVI Backup" : "Completed Local Backup"))
                << messages.messages().join('|').toStdString();
            if (!avi) {
                const Blocks blocks = ReadBlocks(target.path() + "/Front", 0, std::numeric_limits<qint64>::max());
                EXPECT_TRUE(blocks.finished);
                for (int c = 0; c < 4; ++c) {
                    EXPECT_EQ(blocks.video[std::size_t(c)], 1200) << c;
                    EXPECT_EQ(blocks.soundSeconds[std::size_t(c)], 0.0) << c;
                }
                continue;
            }
            const QFileInfoList files =
                QDir(target.path() + "/Front").entryInfoList({QStringLiteral("*.avi")}, QDir::Files, QDir::Name);
            ASSERT_EQ(files.size(), 4);
            // Every picture of the range, from its first moment on (the time burned into the first picture).
            for (const QFileInfo &file : files) {
                EXPECT_EQ(ClockOfFirstPicture(file.filePath()).toStdString(), from.toString("hh:mm:ss.00").toStdString())
                    << file.fileName().toStdString();
                EXPECT_EQ(PicturesInAvi(file.filePath()), 1200) << file.fileName().toStdString();
            }
        }
    }
}

namespace {

// Every block file in `folder` has its end: the backup's writers have closed them.
bool BlocksClosed(const QString &folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.vqb")}, QDir::Files);
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        record::BackupBlockReader reader;
        if (!file.open(QIODevice::ReadOnly) || !reader.open(&file) || !reader.hasTrailer())
            return false;
    }
    return !files.isEmpty();
}

// Answers boxes as an operator reads them: an error box stands, its own loop running as a modal box runs one,
// until the backup's writing has ended behind it, or until another box comes up on top of it.
class ReadingOperator : public ScriptedMessages
{
public:
    explicit ReadingOperator(std::function<bool()> writingEnded) : m_writingEnded(std::move(writingEnded)) {}
    Answer answer(const DialogMessageBox &box) override
    {
        m_onTop |= m_standing > 0;
        ++m_standing;
        if (box.GetMessage().endsWith(QStringLiteral("error occurred.")))
            m_endedBehind &= TestLoop::waitFor([this] { return m_onTop || m_writingEnded(); }, 60000);
        --m_standing;
        return ScriptedMessages::answer(box);
    }
    bool boxOnTop() const { return m_onTop; }
    bool endedBehind() const { return m_endedBehind; }

private:
    std::function<bool()> m_writingEnded;
    int m_standing = 0;
    bool m_onTop = false;
    bool m_endedBehind = true;
};

} // namespace

// A link lost during a backup, on every family that ends such a backup by itself: while the operator reads the box
// with the error, the backup's files are closed behind it, and its report comes after it, not on top of it. The
// report came first, and the operator was told the error after the backup's outcome.
TEST_F(BackupPage, ErrorOfALostLinkComesBeforeTheReport)
{
    struct Row
    {
        const char *what;
        Family family;
        QStringList sim;
        bool kill; // the recorder is killed once pictures come; otherwise it drops the link by itself
    };
    const Row rows[] = {
        {"Velmar", velmar(), {}, true},
        {"Focus", focus(), {}, true},
        {"Pellam", pellam(), {}, true},
        {"Brenik, link not given back", brenik(), {"--backup-drop", "35", "--backup-right-once"}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const QDateTime now = recorderNow(row.family);
        pickRange(now.addSecs(-50 * 60), now.addSecs(-10 * 60));
        startAfresh();
        ReadingOperator messages([this] {
            const QList<QWidget *> children = page->findChildren<QWidget *>();
            const bool waiting = std::any_of(children.begin(), children.end(),
                                             [](const QWidget *w) { return w->inherits("DialogWait"); });
            return !waiting && BlocksClosed(target.path() + "/Front");
        });
        ASSERT_TRUE(open(QStringList {"--recorded-hours", "2"} + row.sim, row.family));
        ASSERT_TRUE(ready(tableMinute(now.addSecs(-10 * 60), now))) << messages.messages().join('|').toStdString();
        button("pushButton_SearchStartTime")->click();
        button("pushButton_Start")->click();
        ASSERT_TRUE(page->IsBackupRunning()) << messages.messages().join('|').toStdString();
        if (row.kill) {
            ASSERT_TRUE(TestLoop::waitFor([&] { return page->Progress() > 0; }, 60000));
            sim->kill();
        }
        ASSERT_TRUE(TestLoop::waitFor([&] { return !page->IsBackupRunning(); }, 120000));
        const QStringList shown = messages.messages();
        EXPECT_FALSE(messages.boxOnTop()) << shown.join('|').toStdString();
        EXPECT_TRUE(messages.endedBehind()) << "the files were not closed while the error was read";
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown.last().startsWith("Backup interrupted\n\n" + target.path() + "/Front/"))
            << shown.join('|').toStdString();
        for (qsizetype i = 0; i + 1 < shown.size(); ++i)
            EXPECT_TRUE(shown[i].endsWith("error occurred.")) << shown.join('|').toStdString();
    }
}

// The page's reader stops a few times (a machine under load, a desktop that freezes a moment) while the recorder
// sends on: each hold lasts until the client has stopped taking the recorder's bytes, because the rings hold what
// the reader has not taken yet. The backup then ends "Completed" with every picture of every camera, in block files
// and in AVI files. The rings were overwritten, and backups told "Completed" over files lacking tens of seconds.
TEST_F(BackupPage, BackupWhoseReaderStopsAWhileKeepsEveryPicture)
{
    // Velmar and Pellam hand a backup's frames to the page as they store them, on the thread that reads the
    // socket: a page held there holds the socket too. Their receivers are held back by tests of their own.
    const std::pair<const char *, Family> families[] = {{"Focus", focus()}};
    for (const auto &[what, family] : families) {
        for (const bool avi : {false, true}) {
            SCOPED_TRACE(testing::Message() << what << (avi ? ", AVI" : ", Local"));
            const QDateTime now = recorderNow(family);
            const QDateTime ago = now.addSecs(-8 * 60);
            const QDateTime from(ago.date(), QTime(ago.time().hour(), ago.time().minute()), QTimeZone::utc());
            pickRange(from, from.addSecs(60)); // two whole minutes
            startAfresh();
            ScriptedMessages messages;
            ASSERT_TRUE(open({"--recorded-hours", "1"}, family));
            ASSERT_TRUE(ready(tableMinute(from, now))) << messages.messages().join('|').toStdString();
            // Held at these reads, each time until the client holds the recorder back, or for a few seconds when
            // the recorder was paused already (a ring that overtakes its reader does not survive that either). At
            // the first read nothing has been paused yet: the rings fill up behind the held reader.
            std::atomic<int> reads {0};
            std::atomic<int> holds {0};
            std::atomic<int> heldBack {0};
            page->beforeFrameRead = [&] {
                const int n = ++reads;
                if (n != 1 && n != 1500 && n != 2700 && n != 3900)
                    return;
                ++holds;
                QClientSocket *client = page->Client();
                QElapsedTimer held;
                held.start();
                while (client && !client->IsVodHeldBack() && held.elapsed() < 5000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                heldBack += client && client->IsVodHeldBack();
            };
            button("pushButton_SearchStartTime")->click();
            if (avi)
                page->findChild<QRadioButton *>("radioButton_BackupType_avi")->click();
            ASSERT_TRUE(backUpToTheReport(messages)) << messages.messages().join('|').toStdString();
            page->beforeFrameRead = nullptr;
            EXPECT_EQ(holds.load(), 4);
            EXPECT_GE(heldBack.load(), 1);
            ASSERT_EQ(messages.shown().size(), 1) << messages.messages().join('|').toStdString();
            EXPECT_TRUE(messages.shown()[0].message.startsWith(avi ? "Completed AVI Backup" : "Completed Local Backup"))
                << messages.messages().join('|').toStdString();
            if (!avi) {
                const Blocks blocks = ReadBlocks(target.path() + "/Front", 0, std::numeric_limits<qint64>::max());
                EXPECT_TRUE(blocks.finished);
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(blocks.video[std::size_t(c)], 1200) << c;
                continue;
            }
            const QFileInfoList files =
                QDir(target.path() + "/Front").entryInfoList({QStringLiteral("*.avi")}, QDir::Files, QDir::Name);
            ASSERT_EQ(files.size(), 4);
            // The writer starts on the first key picture after the range's first second.
            for (const QFileInfo &file : files)
                EXPECT_GE(PicturesInAvi(file.filePath()), 1170) << file.fileName().toStdString();
        }
    }
}
