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
    // Every save that does not reach the disk is told at once, naming the file and the reason: the operator
    // must not learn it at the next start from lost settings.
    const auto told = [ask](bool saved, const auto &file) {
        if (!saved)
            ask->tell(file->errorString());
        return saved;
    };
    io.saveTabs = [tabs, ask, told](const QList<VMTabInfo> &list) { return told(tabs->save(list, *ask), tabs); };
    io.saveDeviceList = [devices, ask, told](const DeviceGroupLists &lists) {
        return told(devices->save(lists, *ask), devices);
    };
    io.saveSystemSetup = [system, told](SYSTEMSETUPINFO &info, const QList<USERINFO> &users) {
        return told(system->save(info, users), system);
    };
    io.deviceText = [devices](const QByteArray &name) { return devices->groupTextForDeviceName(name); };
    return io;
}

} // namespace app
