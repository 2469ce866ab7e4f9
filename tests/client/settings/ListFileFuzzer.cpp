// Any bytes as any of the three list files: the loaders must end with a clear result, records within
// their bounds, and no crash or hang. The first byte chooses the file.
#include "client/settings/DeviceListFile.h"
#include "client/settings/SystemSetupFile.h"
#include "client/settings/TabListFile.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace settings;

// Every bad input is reported as a warning; millions of them would only bury the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tessar.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const QString folder = dir.path() + QStringLiteral("/");
    if (size == 0)
        return 0;
    const int which = data[0] % 3;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    static const QString names[] = {SystemSetupFile::kFileName, DeviceListFile::kFileName, TabListFile::kFileName};
    for (const QString &n : QDir(folder).entryList(QDir::Files))
        QFile::remove(folder + n);
    {
        QFile f(folder + names[which]);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(bytes);
    }
    ListFilePrompts prompts;
    prompts.confirm = [](const QString &) { return true; };
    ListFileStore store(folder, [] { return QDateTime(QDate(2024, 1, 1), QTime(0, 0)); });

    if (which == 0) {
        SystemSetupFile::Options o{store, {}, [] { return QByteArray("{k}"); }, "0", {}};
        SystemSetupFile file(o);
        SYSTEMSETUPINFO info;
        QList<USERINFO> users;
        if (file.load(info, users, prompts) == SystemSetupFile::LoadResult::Loaded && users.isEmpty())
            std::abort(); // an admitted load always has an account
    } else if (which == 1) {
        DeviceListFile file({store, [] { return 0u; }});
        DeviceGroupLists lists;
        file.load(lists, prompts);
        if (lists.devices.size() > DEVICEINFO::kMaxDevices || lists.groups.size() > GROUPINFO::kMaxGroups)
            std::abort();
        for (const GROUPINFO &g : lists.groups)
            if (g.wDeviceCount > GROUPINFO::kMaxMembers)
                std::abort();
    } else {
        TabListFile file({store, QStringLiteral("/opt/tessar")});
        QList<VMTabInfo> tabs;
        file.load(tabs, [](quint16 id) -> std::optional<QByteArray> {
            if (id % 3 == 0)
                return std::nullopt;
            return QByteArray("d");
        }, QStringLiteral("/tmp"), prompts);
        for (const VMTabInfo &t : tabs)
            if (t.EMap.ItemCount > kMaxEMapItems)
                std::abort();
    }
    return 0;
}
