// What Tessar leaves in the tab file when the operator ends it: real files in a documents folder of the test's own,
// the window driven through its menu, its own close and drops on its pages.
#include "client/app/ListFileIo.h"
#include "client/app/MainWindow.h"
#include "client/devices/VMTreeItemInfo.h"
#include "client/emap/VMEMapNormal.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/TextField.h"
#include "client/settings/DeviceListFile.h"
#include "client/settings/FixedText.h"
#include "client/settings/TabListFile.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/settings/dialogs/LoginThrottle.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabRecords.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabEmap.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using namespace settings;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Answers the next login dialog as the first start's administrator.
void answerLogin()
{
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<DialogLogin *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_Password"))->setText(QStringLiteral("482957"));
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
    });
}

// Runs the application's own event loop, as Tessar's main does once the window shows, from `ending` on; true when
// the loop ends by itself (the last window closed), false when it still runs after a generous time.
bool applicationEnds(const std::function<void()> &ending)
{
    bool ended = true;
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, [&ended] {
        ended = false;
        QApplication::quit();
    });
    patience.start(30000);
    QTimer::singleShot(0, ending);
    QApplication::exec();
    return ended;
}

WidgetTabEmap *planPage(MainWindow &window)
{
    return window.GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(1)->pWidgetTabEmap;
}

// A documents folder with two recorders (device 0 "Gate", device 1 "Yard") and tabs "Live", with camera 1 of Gate on
// tile 2 and camera 0 of Yard on tile 3, an empty E-map "Plan" and "Backup". The system setup file comes from the
// first start.
class ExitFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(documents.isValid());
        qputenv("TESSAR_DOCUMENTS_DIR", documents.path().toUtf8());
        settings::LoginThrottle::shared() = {};
        const ListFileStore store(documents.path());
        DeviceGroupLists lists;
        GROUPINFO g{};
        TextField::Set(g.szGroupName, 64, QStringLiteral("Site"));
        lists.setGroupInfo(g);
        for (const char *name : {"Gate", "Yard"}) {
            DEVICEINFO d{};
            d.wDeviceID = name[0] == 'G' ? 0 : 1;
            TextField::Set(d.szDeviceName, 64, QString::fromLatin1(name));
            TextField::Set(d.szAddress, 64, QStringLiteral("127.0.0.1"));
            TextField::Set(d.szUser, 32, QStringLiteral("admin"));
            d.btModel = DEVICE_SERIES_VELMAR;
            d.wLivePort = 1;
            d.dwEnableCameraMask = 0xF;
            ASSERT_TRUE(lists.addDeviceInfo(0, d, 1));
        }
        const ListFilePrompts quiet;
        ASSERT_TRUE(DeviceListFile({store, {}}).save(lists, quiet));

        VMTabInfo live = TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, QStringLiteral("Live"), {});
        live.IsDefaultTab = 1;
        live.Live.Layout = 1; // 2x2
        const auto map = [&](int tile, quint16 device, quint8 camera, const char *deviceName) {
            VMCameoInfo &c = live.Live.Cameo[tile];
            c.DeviceID = device;
            c.CameraID = camera;
            setFixedText(c.DeviceName, deviceName);
            setFixedText(c.CameraName, "CAM");
            live.Live.TileIndex[device][camera] = quint8(tile);
        };
        map(2, 0, 1, "Gate");
        map(3, 1, 0, "Yard");
        VMTabInfo backup = TabRecords::NewRecord(TAB_TYPE_BACKUP, QStringLiteral("Backup"), {});
        backup.IsDefaultTab = 1;
        const QList<VMTabInfo> tabs{live, TabRecords::NewRecord(TAB_TYPE_EMAP, QStringLiteral("Plan"), {}), backup};
        ASSERT_TRUE(TabListFile({store, {}}).save(tabs, quiet));
    }
    void TearDown() override { qunsetenv("TESSAR_DOCUMENTS_DIR"); }

    QString path(const QString &name) const { return documents.filePath(name); }
    QString devicesFile() const { return path(DeviceListFile::kFileName); }
    QString tabsFile() const { return path(TabListFile::kFileName); }

    // The tab file as the next start reads it, against the device list on disk.
    QList<VMTabInfo> reloadTabs() const
    {
        const ListFileStore store(documents.path());
        const ListFilePrompts quiet;
        DeviceGroupLists lists;
        DeviceListFile({store, {}}).load(lists, quiet);
        QList<VMTabInfo> tabs;
        TabListFile({store, {}}).load(tabs, TabListFile::lookupIn(lists), QString(), quiet);
        return tabs;
    }

    // Starts Tessar on the folder, logs in, runs `work` on the shown window, then ends it by File > Exit.
    QStringList runOnce(const std::function<void(MainWindow &)> &work = {})
    {
        ScriptedMessages messages({}, {1, false});
        {
            MainWindow window;
            EXPECT_TRUE(window.IsInitOK());
            if (!window.IsInitOK())
                return messages.messages();
            answerLogin();
            EXPECT_TRUE(window.ShowLoginDialog({}, 1));
            window.resize(1200, 800);
            window.show();
            if (work)
                work(window);
            if (window.IsLogin())
                answerLogin(); // closing asks for the password again
            window.findChild<QAction *>(QStringLiteral("actionExit"))->trigger();
            EXPECT_FALSE(window.isVisible());
        } // the window's end writes the files
        return messages.messages();
    }

    QTemporaryDir documents;
};

TEST_F(ExitFiles, ADamagedDeviceListLeavesTheTabFileAsItIs)
{
    const QByteArray devices = readAll(devicesFile());
    const QByteArray tabs = readAll(tabsFile());
    ASSERT_GT(devices.size(), 700);
    ASSERT_TRUE(tabs.contains("DeviceID=\"1\""));

    struct Case
    {
        const char *what;
        QByteArray damaged;
    };
    const Case cases[] = {{"empty", QByteArray()}, {"cut to 700 bytes", devices.left(700)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(devicesFile(), c.damaged);
        writeAll(tabsFile(), tabs);
        // Every start finds the damaged list again, not a substitute written over it, so none of them saves the
        // tab file against a list without the operator's devices.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            const QStringList told = runOnce();
            EXPECT_EQ(readAll(devicesFile()), c.damaged) << "the damaged list stays for the operator to repair";
            EXPECT_EQ(readAll(tabsFile()), tabs) << "the mappings wait for the repaired device list";
            EXPECT_EQ(told.count(app::ListFileIo::heldTabsMessage()), 1) << told.join('|').toStdString();
        }
    }

    // Repaired, the list brings every camera back, and the tab file is written again at the next exit.
    writeAll(devicesFile(), devices);
    const QStringList told = runOnce();
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
    const QList<VMTabInfo> reloaded = reloadTabs();
    ASSERT_FALSE(reloaded.isEmpty());
    EXPECT_EQ(reloaded[0].Live.TileIndex[0][1], 2);
    EXPECT_EQ(reloaded[0].Live.TileIndex[1][0], 3);
    EXPECT_NE(readAll(tabsFile()), tabs) << "saved again: the revision moved on";
}

TEST_F(ExitFiles, AnEmapInEditModeKeepsItsPlacementsWhenTessarCloses)
{
    // Closing while logged in keeps the edits; so does a logout first, after which the end saves nothing.
    for (const bool logOutFirst : {false, true}) {
        SCOPED_TRACE(logOutFirst ? "logged out, then closed" : "closed while logged in");
        runOnce([logOutFirst](MainWindow &window) {
            VMTabWidget *tabs = window.GetMainWindowRight()->GetTabWidget();
            WidgetTabEmap *page = planPage(window);
            ASSERT_NE(page, nullptr);
            tabs->setCurrentWidget(page);
            page->findChild<QAction *>(QStringLiteral("actionEditMode"))->trigger();
            VMEMapNormal *canvas = page->Canvas();
            ASSERT_NE(canvas, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->IsEditMode(); }, 5000));

            // Camera 2 of Gate dragged from the tree onto the map.
            VMTreeItemInfo camera;
            camera.wDeviceID = 0;
            camera.btChannel = 2;
            camera.btItemType = quint8(VMTreeItemInfo::KindCamera);
            camera.szDeviceName = "Gate";
            camera.szItemName = "CAM 03";
            QMimeData data;
            data.setData(QStringLiteral("application/DeviceListTree"), camera.ToBytes());
            const QPoint at(canvas->width() / 3, canvas->height() / 3);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &enter);
            ASSERT_TRUE(enter.isAccepted());
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &drop);
            ASSERT_TRUE(drop.isAccepted());
            ASSERT_EQ(canvas->ItemCount(), 1);
            if (logOutFirst) {
                window.findChild<QAction *>(QStringLiteral("actionLogout"))->trigger();
                ASSERT_FALSE(window.IsLogin());
            }
        });

        const QList<VMTabInfo> reloaded = reloadTabs();
        ASSERT_GE(reloaded.size(), 2);
        const VMTabInfoEMap &map = reloaded[1].EMap;
        EXPECT_EQ(map.EditMode, 1) << "the map opens in edit mode again";
        ASSERT_EQ(map.ItemCount, 1) << "the camera placed in edit mode is kept";
        EXPECT_EQ(map.Items[0].DeviceID, 0);
        EXPECT_EQ(map.Items[0].Channel, 2);
        EXPECT_EQ(map.CameraIndex[0][2], 0);
        SetUp(); // the next round starts from the empty map again
    }
}

TEST_F(ExitFiles, APoppedOutEmapEndsWithTessar)
{
    struct Way
    {
        const char *what;
        std::function<void(MainWindow &)> close;
    };
    const Way ways[] = {
        {"File > Exit", [](MainWindow &w) { w.findChild<QAction *>(QStringLiteral("actionExit"))->trigger(); }},
        {"the window's close button", [](MainWindow &w) { w.windowHandle()->close(); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        const QByteArray before = readAll(tabsFile());
        {
            ScriptedMessages messages({}, {1, false});
            MainWindow window;
            ASSERT_TRUE(window.IsInitOK());
            answerLogin();
            ASSERT_TRUE(window.ShowLoginDialog({}, 1));
            window.resize(1200, 800);
            window.show();
            WidgetTabEmap *page = planPage(window);
            ASSERT_NE(page, nullptr);
            window.GetMainWindowRight()->GetTabWidget()->setCurrentWidget(page);
            page->findChild<QAction *>(QStringLiteral("actionFloat"))->trigger();
            ASSERT_TRUE(QTest::qWaitFor([&] { return page->isWindow() && page->isVisible(); }, 5000));

            EXPECT_TRUE(applicationEnds([&] {
                answerLogin(); // the password question of the close
                way.close(window);
            })) << "no window is left, yet the program runs on";
            EXPECT_FALSE(window.isVisible());
            EXPECT_FALSE(page->isWindow()) << "the map went back into its tab";
        } // what Tessar's main does once its loop has ended: the window's end writes the files
        EXPECT_NE(readAll(tabsFile()), before) << "the exit save ran";
        const QList<VMTabInfo> reloaded = reloadTabs();
        ASSERT_GE(reloaded.size(), 2);
        EXPECT_EQ(reloaded[1].EMap.Floating, 0);
    }
}

} // namespace
