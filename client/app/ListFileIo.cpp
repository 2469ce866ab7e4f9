#include "client/app/ListFileIo.h"

#include "client/settings/DeviceListFile.h"
#include "client/settings/ListFileStore.h"
#include "client/settings/SystemSetupFile.h"
#include "client/settings/TabListFile.h"

#include <QDateTime>

#include <memory>

namespace app {

ListFileIo ListFileIo::documents(const QString &folder, const QString &programFolder,
                                 settings::ListFilePrompts prompts)
{
    using namespace settings;
    const ListFileStore store(folder);
    SystemSetupFile::Options systemOptions;
    systemOptions.store = store;
    systemOptions.programFolder = programFolder;
    // The settings file keeps the translator it installs, so it lives as long as the functions.
    auto system = std::make_shared<SystemSetupFile>(systemOptions);
    auto devices = std::make_shared<DeviceListFile>(DeviceListFile::Options{store, {}});
    auto tabs = std::make_shared<TabListFile>(TabListFile::Options{store, programFolder});
    auto ask = std::make_shared<ListFilePrompts>(std::move(prompts));

    ListFileIo io;
    io.loadSystemSetup = [system, ask](SYSTEMSETUPINFO &info, QList<USERINFO> &users) {
        return system->load(info, users, *ask) == SystemSetupFile::LoadResult::Loaded;
    };
    io.loadDeviceList = [devices, ask](DeviceGroupLists &lists) {
        return devices->load(lists, *ask) == DeviceListFile::LoadResult::Loaded;
    };
    io.loadTabs = [tabs, ask](QList<VMTabInfo> &list, const DeviceGroupLists &lists, const QString &aviPath) {
        return tabs->load(list, TabListFile::lookupIn(lists), aviPath, *ask) == TabListFile::LoadResult::Loaded;
    };
    io.saveTabs = [tabs, ask](const QList<VMTabInfo> &list) { return tabs->save(list, *ask); };
    io.saveDeviceList = [devices, ask](const DeviceGroupLists &lists) { return devices->save(lists, *ask); };
    io.saveSystemSetup = [system](SYSTEMSETUPINFO &info, const QList<USERINFO> &users) {
        return system->save(info, users);
    };
    io.deviceText = [devices](const QByteArray &name) { return devices->groupTextForDeviceName(name); };
    return io;
}

} // namespace app
