/*
 * Takes over what the host hands the panel and gives it a form the panel can keep: blocks of fixed
 * size, name lists with defaults, and a configuration loaded through the working copy. LoadConfig
 * drives it all and copies out of the host's memory, so none of the host's pointers is kept. Its
 * result speaks for the configuration file alone: blocks and lists are replaced even when it is
 * false.
 */
#include "corvo_hd/panel/ConfigPanelState.h"

#include "corvo_hd/panel/ConfigDefaultLists.h"
#include "corvo_hd/panel/IniFile.h"

#include <cstring>

namespace corvo {

ConfigPanelState::NameLists ConfigPanelState::DefaultNameLists()
{
    return {{QStringLiteral("NONE")}, {QStringLiteral("ENGLISH")}, DefaultTimeZones(), DefaultPtzProtocols(),
            {QStringLiteral("NONE")}};
}

ConfigPanelState::ConfigPanelState(const QString &workFolder)
    : lists(DefaultNameLists()), m_workFolder(workFolder), m_copy(workFolder)
{
}

namespace {

// A block of the host, at most `size` bytes of it; anything else leaves the block zero.
QByteArray copyBlock(const void *data, int length, int size)
{
    QByteArray block(size, '\0');
    if (data && length > 0)
        std::memcpy(block.data(), data, size_t(qMin(length, size)));
    return block;
}

} // namespace

QStringList ConfigPanelState::CopyNameList(const ConfigNameList *list, int length, const QStringList &defaults)
{
    if (!list || length <= 0)
        return defaults;
    QStringList names;
    // A count of 150 is cut to 99 and a negative one to 0. A list that is present with a count of
    // 0 gives no names, not the defaults.
    const int count = qBound(0, int(list->count), MaxNames);
    for (int i = 0; i < count; ++i) {
        const char *name = list->names[i];
        // An empty name holds the place, so the names after it keep their index.
        if (!name) {
            names << QString();
            continue;
        }
        const QByteArray bytes(name, qsizetype(strnlen(name, IniFile::MaxText)));
        names << QString::fromUtf8(bytes);
    }
    return names;
}

bool ConfigPanelState::LoadConfig(const LoadArguments &args)
{
    // 101 gives toolHosted 1 and model code 1, while 100 gives 0 and 100.
    model.toolHosted = args.model > 100 ? 1 : 0;
    model.modelCode = args.model > 100 ? args.model - 100 : args.model;
    dvrInfo = copyBlock(args.dvrInfo, args.dvrInfoLength, DvrInfoSize);
    storageInfo = copyBlock(args.storageInfo, args.storageInfoLength, StorageInfoSize);

    // Targets, fallbacks and args.lists go by the same index, so their order must change together.
    const NameLists defaults = DefaultNameLists();
    QStringList *targets[5] = {&lists.ddnsServers, &lists.languages, &lists.timeZones, &lists.ptzProtocols,
                               &lists.controllers};
    const QStringList *fallbacks[5] = {&defaults.ddnsServers, &defaults.languages, &defaults.timeZones,
                                       &defaults.ptzProtocols, &defaults.controllers};
    for (int l = 0; l < 5; ++l)
        *targets[l] = CopyNameList(args.lists[l], args.listLengths[l], *fallbacks[l]);

    model.clockOffset = args.clockOffset;
    return m_copy.LoadConfigFile(model, args.iniPath);
}

} // namespace corvo
