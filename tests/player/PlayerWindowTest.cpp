#include "client/logs/DialogMessageBox.h"
#include "client/logs/MessagePresenter.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/ScreenEvent.h"
#include "client/media/audio/device/FakeAudioDevices.h"
#include "player/MainWindow.h"
#include "player/QListWidgetDrag.h"
#include "player/StillImage.h"
#include "player/playThread.h"

#include "PlayerFixtures.h"
#include "tests/client/CaptionFit.h"
#include "tests/tools/Shots.h"
#include "tests/tools/WatchedFifo.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace playertest;

namespace {

struct Sent
{
    int command;
    long long v1, v2;
    QStringList paths;
};

// Runs the event loop until `done` holds (results of the playback thread arrive queued).
bool spin(const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class PlayerWindow : public testing::Test
{
protected:
    std::unique_ptr<MainWindow> makeWindow(const QString &folder = {})
    {
        MainWindow::Options o;
        o.scanProgramFolder = !folder.isEmpty();
        o.programFolder = folder.isEmpty() ? dir.path() : folder;
        o.audioDevices = std::make_shared<FakeAudioDevices>();
        auto w = std::make_unique<MainWindow>(nullptr, o);
        QObject::connect(w.get(), &MainWindow::sig_playEventEmited, w.get(),
                         [this](PLAY_COMMAMD c, long long a, long long b, QStringList *p) {
                             sent.push_back({c, a, b, p ? *p : QStringList()});
                         });
        return w;
    }
    int count(int command) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [&](const Sent &s) { return s.command == command; }));
    }
    QTemporaryDir dir;
    std::vector<Sent> sent;
};

// Runs the event loop until `done` holds or `ms` have passed; the result is `done` at the end.
bool spinFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The centre of the position slider's handle when it stands at `value`.
QPoint handleAt(QSlider *slider, int value)
{
    QStyleOptionSlider o;
    o.initFrom(slider);
    o.orientation = slider->orientation();
    o.minimum = slider->minimum();
    o.maximum = slider->maximum();
    o.sliderPosition = o.sliderValue = value;
    o.singleStep = slider->singleStep();
    o.pageStep = slider->pageStep();
    o.upsideDown = slider->invertedAppearance() != (o.direction == Qt::RightToLeft);
    o.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return slider->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, slider).center();
}

// Drags the handle with the mouse over each of `values` in turn and lets it go at the last, as fast as the
// operator's mouse goes: no event is handled between the moves.
void dragThrough(QSlider *slider, const std::vector<int> &values)
{
    QPoint at = handleAt(slider, slider->value());
    QTest::mousePress(slider, Qt::LeftButton, {}, at);
    for (const int v : values) {
        at = handleAt(slider, v);
        QTest::mouseMove(slider, at);
    }
    QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
}

// Drags the position slider's handle with the mouse to `value`, as the operator does.
void dragSlider(QSlider *slider, int value)
{
    const QPoint from = handleAt(slider, slider->value()), to = handleAt(slider, value);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QTest::mouseMove(slider, (from + to) / 2);
    QTest::mouseMove(slider, to);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
}

// The time of the picture the tile shows, in ms from the start of the laid-out blocks; -1 for an empty tile.
qint64 shownMs(MainWindow &w, int tile)
{
    const TileFrameStore::FrameTime t = w.Screen()->Model().GetTileFrameTime(tile);
    return t.sec == 0 ? -1 : (qint64(t.sec) - kBaseSeconds) * 1000 + t.msec;
}

// The latest picture time over the tiles.
qint64 latestShownMs(MainWindow &w)
{
    qint64 latest = -1;
    for (int tile = 0; tile < 16; ++tile)
        latest = qMax(latest, shownMs(w, tile));
    return latest;
}

// The backup of four cameras at 10 frames a second that the simulator writes for the demo.
QString demoBackup(const QString &folder, int seconds = 4)
{
    const QString recsim = qEnvironmentVariable("TESSAR_BINARY_DIR") + "/tools/recsim/recsim";
    const ToolRun run = RunTool(recsim, {"--write-backup", folder, "--seconds", QString::number(seconds),
                                         "--channels", "4", "--size", "352x240", "--fps", "10"});
    return run.exitCode == 0 ? QString::fromUtf8(run.out).split('\n').value(0).trimmed() : QString();
}

} // namespace

TEST_F(PlayerWindow, DemoBackupBesideTheProgramPlaysInTwoByTwo)
{
    const QString file = demoBackup(dir.path());
    ASSERT_FALSE(file.isEmpty()) << "recsim could not write the demo backup";
    auto w = makeWindow(dir.path());
    w->resize(900, 640);
    w->show();
    QDrawScreen *screen = w->Screen();
    ASSERT_TRUE(spin([&] { return w->findChild<QSlider *>("horizontalSliderPos")->isEnabled(); }));
    EXPECT_EQ(w->PlayList()->Model().Count(), 1);
    EXPECT_TRUE(w->PlayList()->Model().IsPlaying(0)) << "the playing file is marked";
    EXPECT_EQ(w->findChild<QSlider *>("horizontalSliderPos")->maximum(), 3) << "frames 0 s to 3.9 s";
    EXPECT_TRUE(spin([&] { return screen->GetLayout() == 1; })) << "4 channels in 2x2";
    EXPECT_FALSE(w->findChild<QPushButton *>("pushButton_Div3x3")->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton *>("pushButton_Div4x4")->isEnabled());

    w->findChild<QPushButton *>("pushButton_ForwardPlay")->click();
    ASSERT_TRUE(spin([&] {
        for (int t = 0; t < 4; ++t) {
            if (screen->GetTileImage(t).isNull())
                return false;
        }
        return w->PlayState() == PC_ForwardPlay;
    }));
    const QImage shot = w->grab().toImage();
    SaveShot(shot, QStringLiteral("player_window.png"));
    // Every tile of the 2x2 page shows a picture: its middle is not the black background.
    const QPoint origin = screen->mapTo(w.get(), QPoint(0, 0));
    for (int t = 0; t < 4; ++t) {
        const QRect r = screen->GetTileRect(t).translated(origin);
        const QColor c = shot.pixelColor(r.center());
        EXPECT_GT(c.red() + c.green() + c.blue(), 60) << "tile " << t;
    }
    EXPECT_EQ(w->findChild<QLabel *>("label_PlaySpeed")->text(), "> ");
    w->findChild<QPushButton *>("pushButton_Pause")->click();
    EXPECT_TRUE(spin([&] { return w->PlayState() == PC_Pause; }));
}

TEST_F(PlayerWindow, DroppedFileUrlIsOpened)
{
    Recording r;
    r.channels = 1;
    r.frames = 10;
    const QString file = WriteRecording(dir.path(), r);
    ASSERT_FALSE(file.isEmpty());
    auto w = makeWindow();
    w->show();
    sent.clear();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file), QUrl("http://example.invalid/x.vqb")});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window's handler: the application routes drops only during a real drag.
    static_cast<QObject *>(w.get())->event(&drop);
    ASSERT_EQ(sent.size(), 1u) << "no pause before a drop";
    EXPECT_EQ(sent[0].command, PC_FileOpen);
    EXPECT_EQ(sent[0].paths, QStringList{file});
    EXPECT_EQ(w->PlayList()->Model().Paths(), QStringList{file});
    EXPECT_TRUE(spin([&] { return w->PlayList()->Model().IsPlaying(0); }));
}

TEST_F(PlayerWindow, RepeatTimers)
{
    auto w = makeWindow();
    sent.clear();
    QPushButton *next = w->findChild<QPushButton *>("pushButton_Next");
    next->setDown(true);
    w->on_pushButton_Next_pressed();
    EXPECT_EQ(count(PC_Next), 1) << "one at the press";
    EXPECT_TRUE(w->NextTimer()->isSingleShot());
    EXPECT_EQ(w->NextTimer()->interval(), 1000);
    w->NextFrameSlot(); // the first second is over
    EXPECT_EQ(count(PC_Next), 1) << "nothing on the switch to repeating";
    EXPECT_FALSE(w->NextTimer()->isSingleShot());
    EXPECT_EQ(w->NextTimer()->interval(), 30);
    for (int i = 0; i < 5; ++i)
        w->NextFrameSlot();
    EXPECT_EQ(count(PC_Next), 6) << "one per 30 ms tick";
    next->setDown(false);
    w->on_pushButton_Next_released();
    EXPECT_FALSE(w->NextTimer()->isActive());

    // A short click: released before the first second.
    sent.clear();
    QPushButton *pre = w->findChild<QPushButton *>("pushButton_Pre");
    pre->setDown(true);
    w->on_pushButton_Pre_pressed();
    pre->setDown(false);
    w->on_pushButton_Pre_released();
    w->PrevFrameSlot();
    EXPECT_EQ(count(PC_Previous), 1);
}

TEST_F(PlayerWindow, PlayListActsOnTheChosenRow)
{
    auto w = makeWindow();
    playListWindow *list = w->PlayList();
    QDir().mkpath(dir.filePath("one"));
    QDir().mkpath(dir.filePath("two"));
    const QString first = dir.filePath("one/SAME.vqb"), second = dir.filePath("two/SAME.vqb");
    list->SetFileList({first, second});
    sent.clear();
    list->List()->setCurrentRow(1);
    list->on_listWidget_doubleClicked(list->List()->model()->index(1, 0));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].paths, QStringList{second}) << "the row chosen, not the first of that name";

    std::unique_ptr<QMimeData> drag(list->List()->DragData(1));
    ASSERT_TRUE(drag);
    EXPECT_EQ(QString::fromUtf8(drag->data("application/playListWindow")), second);
    EXPECT_EQ(drag->text(), "SAME.vqb");

    // Deleting the playing row asks first; cancelled, nothing changes.
    list->SetPlayingFile(second);
    list->List()->setCurrentRow(1);
    {
        ScriptedMessages answers({{0, false}});
        sent.clear();
        list->on_pushButton_PL_Del_clicked();
        EXPECT_EQ(answers.shown().size(), 1);
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(list->Model().Count(), 2);
    }
    {
        ScriptedMessages answers({{1, false}});
        sent.clear();
        list->List()->setCurrentRow(1);
        list->on_pushButton_PL_Del_clicked();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].command, PC_FileOpen);
        EXPECT_EQ(sent[0].v1, 0) << "the playing file is closed";
        EXPECT_EQ(list->Model().Paths(), QStringList{first}) << "the chosen row went";
    }
}

TEST_F(PlayerWindow, StillImagesAreSavedOrTheFailureIsShown)
{
    QImage field(704, 240, QImage::Format_RGB888);
    field.fill(QColor(20, 120, 200));
    const QDateTime time(QDate(2017, 4, 6), QTime(3, 16, 31), Qt::UTC);
    const QString name = StillImage::Save(field, dir.path(), 0, time);
    EXPECT_EQ(name, "[CH01]20170406_031631.jpg");
    const QImage back(dir.filePath(name));
    EXPECT_EQ(back.size(), QSize(704, 480));
    EXPECT_EQ(StillImage::Save(field, dir.filePath(name) + "/sub", 0, time), QString()) << "folder under a file";

    // Through the window: the selected tile's last picture, the message and its Open button.
    Recording r;
    r.channels = 1;
    r.frames = 10;
    const QString file = WriteRecording(dir.path(), r);
    auto w = makeWindow();
    w->show();
    w->OpenFiles({file}, true);
    ASSERT_TRUE(spin([&] { return !w->Thread()->getTilePicture(0).isNull(); }));
    QUrl opened;
    w->openFolder = [&](const QUrl &u) { opened = u; };
    ScriptedMessages answers({{2, false}, {1, false}});
    w->chooseFolder = [&](QWidget *) { return dir.path(); };
    w->on_actionSaveImage_triggered();
    w->chooseFolder = [&](QWidget *) { return dir.filePath(name) + "/sub"; };
    w->on_actionSaveImage_triggered();
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_TRUE(answers.shown()[0].message.startsWith("Completed save image")) << answers.shown()[0].message.toStdString();
    EXPECT_EQ(answers.shown()[0].addedButtons, QStringList{"Open"});
    EXPECT_EQ(opened, QUrl::fromLocalFile(dir.path()));
    EXPECT_FALSE(answers.shown()[1].message.startsWith("Completed")) << "a failed save is reported";
}

// A file the player refuses says why, in a message naming it and in its row of the play list; damaged files
// (cut short, never finished, trailer broken, first record broken, index forged) are refused rather than shown as
// nothing.
TEST_F(PlayerWindow, RefusedFileIsNamedWithItsReasonAndMarkedInThePlayList)
{
    Recording r;
    r.channels = 1;
    r.frames = 10;
    const QString good = WriteRecording(dir.path(), r);
    ASSERT_FALSE(good.isEmpty());
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QByteArray cut = bytes;
    cut.chop(1000);
    QByteArray badTrailer = bytes;
    badTrailer[badTrailer.size() - BACKUP_FILE_TRAILER::Size + 1] = 'Y'; // the magic word alone
    Block block;
    ASSERT_TRUE(ParseBlock(good, block));
    ASSERT_FALSE(block.records.empty());
    QByteArray badFirst = bytes;
    badFirst[block.records[0].offset] = badFirst[block.records[0].offset + 1] = '\0'; // its marker
    // Index copies whose trailers claim `entries` entries of `entry`: nothing but their size agrees over zeros; the
    // first key frame's entry over and over looks valid one by one, but ten records back no such number of key frames.
    const qsizetype trailerAt = bytes.size() - BACKUP_FILE_TRAILER::Size;
    const quint32 copyAt = qFromLittleEndian<quint32>(bytes.constData() + trailerAt + 1724);
    const auto forgeIndex = [&](quint32 entries, const QByteArray &entry) {
        QByteArray indexTrailer = bytes.mid(trailerAt - 32, 32);
        qToLittleEndian<quint32>(72 + entries * 16 + 32, indexTrailer.data() + 8);
        qToLittleEndian<quint32>(entries, indexTrailer.data() + 12);
        QByteArray forged = bytes.left(copyAt + 72) + (entry.isEmpty() ? QByteArray(qsizetype(entries) * 16, '\0')
                                                                        : entry.repeated(entries))
                            + indexTrailer + bytes.right(BACKUP_FILE_TRAILER::Size);
        char *trailer = forged.data() + forged.size() - BACKUP_FILE_TRAILER::Size;
        qToLittleEndian<quint32>(quint32(forged.size()), trailer + 8);
        return forged;
    };
    const QByteArray forgedIndex = forgeIndex(1u << 20, {});
    const QByteArray denseIndex = forgeIndex(1u << 16, bytes.mid(copyAt + 72, 16));
    // The block's records, then a hole of 2 GiB that lends them room for any count of key frames, then an index copy
    // of a megabyte of copies of the first key frame's entry: 2 GB apparent, a megabyte on the disk.
    const auto writeHoleBacked = [&](const QString &path) {
        constexpr qint64 hole = qint64(2) << 30, entries = 1 << 16;
        const qint64 indexAt = copyAt + hole, size = indexAt + 72 + entries * 16 + 32 + BACKUP_FILE_TRAILER::Size;
        QByteArray indexTrailer = bytes.mid(trailerAt - 32, 32);
        qToLittleEndian<quint32>(quint32(72 + entries * 16 + 32), indexTrailer.data() + 8);
        qToLittleEndian<quint32>(quint32(entries), indexTrailer.data() + 12);
        QByteArray trailer = bytes.right(BACKUP_FILE_TRAILER::Size);
        qToLittleEndian<quint32>(quint32(size), trailer.data() + 8);
        qToLittleEndian<quint32>(quint32(indexAt), trailer.data() + 1724);
        const QByteArray copies = bytes.mid(copyAt, 72) + bytes.mid(copyAt + 72, 16).repeated(entries);
        QFile out(path);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.resize(size)
            && out.write(bytes.left(copyAt)) == copyAt && out.seek(indexAt) && out.write(copies) == copies.size()
            && out.seek(size - BACKUP_FILE_TRAILER::Size - 32) && out.write(indexTrailer + trailer) == 32 + trailer.size();
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString reason;
        bool holeBacked = false; // written by writeHoleBacked rather than from bytes
    };
    const Case cases[] = {
        {"cut.vqb", cut, "The file is incomplete: it was cut short or never finished."},
        {"trailer.vqb", badTrailer, "The end of the file is damaged or of an unknown version."},
        {"first.vqb", badFirst, "The first record of the file is damaged: there is no picture to start from."},
        {"index.vqb", forgedIndex, "The index of the file is damaged."},
        {"dense.vqb", denseIndex, "The index of the file is damaged."},
        {"hole.vqb", {}, "The index of the file is damaged.", true},
        {"notes.vqb", QByteArray("these are not pictures"), "It is not a backup file."},
    };
    auto w = makeWindow();
    w->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(c.holeBacked ? writeHoleBacked(path) : WriteFile(path, c.bytes));
        ScriptedMessages messages;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject *>(w.get())->event(&drop);
        ASSERT_TRUE(spin([&] { return !messages.shown().isEmpty(); }));
        EXPECT_EQ(messages.shown()[0].message, "This file cannot be played.\n\n" + path + "\n\n" + c.reason);
        const PlayListModel &list = w->PlayList()->Model();
        const int row = int(list.Paths().indexOf(path));
        ASSERT_GE(row, 0);
        EXPECT_TRUE(list.IsRefused(row));
        EXPECT_FALSE(list.IsPlaying(row));
        EXPECT_EQ(list.RefusalReason(row), c.reason);
        const QListWidgetItem *item = w->PlayList()->List()->item(row);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text(), QString(c.name));
        EXPECT_EQ(item->toolTip(), path + "\nThis file cannot be played: " + c.reason);
        EXPECT_NE(item->foreground().color(), w->PlayList()->List()->palette().color(QPalette::Text));
        EXPECT_FALSE(w->findChild<QSlider *>("horizontalSliderPos")->isEnabled());
        if (c.holeBacked)
            QFile::remove(path);
    }
    // The real recording beside them plays.
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(good)});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject *>(w.get())->event(&drop);
        EXPECT_TRUE(spin([&] {
            return w->findChild<QSlider *>("horizontalSliderPos")->isEnabled() && w->Screen()->Model().HasTileImage(0);
        }));
    }
    if (!ShotsDir().isEmpty()) {
        w->PlayList()->show();
        SaveShot(w->PlayList(), QStringLiteral("player-refused-list.png"));
    }
}

// A FIFO, or a link to one, among the files the player is given or finds beside it is no backup: it is refused at
// once like any file that is not a backup, and neither the window nor the playback thread waits on it for a writer
// (which would hold the window, and its closing, until one came).
TEST_F(PlayerWindow, FifoIsRefusedWithoutWaitingOnIt)
{
    using namespace std::chrono_literals;
    const QString reason = QStringLiteral("It is not a backup file.");
    {
        auto w = makeWindow();
        w->show();
        for (const bool link : {false, true}) {
            SCOPED_TRACE(link ? "a link to a FIFO" : "a FIFO");
            const QString fifoPath = dir.filePath(link ? "fifo" : "pipe.vqb");
            const QString path = link ? dir.filePath("link.vqb") : fifoPath;
            WatchedFifo fifo(fifoPath, 10s);
            ASSERT_TRUE(fifo.made());
            if (link) {
                ASSERT_TRUE(QFile::link(fifoPath, path));
            }
            ScriptedMessages messages;
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            static_cast<QObject *>(w.get())->event(&drop);
            ASSERT_TRUE(spin([&] { return !messages.shown().isEmpty(); }));
            EXPECT_FALSE(fifo.waitedOn()) << "the player waited for a writer of the FIFO";
            EXPECT_EQ(messages.shown()[0].message, "This file cannot be played.\n\n" + path + "\n\n" + reason);
            EXPECT_TRUE(fifo.inPlace());
            if (link)
                QFile::remove(path);
        }
    }
    // Beside the program: the link is listed with the backup and ordered with it, and the backup plays.
    QTemporaryDir folder;
    Recording r;
    r.channels = 1;
    r.frames = 10;
    const QString good = WriteRecording(folder.path(), r);
    ASSERT_FALSE(good.isEmpty());
    WatchedFifo fifo(dir.filePath("fifo"), 10s);
    ASSERT_TRUE(fifo.made());
    const QString beside = QFileInfo(good).absolutePath();
    const QString link = QDir(beside).filePath("ZZ.vqb"); // after the backup, which plays first
    ASSERT_TRUE(QFile::link(dir.filePath("fifo"), link));
    ScriptedMessages messages;
    auto w = makeWindow(beside);
    EXPECT_FALSE(fifo.waitedOn()) << "the window waited for a writer of the FIFO";
    w->show();
    const PlayListModel &list = w->PlayList()->Model();
    EXPECT_EQ(list.Count(), 2);
    const int playing = int(list.Paths().indexOf(good));
    ASSERT_GE(playing, 0);
    ASSERT_TRUE(spin([&] {
        return list.IsPlaying(playing) && w->findChild<QSlider *>("horizontalSliderPos")->isEnabled();
    }));
    EXPECT_FALSE(fifo.waitedOn()) << "the player waited for a writer of the FIFO";
}

// Notes what the window shows while a refusal box is up, then answers it.
class RefusalWatch : public MessagePresenter
{
public:
    struct Seen
    {
        QString message;
        QString label;
        QString title;
        int playingRow = -1;
    };
    explicit RefusalWatch(MainWindow &w) : m_window(w), m_previous(MessagePresenter::current()) { install(this); }
    ~RefusalWatch() override { install(m_previous); }
    Answer answer(const DialogMessageBox &box) override
    {
        Seen s;
        s.message = box.GetMessage();
        s.label = m_window.findChild<QLabel *>("label_PlaySpeed")->text();
        s.title = m_window.findChild<QLabel *>("labelWindowTitle")->text();
        const PlayListModel &list = m_window.PlayList()->Model();
        for (int row = 0; row < list.Count(); ++row)
            if (list.IsPlaying(row))
                s.playingRow = row;
        seen.append(s);
        return {1, false};
    }
    QList<Seen> seen;

private:
    MainWindow &m_window;
    MessagePresenter *m_previous;
};

// With repeat on, a damaged file in the middle of the chain is refused and passed: while its box is up nothing
// claims to play, and the chain goes on with the next file that can play.
TEST_F(PlayerWindow, RefusedFileInTheRepeatChainIsPassed)
{
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        Recording r;
        r.channels = 1;
        r.frames = 10;
        r.baseName = QStringLiteral("CHAIN%1").arg(i);
        r.startSeconds = kBaseSeconds + 60 * i;
        files.append(WriteRecording(dir.path(), r));
        ASSERT_FALSE(files.last().isEmpty());
    }
    QFile middle(files[1]);
    ASSERT_TRUE(middle.open(QIODevice::ReadWrite));
    ASSERT_TRUE(middle.seek(middle.size() - BACKUP_FILE_TRAILER::Size + 1));
    ASSERT_EQ(middle.write("Y", 1), 1);
    middle.close();

    auto w = makeWindow();
    w->show();
    RefusalWatch watch(*w);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(files[0]), QUrl::fromLocalFile(files[1]), QUrl::fromLocalFile(files[2])});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject *>(w.get())->event(&drop);
    const PlayListModel &list = w->PlayList()->Model();
    ASSERT_EQ(list.Paths(), files);
    ASSERT_TRUE(spin([&] { return list.IsPlaying(0) && w->findChild<QSlider *>("horizontalSliderPos")->isEnabled(); }));
    w->findChild<QPushButton *>("pushButton_ForwardPlay")->click();
    ASSERT_TRUE(spin([&] { return list.IsPlaying(2) && w->PlayState() == PC_ForwardPlay; }))
        << "the chain went on past the refused file";
    ASSERT_EQ(watch.seen.size(), 1);
    EXPECT_TRUE(watch.seen[0].message.contains(QDir::toNativeSeparators(files[1])));
    EXPECT_EQ(watch.seen[0].playingRow, -1) << "no file is marked as playing while the box is up";
    EXPECT_EQ(watch.seen[0].label, "| |");
    EXPECT_FALSE(watch.seen[0].title.contains(QFileInfo(files[0]).fileName())) << watch.seen[0].title.toStdString();
    EXPECT_TRUE(list.IsRefused(1));
    EXPECT_EQ(w->findChild<QLabel *>("label_PlaySpeed")->text(), "> ");
    EXPECT_TRUE(w->findChild<QLabel *>("labelWindowTitle")->text().contains(QFileInfo(files[2]).fileName()));
    // The chain wraps to the first file and passes the refused one again without a second box.
    ASSERT_TRUE(spin([&] { return list.IsPlaying(0); }));
    EXPECT_EQ(watch.seen.size(), 1);
    w->findChild<QPushButton *>("pushButton_Pause")->click();
    EXPECT_TRUE(spin([&] { return w->PlayState() == PC_Pause; }));
}

// The Play List button shows the play list beside the player and on the player's screen, wherever on it the player
// stands: at the screen's right edge the list goes to the player's left; moving the player takes the list along.
TEST_F(PlayerWindow, PlayListOpensOnThePlayersScreen)
{
    auto w = makeWindow();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QRect area = w->screen()->availableGeometry();
    struct Case
    {
        const char *what;
        QPoint at; // the player's top-left from the screen area's top-left
        bool moveAfter; // the player is moved there while the list is up
    };
    const Case cases[] = {
        {"in the middle", QPoint(area.width() / 4, 100), false},
        {"23 pixels from the right edge", QPoint(area.width() - 23, 100), false},
        {"moved to the right edge", QPoint(area.width() - 23, 100), true},
        {"low at the right edge", QPoint(area.width() - w->width() / 2, area.height() - 100), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        w->PlayList()->hide();
        w->move(area.topLeft() + (c.moveAfter ? QPoint(50, 50) : c.at));
        ASSERT_TRUE(spin([&] { return w->pos() == area.topLeft() + (c.moveAfter ? QPoint(50, 50) : c.at); }));
        QTest::mouseClick(w->findChild<QPushButton *>("pushButton_Playlist"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->PlayList()));
        if (c.moveAfter) {
            w->move(area.topLeft() + c.at);
            ASSERT_TRUE(spin([&] { return w->pos() == area.topLeft() + c.at; }));
        }
        QCoreApplication::processEvents();
        const QRect list = w->PlayList()->frameGeometry();
        EXPECT_TRUE(area.contains(list)) << "list at " << list.x() << "," << list.y() << " " << list.width() << "x"
                                         << list.height() << " off " << area.width() << "x" << area.height();
        // Beside the player, not over it, when the screen has room on one side.
        const QRect player = w->frameGeometry();
        if (player.left() - area.left() >= list.width() + 15 || area.right() - player.right() >= list.width() + 15) {
            EXPECT_FALSE(list.intersects(player));
        }
    }
}

// At its default size the player shows every caption whole, and every picture button draws a picture rather
// than an empty face.
TEST_F(PlayerWindow, EveryCaptionAndPictureShowsAtTheDefaultSize)
{
    auto w = makeWindow();
    w->show();
    QCoreApplication::processEvents();
    SaveShot(w.get(), QStringLiteral("TessarPlayer.png"));
    for (QWidget *child : w->findChildren<QWidget *>())
        EXPECT_EQ(captionfit::Cut(w.get(), child), "")
            << child->objectName().toStdString() << ": \"" << captionfit::Caption(child).toStdString() << "\"";
    for (QPushButton *button : w->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(w.get()) || !button->text().isEmpty())
            continue;
        const QImage face = button->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                colours.insert(face.pixel(x, y));
        EXPECT_GT(colours.size(), 1) << button->objectName().toStdString();   // an empty face is one colour
    }
}

// The player speaks the language of the user's locale: Qt's own dialogs (the file chooser, standard buttons)
// too, not only its own Japanese texts.
TEST_F(PlayerWindow, QtDialogsFollowTheLocaleLanguage)
{
    const QLocale before;
    for (const QLocale::Language language : {QLocale::Japanese, QLocale::Korean}) {
        QLocale::setDefault(QLocale(language));
        const std::unique_ptr<MainWindow> w = makeWindow();
        QMessageBox box;
        QFileDialog chooser;
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        EXPECT_NE(box.addButton(QMessageBox::Cancel)->text(), QStringLiteral("Cancel")) << language;
        EXPECT_NE(chooser.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text(), QStringLiteral("File &name:"))
            << language;
    }
    QLocale::setDefault(before);
}

// Laid-out files of more records than the last-key walk covers whose index ends in an event entry: Last shows the
// last key frame and backward play goes on from there, group by group, also across an event entry between
// the groups; one channel and four, both with sound.
TEST_F(PlayerWindow, LastAndBackwardPlayWhenTheIndexEndsInAnEvent)
{
    struct Case
    {
        const char *what;
        int channels;
        int seconds;
    };
    const Case cases[] = {{"one channel, 60 s", 1, 60}, {"four channels, 20 s", 4, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BlockLayout l;
        l.channels = c.channels;
        l.lastFrame = c.seconds * 10 - 1;
        l.width = 176;
        l.height = 120;
        l.audio = true;
        // One event between the last groups but two, one after the last record.
        l.eventsMs = {qint64(c.seconds - 3) * 1000 + 950, qint64(c.seconds) * 1000 - 40};
        l.name = QString("LAST%1.vqb").arg(c.channels);
        const LaidOutBlock b = WriteLaidOutBlock(dir.path(), l);
        ASSERT_FALSE(b.path.isEmpty());
        ASSERT_GT(b.offsets.size(), 1024u);
        auto w = makeWindow();
        w->resize(900, 640);
        w->show();
        std::vector<std::pair<int, int>> results;
        QObject::connect(w->Thread(), &playThread::playEventResultSignal, w.get(),
                         [&](int command, int value) { results.push_back({command, value}); });
        w->OpenFiles({b.path}, true);
        QSlider *slider = w->findChild<QSlider *>("horizontalSliderPos");
        ASSERT_TRUE(spin([&] { return slider->isEnabled() && latestShownMs(*w) >= 0 && w->PlayState() == PC_Pause; }));
        const int last = c.seconds - 1;
        ASSERT_EQ(slider->maximum(), last);

        results.clear();
        QTest::mouseClick(w->findChild<QPushButton *>("pushButton_Last"), Qt::LeftButton);
        ASSERT_TRUE(spin([&] { return std::find_if(results.begin(), results.end(), [](auto r) {
                                          return r.first == PC_Last;
                                      }) != results.end(); }));
        EXPECT_EQ(slider->value(), last);
        // The last channel's key frame of the last second.
        EXPECT_EQ(latestShownMs(*w), qint64(last) * 1000 + c.channels - 1);

        results.clear();
        QTest::mouseClick(w->findChild<QPushButton *>("pushButton_BackwardPlay"), Qt::LeftButton);
        std::vector<int> positions;
        const bool reached = spin([&] {
            positions.clear();
            for (const auto &[command, value] : results)
                if (command == PC_BackwardPlay && value >= 0)
                    positions.push_back(value);
            return (!positions.empty() && positions.back() <= last - 4)
                || std::find(results.begin(), results.end(), std::pair{int(PC_BackwardPlay), -1}) != results.end();
        });
        QTest::mouseClick(w->findChild<QPushButton *>("pushButton_Pause"), Qt::LeftButton);
        ASSERT_TRUE(reached);
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.front(), last) << "backward play starts at the end";
        for (size_t i = 1; i < positions.size(); ++i)
            EXPECT_EQ(positions[i], positions[i - 1] - 1) << "one second back at a time, not to the start";
        EXPECT_TRUE(spin([&] { return w->PlayState() == PC_Pause; }));
    }
}

// A slider seek that falls on an event entry shows the key frame at or before it, and play goes on from there;
// the same for a file that ends in an event, with the slider at its end.
TEST_F(PlayerWindow, SliderSeekOnAnEventEntry)
{
    BlockLayout l;
    l.lastFrame = 199; // 20 s: 20 key-frame entries and the two events
    l.width = 176;
    l.height = 120;
    l.eventsMs = {10050, 19960};
    const LaidOutBlock b = WriteLaidOutBlock(dir.path(), l);
    ASSERT_FALSE(b.path.isEmpty());
    auto w = makeWindow();
    w->resize(900, 640);
    w->show();
    w->OpenFiles({b.path}, true);
    QSlider *slider = w->findChild<QSlider *>("horizontalSliderPos");
    ASSERT_TRUE(spin([&] { return slider->isEnabled() && shownMs(*w, 0) >= 0 && w->PlayState() == PC_Pause; }));
    ASSERT_EQ(slider->maximum(), 19);
    ASSERT_EQ(w->Thread()->getIndexCount(), 22);
    // Slider 10 chooses entry 10 x 22 / 19 = 11, the event at 10.05 s; slider 19 the last entry, the event at 19.96 s.
    for (const int second : {10, 19}) {
        SCOPED_TRACE(second);
        dragSlider(slider, second);
        EXPECT_EQ(slider->value(), second);
        EXPECT_TRUE(spinFor([&] { return shownMs(*w, 0) == second * 1000; }, 10000)) << shownMs(*w, 0);
        QTest::mouseClick(w->findChild<QPushButton *>("pushButton_ForwardPlay"), Qt::LeftButton);
        const quint64 serial = w->Screen()->Model().GetTileFrameTime(0).serial;
        ASSERT_TRUE(spin([&] { return w->Screen()->Model().GetTileFrameTime(0).serial > serial + 2; }));
        QTest::mouseClick(w->findChild<QPushButton *>("pushButton_Pause"), Qt::LeftButton);
        EXPECT_GE(shownMs(*w, 0), second * 1000) << "play goes on from the key frame shown";
        EXPECT_GE(slider->value(), second);
        EXPECT_TRUE(spin([&] { return w->PlayState() == PC_Pause; }));
    }
}

namespace {

// Holds the playback thread before the pictures it picks (frame times in ms since 1970) until they are let go,
// at most a minute each; the window gets it as its picture hook.
class PictureGate
{
public:
    void holdWhere(std::function<bool(qint64)> hold)
    {
        holdWhere(hold ? std::function<bool(int, qint64)>([hold](int, qint64 ms) { return hold(ms); })
                       : std::function<bool(int, qint64)>());
    }
    void holdWhere(std::function<bool(int channel, qint64 frameMs)> hold)
    {
        std::lock_guard lock(m_mutex);
        m_hold = std::move(hold);
        // A held picture looks again and says whether it is still held.
        m_holding = false;
        m_changed.notify_all();
    }
    void holdAll() { holdWhere([](qint64) { return true; }); }
    void letGo() { holdWhere(std::function<bool(int, qint64)>()); }
    // A picture is being held now.
    bool holding() const
    {
        std::lock_guard lock(m_mutex);
        return m_holding;
    }
    void operator()(int channel, qint64 frameMs)
    {
        std::unique_lock lock(m_mutex);
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (m_hold && m_hold(channel, frameMs)) {
            m_holding = true;
            if (m_changed.wait_until(lock, until) == std::cv_status::timeout)
                break;
        }
        m_holding = false;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<bool(int, qint64)> m_hold;
    bool m_holding = false;
};

} // namespace

// Fast slider drags over the demo backup of four cameras, and the neighbours of the slider's release: a drag
// while playing forward and backward, quick clicks beside the handle, a step back, Last and First after a drag,
// and, while paused, the redraws of the last pictures at new tile sizes after them: a resize of the window,
// 1x1 and back to 2x2 with the layout buttons, a double click on a tile to 1x1 and one back. The playback
// thread is held before its first picture from the press until the window has handled every event of the
// drag, so each picture of a position passed arrives after the window cleared the screen at the release (a
// slower thread at a faster mouse). Afterwards no tile may show a picture of another position than the one
// chosen last: each tile on the page is empty or shows that position's key frame, within one frame interval,
// at the tile's size, with that picture's time written on it, and the picture is the one of that time as ffmpeg
// decodes the camera; while paused every tile on the page shows its camera, from the open on. A drag while
// paused followed by play shows each camera's pictures going on from its own.
TEST_F(PlayerWindow, NoTileKeepsAPictureOfAPositionPassed)
{
    enum class Act { Drag, PageClicks, DragThenStepBack, DragThenLast, DragThenFirst, DragThenPlay };
    // What redraws the tiles afterwards (paused only).
    enum class Redraw { None, Resize, LayoutButtons, DoubleClicks };
    struct Case
    {
        const char *what;
        PLAY_COMMAMD playing; // PC_Pause, PC_ForwardPlay or PC_BackwardPlay while the slider moves
        Act act;
        int rounds;
        Redraw redraw = Redraw::None;
    };
    const Case cases[] = {
        {"paused, drag", PC_Pause, Act::Drag, 30},
        {"playing forward, drag", PC_ForwardPlay, Act::Drag, 8},
        {"playing backward, drag", PC_BackwardPlay, Act::Drag, 8},
        {"paused, clicks beside the handle", PC_Pause, Act::PageClicks, 8},
        {"paused, drag, then a step back", PC_Pause, Act::DragThenStepBack, 8},
        {"paused, drag, then Last while the window is busy", PC_Pause, Act::DragThenLast, 4},
        {"paused, drag, then First while the window is busy", PC_Pause, Act::DragThenFirst, 4},
        {"paused, drag, then a resize", PC_Pause, Act::Drag, 8, Redraw::Resize},
        {"paused, drag, then 1x1 and 2x2 with the buttons", PC_Pause, Act::Drag, 8, Redraw::LayoutButtons},
        {"paused, drag, then a double click to 1x1 and back", PC_Pause, Act::Drag, 8, Redraw::DoubleClicks},
        {"paused, drag, then Last and a resize", PC_Pause, Act::DragThenLast, 4, Redraw::Resize},
        {"paused, drag, then First, 1x1 and 2x2", PC_Pause, Act::DragThenFirst, 4, Redraw::LayoutButtons},
        {"paused, drag, then a step back and double clicks", PC_Pause, Act::DragThenStepBack, 4,
         Redraw::DoubleClicks},
        {"paused, drag, then play", PC_Pause, Act::DragThenPlay, 8},
    };
    constexpr qint64 kFrameMs = 100;
    const QString path = demoBackup(dir.path(), 20);
    ASSERT_FALSE(path.isEmpty());
    ReferenceDecode reference;
    ASSERT_TRUE(reference.open(path));
    auto gate = std::make_shared<PictureGate>();
    MainWindow::Options o;
    o.scanProgramFolder = false;
    o.programFolder = dir.path();
    o.audioDevices = std::make_shared<FakeAudioDevices>();
    o.beforeTilePicture = [gate](int channel, qint64 frameMs) { (*gate)(channel, frameMs); };
    MainWindow w(nullptr, o);
    // Whatever ends the test, the thread is let go before the window stops it.
    const std::unique_ptr<PictureGate, void (*)(PictureGate *)> letGo(gate.get(), [](PictureGate *g) { g->letGo(); });
    QObject::connect(&w, &MainWindow::sig_playEventEmited, &w,
                     [this](PLAY_COMMAMD c, long long a, long long b, QStringList *) { sent.push_back({c, a, b, {}}); });
    w.resize(900, 640);
    w.show();
    std::vector<std::pair<int, int>> results;
    QObject::connect(w.Thread(), &playThread::playEventResultSignal, &w,
                     [&](int command, int value) { results.push_back({command, value}); });
    auto click = [&](const char *button) { QTest::mouseClick(w.findChild<QPushButton *>(button), Qt::LeftButton); };
    auto reported = [&](int command) {
        return std::find_if(results.begin(), results.end(), [&](auto r) { return r.first == command; })
            != results.end();
    };
    w.OpenFiles({path}, true);
    QSlider *slider = w.findChild<QSlider *>("horizontalSliderPos");
    ScreenModel &screen = w.Screen()->Model();
    ASSERT_TRUE(spin([&] { return slider->isEnabled() && screen.GetTileFrameTime(0).sec != 0 && w.PlayState() == PC_Pause; }));
    const int last = slider->maximum();
    ASSERT_EQ(last, 19);
    // The first picture is the first camera's key frame at the start.
    const qint64 startMs = qint64(screen.GetTileFrameTime(0).sec) * 1000 + screen.GetTileFrameTime(0).msec;
    // The time of the picture a tile shows, in ms from the start; -1 for an empty tile.
    auto shown = [&](int tile) {
        const TileFrameStore::FrameTime t = screen.GetTileFrameTime(tile);
        return screen.HasTileImage(tile) ? qint64(t.sec) * 1000 + t.msec - startMs : -1;
    };
    // How near the tile's picture is to the camera's picture of the time it shows (99 when equal).
    auto likeItsTime = [&](int tile) {
        const TileFrameStore::FrameTime t = screen.GetTileFrameTime(tile);
        const QImage shownPicture = w.Screen()->GetTileImage(tile);
        return PicturePsnr(shownPicture, reference.picture(tile, qint64(t.sec) * 1000 + t.msec, shownPicture.size()));
    };
    // The same picture decoded and scaled by the player and by ffmpeg: the same but for rounding.
    constexpr double kSamePicture = 40;
    // Opened paused: every camera shows its first picture.
    EXPECT_TRUE(spin([&] {
        for (int tile = 0; tile < 4; ++tile)
            if (!screen.HasTileImage(tile) || likeItsTime(tile) < kSamePicture)
                return false;
        return true;
    })) << "opened: " << shown(0) << " " << shown(1) << " " << shown(2) << " " << shown(3) << " ms, like their times "
        << likeItsTime(0) << " " << likeItsTime(1) << " " << likeItsTime(2) << " " << likeItsTime(3) << " dB";

    quint32 seed = 1;
    auto random = [&](int below) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(below));
    };
    // Pause after everything else: its result says the thread has done the rest.
    auto settle = [&] {
        results.clear();
        click("pushButton_Pause");
        return spin([&] { return reported(PC_ChangePlaySpeed) && w.PlayState() == PC_Pause; });
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(round);
            // Where the round starts: play needs room on both sides, the clicks a handle between the ends.
            if (c.playing != PC_Pause || c.act == Act::PageClicks) {
                dragThrough(slider, {2 + random(last - 3)});
                ASSERT_TRUE(settle());
            }
            const int from = slider->value();
            // The position chosen last, and the positions passed on the way there.
            int to = 0;
            std::vector<int> passed;
            if (c.act == Act::PageClicks) {
                // Each click asks for the second beside the handle, on the side clicked, and the handle goes there:
                // the next click steps on from it.
                for (int i = 0; i < 6; ++i)
                    passed.push_back(i % 2 == 0 ? from + 1 : from);
                to = passed.back();
            } else {
                switch (c.act) {
                case Act::DragThenLast: to = 2 + random(last - 4); break;
                case Act::DragThenFirst: to = 2 + random(last - 2); break;
                case Act::DragThenStepBack: to = 1 + random(last); break;
                default:
                    // Away from where play stands, so that the hold below takes no picture of the old place, and
                    // off the end, where forward play would go on to the next file.
                    do
                        to = c.playing == PC_BackwardPlay ? 3 + random(last - 4) : random(last - 1);
                    while (c.playing != PC_Pause && qAbs(to - from) < 3);
                }
                // Backward play goes on below the position chosen, so the drag comes from above it; the step
                // back shows the second before it, Last and First the ends.
                while (passed.size() < 10) {
                    const int p = random(last + 1);
                    if ((c.playing == PC_BackwardPlay && p <= to) || (c.act == Act::DragThenStepBack && p == to - 1)
                        || (c.act == Act::DragThenLast && p == last) || (c.act == Act::DragThenFirst && p == 0))
                        continue;
                    passed.push_back(p);
                }
                passed.push_back(to);
            }
            // The pictures every tile may show afterwards, in ms from the start.
            qint64 lo = qint64(to) * 1000 - kFrameMs, hi = qint64(to) * 1000 + kFrameMs;
            if (c.act == Act::DragThenStepBack)
                lo = qint64(to - 1) * 1000 - kFrameMs;
            else if (c.act == Act::DragThenLast)
                lo = qint64(last) * 1000 - kFrameMs, hi = qint64(last) * 1000 + kFrameMs;
            else if (c.act == Act::DragThenFirst)
                lo = -kFrameMs, hi = kFrameMs;

            results.clear();
            gate->holdAll();
            if (c.playing != PC_Pause) {
                click(c.playing == PC_ForwardPlay ? "pushButton_ForwardPlay" : "pushButton_BackwardPlay");
                ASSERT_TRUE(spin([&] { return w.PlayState() == c.playing && gate->holding(); }));
            }
            if (c.act == Act::PageClicks) {
                const QRect groove = slider->rect();
                sent.clear();
                for (const int p : passed) {
                    const bool right = p > slider->value();
                    QTest::mouseClick(slider, Qt::LeftButton, {},
                                      QPoint(right ? groove.right() - 2 : groove.left() + 2, groove.center().y()));
                    ASSERT_EQ(slider->value(), p) << "the handle goes with the click";
                }
                std::vector<std::pair<int, long long>> asked, clicked;
                for (const Sent &m : sent)
                    asked.push_back({m.command, m.v1});
                for (const int p : passed)
                    clicked.insert(clicked.end(), {{PC_PlayPosMove, p}, {PC_PlayPosMoveStop, p}});
                ASSERT_EQ(asked, clicked) << "each click is a page step";
            } else {
                dragThrough(slider, passed);
                ASSERT_EQ(slider->value(), to);
            }
            if (c.act == Act::DragThenStepBack)
                click("pushButton_Pre");
            else if (c.act == Act::DragThenLast)
                click("pushButton_Last");
            else if (c.act == Act::DragThenFirst)
                click("pushButton_First");

            if (c.playing == PC_Pause) {
                gate->letGo();
                if (c.act == Act::DragThenLast || c.act == Act::DragThenFirst) {
                    // Busy: the window takes no event until the end's picture is on a tile.
                    const qint64 end = c.act == Act::DragThenLast ? qint64(last) * 1000 : 0;
                    auto onATile = [&] {
                        for (int tile = 0; tile < 4; ++tile)
                            if (shown(tile) == end)
                                return true;
                        return false;
                    };
                    QElapsedTimer t;
                    t.start();
                    while (!onATile() && t.elapsed() < 60000)
                        QThread::msleep(1);
                    ASSERT_TRUE(onATile());
                }
                ASSERT_TRUE(settle());
            } else {
                // Held at the first picture that play shows after the new position's key frame.
                const qint64 key = qint64(to) * 1000 + startMs;
                if (c.playing == PC_ForwardPlay)
                    gate->holdWhere([key](qint64 ms) { return ms > key && ms < key + 1000; });
                else
                    gate->holdWhere([key](qint64 ms) { return ms < key && ms >= key - 1000; });
                ASSERT_TRUE(spin([&] { return gate->holding(); }));
                // What the thread posted to the window before it came to the hold.
                QCoreApplication::processEvents();
            }

            // Only the tiles on the page are painted; a tile off it keeps its texts until the page shows it.
            bool paused = c.playing == PC_Pause;
            auto expectOnlyTheChosenPosition = [&](const char *after) {
                SCOPED_TRACE(after);
                bool any = false, all = true;
                for (int tile = 0; tile < 4; ++tile) {
                    SCOPED_TRACE(tile);
                    if (w.Screen()->GetTileRect(tile).isEmpty()) {
                        all = false;
                        continue;
                    }
                    const QString text = screen.GetTileTimeText(tile);
                    if (!screen.HasTileImage(tile)) {
                        EXPECT_FALSE(paused) << "a paused tile shows its camera";
                        EXPECT_EQ(text.toStdString(), "") << "an empty tile has no time";
                        continue;
                    }
                    any = true;
                    const qint64 ms = shown(tile);
                    EXPECT_NE(screen.GetTileFrameTime(tile).sec, 0u) << "a picture without its time";
                    EXPECT_EQ(w.Screen()->GetTileImage(tile).size(), w.Screen()->GetTileRect(tile).size())
                        << "drawn at the tile's size";
                    EXPECT_TRUE(ms >= lo && ms <= hi)
                        << "the tile shows " << ms << " ms; the position chosen is " << to << " s, passed on the way "
                        << testing::PrintToString(passed);
                    EXPECT_GT(likeItsTime(tile), kSamePicture)
                        << "the tile shows another picture than that of " << ms << " ms, its time";
                    EXPECT_EQ(text.toStdString(),
                              screen.GetCurrentPlayTime(tile, QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz")).toStdString());
                }
                if (all) {
                    EXPECT_TRUE(any) << "a tile shows the position chosen";
                }
            };
            expectOnlyTheChosenPosition("the move");

            // Each redraw below is done by the time the tile rectangles have changed: the screen reports the
            // change in the same pass that lays the tiles out.
            auto rectsChange = [&](const std::function<void()> &act) {
                std::vector<QRect> before;
                for (int tile = 0; tile < 4; ++tile)
                    before.push_back(w.Screen()->GetTileRect(tile));
                act();
                return spin([&] {
                    for (int tile = 0; tile < 4; ++tile)
                        if (w.Screen()->GetTileRect(tile) != before[size_t(tile)])
                            return true;
                    return false;
                });
            };
            auto layoutBecomes = [&](int layout) { return spin([&] { return w.Screen()->GetLayout() == layout; }); };
            auto doubleClick = [&](int tile) {
                QTest::mouseDClick(w.Screen(), Qt::LeftButton, {}, w.Screen()->GetTileRect(tile).center());
            };
            switch (c.redraw) {
            case Redraw::None:
                break;
            case Redraw::Resize:
                ASSERT_TRUE(rectsChange([&] {
                    w.resize(w.width() == 900 ? 1100 : 900, w.height() == 640 ? 760 : 640);
                }));
                expectOnlyTheChosenPosition("a resize");
                break;
            case Redraw::LayoutButtons:
                click("pushButton_Div1x1");
                ASSERT_TRUE(layoutBecomes(0));
                expectOnlyTheChosenPosition("1x1");
                click("pushButton_Div2x2");
                ASSERT_TRUE(layoutBecomes(1));
                expectOnlyTheChosenPosition("back to 2x2");
                break;
            case Redraw::DoubleClicks: {
                // On a tile the move left empty, when there is one: the redraw there has nothing to show.
                int tile = random(4);
                for (int t = 0; t < 4; ++t)
                    if (shown(t) < 0)
                        tile = t;
                doubleClick(tile);
                ASSERT_TRUE(layoutBecomes(0));
                expectOnlyTheChosenPosition("a double click to 1x1");
                doubleClick(tile);
                ASSERT_TRUE(layoutBecomes(1));
                expectOnlyTheChosenPosition("a double click back to 2x2");
                break;
            }
            }

            if (c.act == Act::DragThenPlay) {
                // Held at the first picture 400 ms on: each camera has decoded its pictures since the position.
                const qint64 key = qint64(to) * 1000 + startMs;
                gate->holdWhere([key](qint64 ms) { return ms >= key + 400 && ms < key + 1000; });
                click("pushButton_ForwardPlay");
                ASSERT_TRUE(spin([&] { return gate->holding(); }));
                QCoreApplication::processEvents();
                paused = false;
                hi = qint64(to) * 1000 + 400;
                expectOnlyTheChosenPosition("play on");
            }
            if (c.playing != PC_Pause || c.act == Act::DragThenPlay) {
                gate->letGo();
                ASSERT_TRUE(settle());
            }
            // One failing round tells; the case's other rounds would repeat it.
            if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > failures)
                break;
        }
    }
}

// In blocks of one, four and sixteen cameras, and in the block of a Brenik backup (its fourth camera first at each
// time, a key frame every two seconds), every tile on the page shows its own camera's picture of the time it shows,
// as ffmpeg decodes it: opened paused, after a seek and steps forward and back while paused, and at points of play
// forward, faster, backward and after a seek while playing. While paused every tile on the page shows a picture.
TEST_F(PlayerWindow, EveryTileShowsItsCamerasPictureOfItsTime)
{
    struct Case
    {
        const char *what;
        int channels;
        int gop;
        bool higherChannelFirst;
    };
    const Case cases[] = {
        {"one camera", 1, 10, false},
        {"four cameras of a Brenik backup", 4, 20, true},
        {"sixteen cameras", 16, 10, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BlockLayout l;
        l.channels = l.recorderChannels = c.channels;
        l.gop = c.gop;
        l.higherChannelFirst = c.higherChannelFirst;
        l.lastFrame = 199;
        l.width = 176;
        l.height = 120;
        l.audio = true;
        l.name = QString("PIC%1.vqb").arg(c.channels);
        const LaidOutBlock b = WriteLaidOutBlock(dir.path(), l);
        ASSERT_FALSE(b.path.isEmpty());
        ReferenceDecode reference;
        ASSERT_TRUE(reference.open(b.path));
        auto gate = std::make_shared<PictureGate>();
        MainWindow::Options o;
        o.scanProgramFolder = false;
        o.programFolder = dir.path();
        o.audioDevices = std::make_shared<FakeAudioDevices>();
        o.beforeTilePicture = [gate](int channel, qint64 frameMs) { (*gate)(channel, frameMs); };
        MainWindow w(nullptr, o);
        const std::unique_ptr<PictureGate, void (*)(PictureGate *)> letGo(gate.get(),
                                                                         [](PictureGate *g) { g->letGo(); });
        w.resize(900, 640);
        w.show();
        std::vector<int> reported;
        QObject::connect(w.Thread(), &playThread::playEventResultSignal, &w,
                         [&](int command, int) { reported.push_back(command); });
        auto click = [&](const char *button) { QTest::mouseClick(w.findChild<QPushButton *>(button), Qt::LeftButton); };
        // Pause after everything else: its result says the thread has done the rest.
        auto settle = [&] {
            reported.clear();
            click("pushButton_Pause");
            return spin([&] {
                return std::find(reported.begin(), reported.end(), PC_ChangePlaySpeed) != reported.end()
                    && w.PlayState() == PC_Pause;
            });
        };
        QDrawScreen *screen = w.Screen();
        ScreenModel &model = screen->Model();
        const qint64 startMs = qint64(kBaseSeconds) * 1000;
        auto onPage = [&](int tile) { return tile < c.channels && !screen->GetTileRect(tile).isEmpty(); };
        auto shownMsOf = [&](int tile) {
            const TileFrameStore::FrameTime t = model.GetTileFrameTime(tile);
            return model.HasTileImage(tile) ? qint64(t.sec) * 1000 + t.msec - startMs : -1;
        };
        auto likeItsTime = [&](int tile) {
            const QImage shown = screen->GetTileImage(tile);
            return PicturePsnr(shown, reference.picture(tile, shownMsOf(tile) + startMs, shown.size()));
        };
        auto everyTileItsOwn = [&](const char *after, bool paused) {
            SCOPED_TRACE(after);
            for (int tile = 0; tile < 16; ++tile) {
                if (!onPage(tile))
                    continue;
                SCOPED_TRACE(tile);
                if (!model.HasTileImage(tile)) {
                    EXPECT_FALSE(paused) << "a paused tile shows its camera";
                    continue;
                }
                EXPECT_GT(likeItsTime(tile), 40) << "the tile shows another picture than that of " << shownMsOf(tile)
                                                 << " ms, its time";
            }
        };
        w.OpenFiles({b.path}, true);
        QSlider *slider = w.findChild<QSlider *>("horizontalSliderPos");
        ASSERT_TRUE(spin([&] {
            return slider->isEnabled() && reported.end() != std::find(reported.begin(), reported.end(), PC_First);
        }));
        ASSERT_TRUE(settle());
        ASSERT_EQ(screen->GetLayout(), c.channels == 16 ? 3 : 1);
        everyTileItsOwn("the open", true);
        if (c.channels == 1) {
            click("pushButton_Div1x1");
            ASSERT_TRUE(spin([&] { return screen->GetLayout() == 0; }));
            ASSERT_TRUE(settle());
        }

        // Held at a picture of the time given; what the thread posted before it is on the tiles.
        auto playUntil = [&](const char *button, std::function<bool(qint64)> at) {
            gate->holdWhere([at, startMs](qint64 ms) { return at(ms - startMs); });
            if (button)
                click(button);
            return spin([&] { return gate->holding(); });
        };
        dragSlider(slider, 7);
        ASSERT_TRUE(settle());
        everyTileItsOwn("a seek", true);
        click("pushButton_Next");
        click("pushButton_Next");
        ASSERT_TRUE(settle());
        everyTileItsOwn("two steps forward", true);
        click("pushButton_Pre");
        click("pushButton_Pre");
        ASSERT_TRUE(settle());
        everyTileItsOwn("two steps back", true);

        // Clicks on the groove beside the handle while paused: each steps a page on from the place the pictures show,
        // and the handle goes there with them.
        auto shownSecond = [&] {
            qint64 latest = -1;
            for (int tile = 0; tile < 16; ++tile)
                if (onPage(tile))
                    latest = qMax(latest, shownMsOf(tile));
            return latest < 0 ? -1 : int(latest / 1000);
        };
        for (const bool right : {false, false, true}) {
            SCOPED_TRACE(right ? "a click right of the handle" : "a click left of the handle");
            const int before = shownSecond();
            const QRect groove = slider->rect();
            QTest::mouseClick(slider, Qt::LeftButton, {},
                              QPoint(right ? groove.right() - 2 : groove.left() + 2, groove.center().y()));
            ASSERT_TRUE(settle());
            const int after = shownSecond();
            if (right)
                EXPECT_GE(after, before);
            else
                EXPECT_LT(after, before) << "the pictures step back from " << before << " s";
            EXPECT_EQ(slider->value(), after) << "the handle shows the place the pictures show";
            everyTileItsOwn("a click beside the handle", true);
        }

        if (c.channels > 1) {
            // A seek while only some of the cameras are on the page, then a layout that brings the others on: each
            // shows its picture of the place, and play goes on from it.
            const int fewer = c.channels == 16 ? 1 : 0, all = c.channels == 16 ? 3 : 1;
            const char *const buttons[] = {"pushButton_Div1x1", "pushButton_Div2x2", "pushButton_Div3x3",
                                           "pushButton_Div4x4"};
            click(buttons[fewer]);
            ASSERT_TRUE(spin([&] { return screen->GetLayout() == fewer; }));
            ASSERT_TRUE(settle());
            dragSlider(slider, 10);
            ASSERT_TRUE(settle());
            click(buttons[all]);
            ASSERT_TRUE(spin([&] { return screen->GetLayout() == all; }));
            QCoreApplication::processEvents();
            everyTileItsOwn("a layout change after a seek", true);
            for (int tile = 0; tile < c.channels; ++tile) {
                EXPECT_NEAR(double(shownMsOf(tile)), 10000.0, 100.0) << "tile " << tile << " after the layout change";
            }
            ASSERT_TRUE(playUntil("pushButton_ForwardPlay", [](qint64 ms) { return ms >= 10500; }));
            gate->letGo();
            ASSERT_TRUE(settle());
            everyTileItsOwn("play and a pause after the layout change", true);

            // Play while only some of the cameras are on the page, a pause, then the layout that brings the others
            // on: each shows its picture of the place play stopped at.
            click(buttons[fewer]);
            ASSERT_TRUE(spin([&] { return screen->GetLayout() == fewer; }));
            ASSERT_TRUE(playUntil("pushButton_ForwardPlay", [](qint64 ms) { return ms >= 12500; }));
            gate->letGo();
            ASSERT_TRUE(settle());
            const qint64 stopped = shownMsOf(0);
            click(buttons[all]);
            ASSERT_TRUE(spin([&] { return screen->GetLayout() == all; }));
            QCoreApplication::processEvents();
            everyTileItsOwn("a layout change after play and a pause", true);
            for (int tile = 0; tile < c.channels; ++tile) {
                EXPECT_NEAR(double(shownMsOf(tile)), double(stopped), 200.0)
                    << "tile " << tile << " after the layout change; play stopped at " << stopped << " ms";
            }
        }

        ASSERT_TRUE(playUntil("pushButton_ForwardPlay", [](qint64 ms) { return ms >= 9500; }));
        QCoreApplication::processEvents();
        everyTileItsOwn("play forward", false);
        click("pushButton_ForwardPlay_F");
        click("pushButton_ForwardPlay_F");
        ASSERT_TRUE(playUntil(nullptr, [](qint64 ms) { return ms >= 14000; }));
        QCoreApplication::processEvents();
        everyTileItsOwn("play forward four times as fast", false);
        gate->letGo();
        ASSERT_TRUE(settle());
        everyTileItsOwn("paused after play", true);

        ASSERT_TRUE(playUntil("pushButton_BackwardPlay", [](qint64 ms) { return ms <= 11000; }));
        QCoreApplication::processEvents();
        everyTileItsOwn("play backward", false);
        gate->letGo();
        ASSERT_TRUE(settle());
        everyTileItsOwn("paused after backward play", true);

        ASSERT_TRUE(playUntil("pushButton_ForwardPlay", [](qint64) { return true; }));
        dragSlider(slider, 3);
        ASSERT_TRUE(playUntil(nullptr, [](qint64 ms) { return ms >= 3500 && ms < 5000; }));
        QCoreApplication::processEvents();
        everyTileItsOwn("a seek while playing", false);
        gate->letGo();
        ASSERT_TRUE(settle());
        everyTileItsOwn("paused after the seek", true);
    }
}

// A file closed from the play list while paused leaves nothing behind on the screen, whatever picture of it the
// playback thread still has on its way: the thread is held before the last camera's picture of the paused open
// until the file is closed. A resize, 1x1 and back to 2x2 draw no picture of it again, and Save Image has no
// picture to save.
TEST_F(PlayerWindow, ClosedFileLeavesNoPictureToDrawAgain)
{
    const QString file = demoBackup(dir.path());
    ASSERT_FALSE(file.isEmpty()) << "recsim could not write the demo backup";
    auto gate = std::make_shared<PictureGate>();
    gate->holdWhere([](int channel, qint64) { return channel == 3; });
    MainWindow::Options o;
    o.programFolder = dir.path();
    o.audioDevices = std::make_shared<FakeAudioDevices>();
    o.beforeTilePicture = [gate](int channel, qint64 frameMs) { (*gate)(channel, frameMs); };
    auto w = std::make_unique<MainWindow>(nullptr, o);
    const std::unique_ptr<PictureGate, void (*)(PictureGate *)> letGo(gate.get(), [](PictureGate *g) { g->letGo(); });
    w->resize(900, 640);
    w->show();
    QDrawScreen *screen = w->Screen();
    ASSERT_TRUE(spin([&] { return screen->Model().HasTileImage(0) && gate->holding(); }));
    playListWindow *list = w->PlayList();
    list->show();
    list->List()->setCurrentRow(0);
    {
        ScriptedMessages answers({{1, false}});
        QTest::mouseClick(list->findChild<QPushButton *>("pushButton_PL_Del"), Qt::LeftButton);
        ASSERT_EQ(answers.shown().size(), 1) << "deleting the playing file asks first";
    }
    gate->letGo();
    ASSERT_TRUE(spin([&] { return w->Thread()->getFileName().isEmpty(); }));
    // What the thread posted before it took the close.
    QCoreApplication::processEvents();
    auto expectEmpty = [&](const char *after) {
        for (int tile = 0; tile < 4; ++tile) {
            if (!screen->GetTileRect(tile).isEmpty()) {
                EXPECT_FALSE(screen->Model().HasTileImage(tile)) << after << ", tile " << tile;
            }
        }
    };
    expectEmpty("the close");
    const QRect before = screen->GetTileRect(0);
    w->resize(1100, 760);
    ASSERT_TRUE(spin([&] { return screen->GetTileRect(0) != before; }));
    expectEmpty("a resize");
    QTest::mouseClick(w->findChild<QPushButton *>("pushButton_Div1x1"), Qt::LeftButton);
    ASSERT_TRUE(spin([&] { return screen->GetLayout() == 0; }));
    expectEmpty("1x1");
    QTest::mouseClick(w->findChild<QPushButton *>("pushButton_Div2x2"), Qt::LeftButton);
    ASSERT_TRUE(spin([&] { return screen->GetLayout() == 1; }));
    expectEmpty("back to 2x2");

    int asked = 0;
    w->chooseFolder = [&](QWidget *) {
        ++asked;
        return dir.path();
    };
    ScriptedMessages messages;
    QTest::mouseClick(w->findChild<QPushButton *>("pushButton_Capture"), Qt::LeftButton);
    EXPECT_EQ(asked, 0) << "no folder is asked for";
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.jpg"}).isEmpty());
}

namespace {

// Mean difference per colour channel between the pixels of `shown` at `points` and the pixels of `source` at the
// points `from` maps them to.
double meanDifference(const QImage &shown, const QImage &source, const std::vector<QPoint> &points,
                      const std::function<QPoint(QPoint)> &from)
{
    double sum = 0;
    for (const QPoint &p : points) {
        const QColor a = shown.pixelColor(p), b = source.pixelColor(from(p));
        sum += qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    }
    return points.empty() ? 1e9 : sum / (3.0 * double(points.size()));
}

} // namespace

// The operator zooms a paused picture as in Tessar: in 1x1 each wheel step over the tile steps the digital zoom
// around the pointer. The tile then shows the middle of the picture under the pointer twice as large, drawn again
// from the position chosen last, and a step back shows the whole picture again.
TEST_F(PlayerWindow, WheelOverAPausedTileInOneByOneZoomsItsPicture)
{
    const QString file = demoBackup(dir.path(), 20);
    ASSERT_FALSE(file.isEmpty()) << "recsim could not write the demo backup";
    auto w = makeWindow();
    w->resize(900, 640);
    w->show();
    w->OpenFiles({file}, true);
    QDrawScreen *screen = w->Screen();
    ScreenModel &model = screen->Model();
    QSlider *slider = w->findChild<QSlider *>("horizontalSliderPos");
    ASSERT_TRUE(spin([&] { return slider->isEnabled() && model.HasTileImage(0) && w->PlayState() == PC_Pause; }));
    const quint32 start = model.GetTileFrameTime(0).sec;
    // Away from the start, so that a picture of the start drawn again would show. The position's first key frame
    // goes to its camera's tile.
    dragSlider(slider, 7);
    int shownTile = -1;
    ASSERT_TRUE(spin([&] {
        for (int t = 0; t < 4 && shownTile < 0; ++t)
            if (model.HasTileImage(t) && model.GetTileFrameTime(t).sec == start + 7)
                shownTile = t;
        return shownTile >= 0 && w->PlayState() == PC_Pause;
    }));
    auto shownSeconds = [&] { return model.GetTileFrameTime(shownTile).sec - start; };
    QTest::mouseDClick(screen, Qt::LeftButton, {}, screen->GetTileRect(shownTile).center());
    ASSERT_TRUE(spin([&] {
        return screen->GetLayout() == 0 && model.HasTileImage(shownTile)
            && screen->GetTileImage(shownTile).size() == screen->GetTileRect(shownTile).size();
    }));

    std::vector<int> zoomedTiles;
    QObject::connect(screen, &QDrawScreen::sig_ScreenEvent, w.get(), [&](int type, int tile, int, int) {
        if (type == SME_ZOOM_CHANGED)
            zoomedTiles.push_back(tile);
    });
    const QRect tile = screen->GetTileRect(shownTile);
    const QPoint origin = screen->mapTo(w.get(), tile.topLeft());
    auto grabTile = [&] { return w->grab().toImage().copy(QRect(origin, tile.size())); };
    const QImage whole = grabTile();
    SaveShot(whole, QStringLiteral("player_zoom_off.png"));
    // Picture points clear of the title and time strips, of the zoom caption across the middle and of the zoom
    // navigator at the bottom right.
    std::vector<QPoint> points;
    for (int y = tile.height() / 10; y < tile.height() * 3 / 4; y += 7) {
        if (qAbs(y - tile.height() / 2) < tile.height() / 8)
            continue;
        for (int x = tile.width() / 20; x < tile.width() * 19 / 20; x += 7)
            points.push_back({x, y});
    }
    auto same = [](QPoint p) { return p; };
    // Zoom x2 around the middle: a tile point p shows the picture point (W/4 + p.x/2, H/4 + p.y/2).
    auto middleTwice = [&](QPoint p) { return QPoint(tile.width() / 4 + p.x() / 2, tile.height() / 4 + p.y() / 2); };
    const quint64 serial = model.GetTileFrameTime(shownTile).serial;
    // As the desktop delivers a wheel turn: to the window, which hands it to the widget under the pointer.
    auto wheel = [&](int delta) {
        const QPoint at = tile.center();
        QTest::mouseMove(screen, at);
        const QPoint inWindow = screen->mapTo(w.get(), at);
        QWheelEvent event(QPointF(inWindow), QPointF(w->mapToGlobal(inWindow)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->windowHandle(), &event);
    };
    const int speedChanges = count(PC_ChangePlaySpeed);
    wheel(120);
    EXPECT_EQ(screen->GetZoomMode(), 2);
    EXPECT_EQ(zoomedTiles, std::vector<int>({shownTile})) << "the window hears of the zoom of the tile";
    EXPECT_GT(model.GetTileFrameTime(shownTile).serial, serial) << "the paused tile is drawn again for the zoom";
    EXPECT_EQ(shownSeconds(), 7u) << "from the position chosen";
    QImage zoomed;
    EXPECT_TRUE(spinFor([&] {
        zoomed = grabTile();
        return meanDifference(zoomed, whole, points, middleTwice) < 12;
    }, 10000)) << "the middle of the picture, twice as large: " << meanDifference(zoomed, whole, points, middleTwice)
               << "; the picture unchanged: " << meanDifference(zoomed, whole, points, same);
    SaveShot(zoomed, QStringLiteral("player_zoom_x2.png"));
    EXPECT_GT(meanDifference(zoomed, whole, points, same), 3 * meanDifference(zoomed, whole, points, middleTwice));

    wheel(-120);
    EXPECT_EQ(screen->GetZoomMode(), 0);
    QImage back;
    EXPECT_TRUE(spinFor([&] {
        back = grabTile();
        return meanDifference(back, whole, points, same) < 4;
    }, 10000)) << "the whole picture again: " << meanDifference(back, whole, points, same);
    EXPECT_EQ(count(PC_ChangePlaySpeed), speedChanges) << "the screen takes the wheel; the play speed stays";
}
