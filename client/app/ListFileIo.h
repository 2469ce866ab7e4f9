#pragma once

#include "client/settings/DeviceGroupLists.h"
#include "client/settings/ListFilePrompts.h"
#include "client/settings/SystemSetupInfo.h"
#include "client/settings/UserInfo.h"
#include "client/settings/VMTabInfo.h"

#include <QList>
#include <QString>

#include <functional>

namespace app {

// How the main window reads and writes its three list files. The documents folder is the real one; tests
// hand the window their own functions to see what is read and written, and in which order.
struct ListFileIo
{
    std::function<bool(settings::SYSTEMSETUPINFO &, QList<settings::USERINFO> &)> loadSystemSetup;
    std::function<bool(settings::DeviceGroupLists &)> loadDeviceList;
    std::function<bool(QList<settings::VMTabInfo> &, const settings::DeviceGroupLists &, const QString &aviPath)>
        loadTabs;
    std::function<bool(const QList<settings::VMTabInfo> &)> saveTabs;
    std::function<bool(const settings::DeviceGroupLists &)> saveDeviceList;
    std::function<bool(settings::SYSTEMSETUPINFO &, const QList<settings::USERINFO> &)> saveSystemSetup;
    // The stored text of the group that holds the named device, passwords left out; empty for none.
    std::function<QByteArray(const QByteArray &deviceName)> deviceText;

    // The files of folder (empty: the documents folder); the loaders ask and tell through prompts.
    static ListFileIo documents(const QString &folder, const QString &programFolder, settings::ListFilePrompts prompts);
    // Told once when the tab file is kept as it is because the device list was set aside.
    static QString heldTabsMessage();
};

} // namespace app
