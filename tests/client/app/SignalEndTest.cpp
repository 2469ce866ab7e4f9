// How Tessar ends when the desktop session, the terminal or Ctrl-C ends it while a camera is being recorded and a
// list file cannot be saved. The program runs in a process of its own (this test program in the operator's role
// below, running Tessar's own start and end), a real signal ends it, and ffprobe looks at what it left. The same
// for a block backup running on the Backup page when Tessar is ended by Exit, its close box or a signal.
#include "TessarRun.h"
#include "client/app/MainWindow.h"
#include "client/app/TessarMain.h"
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogRunner.h"
#include "client/devices/VMTreeItemInfo.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/DialogTutorial.h"
#include "client/media/record/BackupBlockReader.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/WidgetToolbar.h"
#include "client/search/DialogSelectBackupTime.h"
#include "client/search/QCalendar.h"
#include "client/search/QTimeTable.h"
#include "client/search/WidgetTabSearch.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabBackup.h"
#include "client/tabs/WidgetTabLive.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

const QString kDamagedList = QStringLiteral("damaged-list");
const QString kRecorderName = QStringLiteral("Demo recorder");
// A block (or AVI) backup runs on the Backup page and the tab file cannot be written; then the operator chooses Exit
// or the close box, or a signal comes.
const QString kBackupExit = QStringLiteral("backup-exit");
const QString kAviBackupExit = QStringLiteral("backup-avi-exit");
const QString kBackupCloseBox = QStringLiteral("backup-close-box");
const QString kBackupSignal = QStringLiteral("backup-signal");
// The signal comes just as the operator's OK of the login is on its way: both are handled in one turn of the loop.
const QString kLoginSignal = QStringLiteral("login-signal");
// The Search window is open beside the main window; then the operator chooses Exit or the close box, or a signal
// comes.
const QString kWindowsExit = QStringLiteral("windows-exit");
const QString kWindowsCloseBox = QStringLiteral("windows-close-box");
const QString kWindowsSignal = QStringLiteral("windows-signal");
// The Device Manager is open, waiting for the operator, when the signal comes.
const QString kWindowsDialogSignal = QStringLiteral("windows-dialog-signal");

// The blocks or AVI files of a backup folder.
QFileInfoList backupFilesIn(const QString &folder)
{
    return QDir(folder).entryInfoList({QStringLiteral("*.vqb"), QStringLiteral("*.avi")}, QDir::Files, QDir::Name);
}

// A block the player's reader finds whole, with its trailer; an AVI file in which ffprobe finds the video.
bool finished(const QFileInfo &backup)
{
    if (backup.suffix() == QLatin1String("avi")) {
        QProcess probe;
        probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0",
                                backup.filePath()});
        return probe.waitForFinished(30000) && probe.readAllStandardOutput().contains("h264");
    }
    QFile file(backup.filePath());
    record::BackupBlockReader reader;
    return file.open(QIODevice::ReadOnly) && reader.open(&file) && reader.hasTrailer();
}

// The files of a backup folder that are finished, and the others.
std::pair<int, int> finishedAndNot(const QString &folder)
{
    int whole = 0, unfinished = 0;
    for (const QFileInfo &backup : backupFilesIn(folder))
        (finished(backup) ? whole : unfinished)++;
    return {whole, unfinished};
}

// Connections of this machine to the recorder's port that are still established from the client's side.
int establishedTo(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    // Fields: entry, local address, remote address (hex address:port), state (01 established).
    const QByteArray remote = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    int count = 0;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[3] == "01" && fields[2].endsWith(remote))
            ++count;
    }
    return count;
}

// ---- The operator, inside the Tessar process ----

// Answers what Tessar asks at the start, logs in, connects the recorder, records camera 1 on tile 1 and then says
// so on standard output, with the file's path. From then on it answers nothing more: the program is left to the
// signal, as an operator who went home leaves it to the end of the session.
class Operator : public QObject
{
public:
    Operator(QString scenario, quint16 port) : m_scenario(std::move(scenario)), m_port(port)
    {
        // Two timers: a box opened by what the operator does holds the step that opened it, and Qt never runs a
        // timer's handler inside itself.
        connect(&m_answer, &QTimer::timeout, this, &Operator::answer);
        connect(&m_tick, &QTimer::timeout, this, &Operator::step);
        m_answer.start(50);
        m_tick.start(50);
    }

private:
    static MainWindow *window()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *main = qobject_cast<MainWindow *>(w))
                return main;
        return nullptr;
    }

    void fail(const QString &why)
    {
        std::fprintf(stderr, "operator: %s\n", qPrintable(why));
        std::fflush(stderr);
        m_tick.stop();
        m_answer.stop();
    }

    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || (m_done && !m_ending))
            return;
        if (m_ending && qobject_cast<DialogMessageBox *>(modal)) {
            // A message on the way out: what the backup left and whether the recorder is still talked to, while
            // the operator reads it.
            const auto [whole, unfinished] = finishedAndNot(m_backupFolder);
            std::printf("at message: finished %d unfinished %d established %d: %s\n", whole, unfinished,
                        establishedTo(m_port), qPrintable(static_cast<DialogMessageBox *>(modal)->GetMessage()
                                                              .simplified()));
            std::fflush(stdout);
        }
        if (auto *login = qobject_cast<DialogLogin *>(modal)) {
            login->findChild<QLineEdit *>(QStringLiteral("lineEdit_Password"))->setText(QStringLiteral("482957"));
            auto *ok = login->findChild<QPushButton *>(QStringLiteral("pushButton_OK"));
            if (m_scenario != kLoginSignal)
                return ok->click();
            m_done = true;
            std::printf("login answered\n");
            std::fflush(stdout);
            ::raise(SIGTERM);
            QMetaObject::invokeMethod(ok, &QPushButton::click, Qt::QueuedConnection);
        } else if (qobject_cast<DialogMessageBox *>(modal)) {
            modal->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
        } else if (qobject_cast<DialogTutorial *>(modal)) {
            modal->findChild<QPushButton *>(QStringLiteral("pushButton_close"))->click();
        }
    }

    void step()
    {
        MainWindow *w = window();
        if (!QApplication::activeModalWidget() && !m_done && w && w->isVisible())
            act(*w);
    }

    QDrawScreen *screen(MainWindow &w) const
    {
        const VMTabPageEntry *entry = w.GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(0);
        return entry && entry->pWidgetTabLive ? entry->pWidgetTabLive->Screen() : nullptr;
    }

    void act(MainWindow &w)
    {
        QDrawScreen *live = screen(w);
        if (!live)
            return fail(QStringLiteral("no live page"));
        if (m_scenario.startsWith(QLatin1String("backup-")))
            return backUp(w);
        if (m_scenario == kLoginSignal)
            return;
        if (m_scenario.startsWith(QLatin1String("windows-")))
            return openWindows(w);
        switch (m_phase) {
        case 0:
            if (m_scenario == kDamagedList) {
                if (!addAndConnectRecorder(w))
                    return;
            } else {
                w.GetMainWindowRight()->GetToolbar()->GetBtnConnectAll()->click();   // its question is answered OK
            }
            m_phase = 1;
            m_since.start();
            return;
        case 1:
            if (m_scenario == kDamagedList && !cameraOnTileOne(w, *live))
                return m_since.elapsed() > 60000 ? fail(QStringLiteral("camera 1 is not on tile 1")) : void();
            if (live->GetTileImage(0).isNull())
                return m_since.elapsed() > 60000 ? fail(QStringLiteral("no picture on tile 1")) : void();
            QTest::mouseClick(live, Qt::LeftButton, {}, live->GetTileRect(0).center());
            w.GetMainWindowRight()->GetToolbar()->GetBtnAVISave()->click();
            m_phase = 2;
            m_since.start();
            return;
        default: {
            // About a second of video is in the file: it is being written.
            const QString documents = qEnvironmentVariable("TESSAR_DOCUMENTS_DIR");
            const QFileInfoList files = QDir(documents).entryInfoList({QStringLiteral("*.avi")}, QDir::Files);
            if (files.isEmpty() || files.first().size() < 20000)
                return m_since.elapsed() > 60000 ? fail(QStringLiteral("nothing recorded")) : void();
            m_done = true;
            std::printf("recording %s\n", qPrintable(files.first().filePath()));
            std::fflush(stdout);
        }
        }
    }

    static WidgetTabBackup *backupPage(MainWindow &w)
    {
        const VMTabWidget *tabs = w.GetMainWindowRight()->GetTabWidget();
        for (int i = 0; i < tabs->GetTabCount(); ++i)
            if (const VMTabPageEntry *entry = tabs->GetTabPageEntry(i); entry && entry->pWidgetTabBackup)
                return entry->pWidgetTabBackup;
        return nullptr;
    }

    bool click(WidgetTabBackup &page, const char *name)
    {
        auto *button = page.findChild<QAbstractButton *>(QLatin1String(name));
        if (!button || !button->isEnabled()) {
            fail(QStringLiteral("%1 cannot be clicked").arg(QLatin1String(name)));
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        return true;
    }

    // On the Backup page as the operator works it: the recorder, Connect, a range of the last twenty minutes (the
    // recorder sends it as fast as it can, so it is still being written at the end), Start. Once blocks are being
    // written the tab file is made unwritable and the program is ended.
    void backUp(MainWindow &w)
    {
        WidgetTabBackup *page = backupPage(w);
        if (!page)
            return fail(QStringLiteral("no Backup page"));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        switch (m_phase) {
        case 0: {
            const QDateTime from = now.addSecs(-20 * 60);
            m_rangeEnd = now.addSecs(-2 * 60);
            WidgetTabBackup::TimeDialogRunner() = [from, to = m_rangeEnd](DialogSelectBackupTime &dialog) {
                for (const auto &[event, t] : {std::pair {3, from}, std::pair {4, to}}) {
                    const QDate d = t.date();
                    dialog.Calendar()->SetSelectDate(
                        CALENDAR_DATE {quint16(d.year()), quint8(d.month()), quint8(d.day())});
                    dialog.OnBackupTimeTableEvent(event, t.time().hour() * 60 + t.time().minute());
                }
                return int(QDialog::Accepted);
            };
            w.GetMainWindowRight()->GetTabWidget()->setCurrentWidget(page);
            if (!click(*page, "pushButton_Connect"))
                return;
            m_phase = 1;
            m_since.start();
            return;
        }
        case 1: {
            const QTime end = m_rangeEnd.time();
            const int last = m_rangeEnd.date() == now.date() ? end.hour() * 60 + end.minute() : 0;
            if (page->ConnectionState() != 2 || !page->ChannelBox(0)->isEnabled() || !page->TimeDialog()
                || page->TimeDialog()->TimeTable()->GetRecordKind(0, last / 60, last % 60) <= 0)
                return m_since.elapsed() > 60000 ? fail(QStringLiteral("the recorder's table did not come")) : void();
            // The AVI backup is taken with its sound, as the page offers it.
            const bool avi = m_scenario == kAviBackupExit;
            if (!click(*page, "pushButton_SearchStartTime") || (avi && !click(*page, "radioButton_BackupType_avi"))
                || !click(*page, "pushButton_Start"))
                return;
            if (!page->IsBackupRunning())
                return fail(QStringLiteral("the backup did not start"));
            m_backupFolder = QFileInfo(page->TargetText()).path();
            m_phase = 2;
            m_since.start();
            return;
        }
        default: {
            const QFileInfoList files = backupFilesIn(m_backupFolder);
            if (files.isEmpty() || files.first().size() < 200000)
                return m_since.elapsed() > 60000 ? fail(QStringLiteral("nothing backed up")) : void();
            if (!page->IsBackupRunning())
                return fail(QStringLiteral("the backup ended before the end"));
            // Standing in for a full disk: nothing can be renamed over a folder.
            const QString tabFile = QDir(qEnvironmentVariable("TESSAR_DOCUMENTS_DIR"))
                                        .filePath(QStringLiteral("TabInformation.xml"));
            if (!QFile::remove(tabFile) || !QDir().mkdir(tabFile))
                return fail(QStringLiteral("the tab file could not be replaced"));
            m_done = true;
            m_ending = true;
            std::printf("backup %s\n", qPrintable(m_backupFolder));
            std::fflush(stdout);
            // Both ask for the password first, which the answers give.
            if (m_scenario == kBackupExit || m_scenario == kAviBackupExit)
                w.findChild<QAction *>(QStringLiteral("actionExit"))->trigger();
            else if (m_scenario == kBackupCloseBox)
                w.close();
        }
        }
    }

    // Search, from its tool bar button, for the recorder chosen in the tree.
    void openWindows(MainWindow &w)
    {
        if (m_scenario == kWindowsDialogSignal) {
            m_done = true;
            // Runs once the manager's own loop turns, that is once it is open.
            QTimer::singleShot(0, [] {
                std::printf("windows open\n");
                std::fflush(stdout);
            });
            w.findChild<QAction *>(QStringLiteral("actionDevice_Manager"))->trigger();
            return;
        }
        WidgetToolbar *toolbar = w.GetMainWindowRight()->GetToolbar();
        if (m_phase == 0) {
            const QList<QTreeWidgetItem *> items = w.GetTreeWidget()->findItems(
                QString::fromUtf8(w.Lists().devices[0].szDeviceName), Qt::MatchExactly | Qt::MatchRecursive);
            if (items.size() != 1)
                return fail(QStringLiteral("the recorder is not in the tree"));
            w.GetTreeWidget()->setCurrentItem(items[0]);
            QTest::mouseClick(toolbar->GetBtnRemoteSearch(), Qt::LeftButton);
            m_phase = 1;
            return;
        }
        if (!w.GetSearchWindow() || !w.GetSearchWindow()->isVisible())
            return fail(QStringLiteral("the windows did not open"));
        m_done = true;
        m_ending = true;
        std::printf("windows open\n");
        std::fflush(stdout);
        if (m_scenario == kWindowsExit)
            w.findChild<QAction *>(QStringLiteral("actionExit"))->trigger();
        else if (m_scenario == kWindowsCloseBox)
            w.close();
    }

    // The device list was set aside at the start: the recorder is added in the Device Manager's editor (the list
    // is not saved, which Tessar says) and connected from the tree.
    bool addAndConnectRecorder(MainWindow &w)
    {
        const quint16 port = m_port;
        DialogRunner<DialogDeviceEdit> run([port](DialogDeviceEdit &d) {
            d.findChild<QLineEdit *>(QStringLiteral("lineEdit_DeviceName"))->setText(kRecorderName);
            auto *type = d.findChild<QComboBox *>(QStringLiteral("comboBox_DeviceType"));
            type->setCurrentIndex(type->findData(8));
            d.findChild<QLineEdit *>(QStringLiteral("lineEdit_Address"))->setText(QStringLiteral("127.0.0.1"));
            d.findChild<QSpinBox *>(QStringLiteral("spinBox_Port1"))->setValue(port);
            d.findChild<QLineEdit *>(QStringLiteral("lineEdit_User"))->setText(QStringLiteral("admin"));
            QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("lineEdit_Password")), QStringLiteral("demo"));
            d.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
            return d.result();
        });
        w.findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
        const QList<QTreeWidgetItem *> items =
            w.GetTreeWidget()->findItems(kRecorderName, Qt::MatchExactly | Qt::MatchRecursive);
        if (items.size() != 1) {
            fail(QStringLiteral("the recorder was not added"));
            return false;
        }
        w.GetTreeWidget()->setCurrentItem(items[0]);
        w.findChild<QPushButton *>(QStringLiteral("btnSelectItemConnect"))->click();
        return true;
    }

    // Camera 1, dragged from the tree onto tile 1 once the recorder said which cameras it has.
    bool cameraOnTileOne(MainWindow &w, QDrawScreen &live)
    {
        const int id = w.FindDeviceIDByName(kRecorderName.toUtf8().constData());
        if (id < 0 || w.Lists().devices[id].stSystemInfo.dwCameraMask == 0)
            return false;
        if (w.LiveTileOf(quint16(id), 0) == 0)
            return true;
        VMTreeItemInfo camera;
        camera.wDeviceID = quint16(id);
        camera.btChannel = 0;
        camera.btItemType = quint8(VMTreeItemInfo::KindCamera);
        camera.szDeviceName = kRecorderName.toUtf8();
        camera.szItemName = "CAM 01";
        QMimeData data;
        data.setData(QStringLiteral("application/DeviceListTree"), camera.ToBytes());
        const QPoint at = live.GetTileRect(0).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&live, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&live, &drop);
        return w.LiveTileOf(quint16(id), 0) == 0;
    }

    QString m_scenario;
    quint16 m_port;
    QTimer m_answer;
    QTimer m_tick;
    QElapsedTimer m_since;
    int m_phase = 0;
    bool m_done = false;
    bool m_ending = false; // the program is being ended with a backup running
    QString m_backupFolder;
    QDateTime m_rangeEnd;
};

// Run by the tests below in a process of their own; skipped in a plain run of this program.
TEST(TessarOperator, RunsTessar)
{
    const QString scenario = qEnvironmentVariable("TESSAR_TEST_OPERATOR");
    if (scenario.isEmpty())
        GTEST_SKIP() << "the Tessar process of the signal tests";
    Operator operatorRole(scenario, quint16(qEnvironmentVariableIntValue("TESSAR_TEST_RECORDER_PORT")));
    std::exit(app::RunTessar(*qApp));
}

// ---- The tests ----

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SignalEnd, ASaveThatFailsNeitherHoldsTheEndNorTheRecording)
{
    struct Case
    {
        const char *what;
        QString scenario;
        int signal;
        const char *unsaved;   // the file standard error names
    };
    const Case cases[] = {
        {"a damaged device list, SIGTERM", kDamagedList, SIGTERM, "DeviceInformation.xml"},
        {"a tab file that cannot be written, SIGHUP", QStringLiteral("tabs-unwritable"), SIGHUP, "TabInformation.xml"},
        {"a tab file that cannot be written, Ctrl-C", QStringLiteral("tabs-unwritable"), SIGINT, "TabInformation.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TessarRun run;
        ASSERT_NO_FATAL_FAILURE(run.prepare());
        const QString deviceList = run.file("DeviceInformation.xml");
        const QString tabFile = run.file("TabInformation.xml");
        if (c.scenario == kDamagedList) {
            const QByteArray cut = readAll(deviceList).left(700);
            QFile f(deviceList);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(cut);
        }
        ASSERT_NO_FATAL_FAILURE(run.start(c.scenario));
        const QString recording = run.line(QStringLiteral("recording "), 180000);
        ASSERT_FALSE(recording.isEmpty()) << run.errors.toStdString();
        if (c.scenario != kDamagedList) {
            // Standing in for a full disk: nothing can be renamed over a folder.
            ASSERT_TRUE(QFile::remove(tabFile));
            ASSERT_TRUE(QDir().mkdir(tabFile));
        }

        ::kill(pid_t(run.tessar.processId()), c.signal);
        EXPECT_TRUE(run.ends()) << "still running 30 s after the signal: " << run.errors.toStdString();
        EXPECT_EQ(run.tessar.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.tessar.exitCode(), 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.unsaved))) << "the failed save is told: "
                                                                   << run.errors.toStdString();

        QProcess probe;
        probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0",
                                recording});
        ASSERT_TRUE(probe.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(probe.readAllStandardOutput()).contains("h264,704,480"))
            << probe.readAllStandardError().toStdString();
    }
}

// A signal that comes as the login is accepted finds no window open yet: it still ends the program.
TEST(SignalEnd, ASignalAsTheLoginIsAcceptedStillEndsTessar)
{
    TessarRun run;
    ASSERT_NO_FATAL_FAILURE(run.prepare());
    ASSERT_NO_FATAL_FAILURE(run.start(kLoginSignal));
    ASSERT_EQ(run.line(QStringLiteral("login "), 180000), QStringLiteral("answered")) << run.errors.toStdString();
    EXPECT_TRUE(run.ends()) << "still running 30 s after the signal: " << run.errors.toStdString();
    EXPECT_EQ(run.tessar.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.tessar.exitCode(), 0) << run.errors.toStdString();
}

// The windows beside the main window, and a dialog open over it, close with it, whichever way the program is ended.
TEST(SignalEnd, TheWindowsBesideTheMainWindowEndWithIt)
{
    for (const QString &scenario : {kWindowsExit, kWindowsCloseBox, kWindowsSignal, kWindowsDialogSignal}) {
        SCOPED_TRACE(scenario.toStdString());
        TessarRun run;
        ASSERT_NO_FATAL_FAILURE(run.prepare());
        ASSERT_NO_FATAL_FAILURE(run.start(scenario));
        ASSERT_EQ(run.line(QStringLiteral("windows "), 180000), QStringLiteral("open")) << run.errors.toStdString();
        if (scenario == kWindowsSignal || scenario == kWindowsDialogSignal)
            ::kill(pid_t(run.tessar.processId()), SIGTERM);
        EXPECT_TRUE(run.ends()) << "still running 30 s after the end: " << run.errors.toStdString();
        EXPECT_EQ(run.tessar.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.tessar.exitCode(), 0) << run.errors.toStdString();
    }
}

// A backup on the Backup page ends, its blocks (or AVI files) finished and its connection closed, before the lists
// are saved: the operator reads a failed save with nothing left running, and a signal still ends the program at
// once.
TEST(SignalEnd, ABackupEndsBeforeTheSaves)
{
    for (const QString &scenario : {kBackupExit, kAviBackupExit, kBackupCloseBox, kBackupSignal}) {
        SCOPED_TRACE(scenario.toStdString());
        TessarRun run;
        ASSERT_NO_FATAL_FAILURE(run.prepare());
        ASSERT_NO_FATAL_FAILURE(run.start(scenario));
        const QString folder = run.line(QStringLiteral("backup "), 180000);
        ASSERT_FALSE(folder.isEmpty()) << run.errors.toStdString();
        ASSERT_FALSE(backupFilesIn(folder).isEmpty());

        if (scenario == kBackupSignal) {
            ::kill(pid_t(run.tessar.processId()), SIGTERM);
            EXPECT_TRUE(run.ends()) << "still running 30 s after the signal: " << run.errors.toStdString();
            EXPECT_TRUE(run.errors.contains(QLatin1String("TabInformation.xml"))) << run.errors.toStdString();
        } else {
            const QString message = run.line(QStringLiteral("at message: "), 60000);
            EXPECT_TRUE(message.contains(QLatin1String("TabInformation.xml"))) << message.toStdString();
            const int unfinished = message.section(u' ', 3, 3).toInt();
            const int established = message.section(u' ', 5, 5).remove(u':').toInt();
            EXPECT_TRUE(message.startsWith(QLatin1String("finished ")) && message.section(u' ', 1, 1).toInt() > 0
                        && unfinished == 0)
                << "the backup while the failed save is shown: " << message.toStdString();
            EXPECT_EQ(established, 0) << "the recorder is still connected while the failed save is shown";
            EXPECT_TRUE(run.ends()) << run.errors.toStdString();
        }
        EXPECT_EQ(run.tessar.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.tessar.exitCode(), 0) << run.errors.toStdString();
        const auto [whole, unfinished] = finishedAndNot(folder);
        EXPECT_GT(whole, 0);
        EXPECT_EQ(unfinished, 0) << "a backup file is left unfinished";
    }
}

} // namespace
