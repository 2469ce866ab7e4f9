/*
 * Builds in-memory list files for a main window, so that a client test can start with one recorder
 * on a local port, and then signs in through the login dialog. demoFiles fills the callbacks that
 * load setup, devices and tabs, while its save callbacks store nothing and report success. logIn
 * relies on the password that the setup callback gives the administrator.
 */
#pragma once

#include "client/app/MainWindow.h"
#include "client/net/TextField.h"
#include "client/settings/UserAccounts.h"
#include "client/settings/dialogs/DialogLogin.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// The device entry's enable mask 0xF has one bit per camera, so the two must change together.
constexpr int kCameras = 4;

// One Velmar recorder with its four cameras on the tiles of a 2x2 "Live" tab (an empty "Live 2" tab beside it), and an administrator "ADMIN" / "pw"
// holding adminAuthority.
// model and deviceUser: another family's recorder in its place.
inline app::ListFileIo demoFiles(quint16 port, const QString &devicePassword = QStringLiteral("demo"),
                                 quint8 setupFlags = settings::SYSTEMSETUPINFO::kFirstStartFlags,
                                 quint32 adminAuthority = settings::USER_PERMISSION_ALL,
                                 quint8 model = DEVICE_SERIES_VELMAR, const QString &deviceUser = QStringLiteral("admin"))
{
    using namespace settings;
    app::ListFileIo io;
    // Captures are by value because the callbacks run after demoFiles has returned.
    io.loadSystemSetup = [setupFlags, adminAuthority](SYSTEMSETUPINFO &setup, QList<USERINFO> &users) {
        setup.flags = setupFlags;
        USERINFO admin;
        admin.ID = 1;
        admin.setName("ADMIN");
        admin.Authority = adminAuthority;
        UserAccounts().setPassword(admin, "pw");
        users = {admin};
        return true;
    };
    io.loadDeviceList = [port, devicePassword, model, deviceUser](DeviceGroupLists &lists) {
        GROUPINFO g{};
        TextField::Set(g.szGroupName, 64, QStringLiteral("Demo"));
        lists.setGroupInfo(g);
        DEVICEINFO d{};
        TextField::Set(d.szDeviceName, 64, QStringLiteral("Demo recorder"));
        TextField::Set(d.szAddress, 64, QStringLiteral("127.0.0.1"));
        TextField::Set(d.szUser, 32, deviceUser);
        TextField::Set(d.szPassword, 36, devicePassword);
        d.btModel = model;
        d.wLivePort = port;
        d.dwEnableCameraMask = 0xF;
        return lists.addDeviceInfo(0, d, 1);
    };
    io.loadTabs = [](QList<VMTabInfo> &tabs, const DeviceGroupLists &, const QString &) {
        VMTabInfo live{};
        live.setName("Live");
        // Clear before filling: in a zeroed mapping, 0 would read as a real device and tile.
        live.Live.clearMapping();
        live.Live.Layout = 1;
        for (int camera = 0; camera < kCameras; ++camera) {
            live.Live.Cameo[camera].DeviceID = 0;
            live.Live.Cameo[camera].CameraID = quint8(camera);
            // Cameo leads from tile to camera and TileIndex from camera back to tile, so both must
            // agree.
            live.Live.TileIndex[0][camera] = quint8(camera);
        }
        VMTabInfo second{};
        second.setName("Live 2");
        second.Live.clearMapping();
        tabs = {live, second};
        return true;
    };
    io.saveTabs = [](const QList<VMTabInfo> &) { return true; };
    io.saveDeviceList = [](const DeviceGroupLists &) { return true; };
    io.saveSystemSetup = [](SYSTEMSETUPINFO &, const QList<USERINFO> &) { return true; };
    return io;
}


// Answers the login dialog as the administrator.
inline bool logIn(MainWindow &window)
{
    // Queued first because ShowLoginDialog blocks; the timer fires inside the dialog's own event
    // loop, when it is the active modal widget.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<DialogLogin *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_Password"))->setText("pw");
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
    });
    return window.ShowLoginDialog({}, 1);
}
