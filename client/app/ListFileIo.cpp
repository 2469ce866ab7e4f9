#include "client/app/ListFileIo.h"

#include "client/settings/DeviceListFile.h"
#include "client/settings/ListFileStore.h"
#include "client/settings/SystemSetupFile.h"
#include "client/settings/TabListFile.h"

#include <QCoreApplication>
#include <QDateTime>

#include <memory>

namespace app {

QString ListFileIo::heldTabsMessage()
{
    return QCoreApplication::translate(
        "MainWindow", "While the device list cannot be read, the tab file is not saved,\nso that its cameras come "
                      "back with the repaired list.\nChanges to the tabs in this session are not kept.");
}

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
    // While the device list is set aside, the tabs were loaded against a substitute: the cameras and E-map
    // items of the operator's devices were passed over, and saving the tabs would wipe them from the file. The
    // tab file is then left as it is for the whole run, which the operator is told once.
    auto holdTabs = std::make_shared<bool>(false);
    io.loadDeviceList = [devices, ask, holdTabs](DeviceGroupLists &lists) {
        const bool loaded = devices->load(lists, *ask) == DeviceListFile::LoadResult::Loaded;
        *holdTabs = devices->wasSetAside();
        return loaded;
    };
    io.loadTabs = [tabs, ask, holdTabs, store](QList<VMTabInfo> &list, const DeviceGroupLists &lists,
                                              const QString &aviPath) {
        if (*holdTabs && store.read(TabListFile::kFileName).state == ListFileStore::State::Missing)
            *holdTabs = false; // nothing on disk to keep
        if (tabs->load(list, TabListFile::lookupIn(lists), aviPath, *ask) != TabListFile::LoadResult::Loaded)
            return false;
        if (*holdTabs)
            ask->tell(heldTabsMessage());
        return true;
    };
    // Every save that does not reach the disk is told at once, naming the file and the reason: the operator
    // must not learn it at the next start from lost settings.
    const auto told = [ask](bool saved, const auto &file) {
        if (!saved)
            ask->tell(file->errorString());
        return saved;
    };
    io.saveTabs = [tabs, ask, told, holdTabs](const QList<VMTabInfo> &list) {
        return !*holdTabs && told(tabs->save(list, *ask), tabs);
    };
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
