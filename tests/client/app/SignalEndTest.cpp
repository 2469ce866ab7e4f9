// How Tessar ends when the desktop session, the terminal or Ctrl-C ends it while a camera is being recorded and a
// list file cannot be saved. The program runs in a process of its own (this test program in the operator's role
// below, running Tessar's own start and end), a real signal ends it, and ffprobe looks at what it left.
#include "../../tools/RecSimProcess.h"
#include "client/app/MainWindow.h"
#include "client/app/TessarMain.h"
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogRunner.h"
#include "client/devices/VMTreeItemInfo.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/DialogTutorial.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabLive.h"

#include <QApplication>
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
        if (!modal || m_done)
            return;
        if (auto *login = qobject_cast<DialogLogin *>(modal)) {
            login->findChild<QLineEdit *>(QStringLiteral("lineEdit_Password"))->setText(QStringLiteral("482957"));
            login->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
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
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", "4"}, "demo")) << sim.errors().toStdString();
        QTemporaryDir documents;
        QTemporaryDir runtime;
        // The demo's documents: the recorder in the device list and its cameras on the "Live" tab.
        QProcess demodocs;
        demodocs.start(RecSimProcess::binaryDir() + "/tools/demodocs/demodocs",
                       {"--folder", documents.path(), "--model", "8", "--port", QString::number(sim.port()), "--user",
                        "admin", "--cameras", "4"});
        demodocs.write("demo\n");
        demodocs.closeWriteChannel();
        ASSERT_TRUE(demodocs.waitForFinished(30000));
        ASSERT_EQ(demodocs.exitCode(), 0) << demodocs.readAllStandardError().toStdString();
        const QString deviceList = documents.filePath(QStringLiteral("DeviceInformation.xml"));
        const QString tabFile = documents.filePath(QStringLiteral("TabInformation.xml"));
        if (c.scenario == kDamagedList) {
            const QByteArray cut = readAll(deviceList).left(700);
            QFile f(deviceList);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(cut);
        }

        QProcess tessar;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TESSAR_DOCUMENTS_DIR", documents.path());
        env.insert("TESSAR_RUNTIME_DIR", runtime.path());
        env.insert("TESSAR_TEST_OPERATOR", c.scenario);
        env.insert("TESSAR_TEST_RECORDER_PORT", QString::number(sim.port()));
        // A box nobody answers stays open there, as in Tessar itself.
        env.insert("TESSAR_TEST_MODAL_GRACE_MS", "3600000");
        tessar.setProcessEnvironment(env);
        tessar.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TessarOperator.RunsTessar"});
        ASSERT_TRUE(tessar.waitForStarted(30000));
        QString recording;
        QElapsedTimer waited;
        waited.start();
        while (recording.isEmpty() && tessar.state() == QProcess::Running && waited.elapsed() < 180000) {
            if (tessar.waitForReadyRead(1000) || tessar.canReadLine())
                while (tessar.canReadLine()) {
                    const QString line = QString::fromLocal8Bit(tessar.readLine()).trimmed();
                    if (line.startsWith("recording "))
                        recording = line.mid(10);
                }
        }
        ASSERT_FALSE(recording.isEmpty()) << tessar.readAllStandardError().toStdString();
        if (c.scenario != kDamagedList) {
            // Standing in for a full disk: nothing can be renamed over a folder.
            ASSERT_TRUE(QFile::remove(tabFile));
            ASSERT_TRUE(QDir().mkdir(tabFile));
        }

        ::kill(pid_t(tessar.processId()), c.signal);
        const bool ended = tessar.waitForFinished(30000);
        const QString errors = QString::fromLocal8Bit(tessar.readAllStandardError());
        if (!ended) {
            tessar.kill();   // what the desktop does once its time-out passes
            tessar.waitForFinished(30000);
        }
        EXPECT_TRUE(ended) << "still running 30 s after the signal: " << errors.toStdString();
        EXPECT_EQ(tessar.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tessar.exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QLatin1String(c.unsaved))) << "the failed save is told: " << errors.toStdString();

        QProcess probe;
        probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0",
                                recording});
        ASSERT_TRUE(probe.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(probe.readAllStandardOutput()).contains("h264,704,480"))
            << probe.readAllStandardError().toStdString();
    }
}

} // namespace
