#pragma once

#include "client/settings/DeviceGroupLists.h"
#include "client/settings/ListFilePrompts.h"
#include "client/settings/ListFileStore.h"
#include "client/settings/VMTabInfo.h"

#include <QList>

#include <functional>
#include <optional>

namespace settings {

// The name of a device of the device list, or nothing when the id names no device. Tile mappings and
// E-map items are kept only for devices of the list.
using DeviceNameLookup = std::function<std::optional<QByteArray>(quint16 deviceId)>;

// TabInformation.xml: the view tabs with their tile mappings and E-maps.
class TabListFile
{
public:
    static inline const QString kFileName = QStringLiteral("TabInformation.xml");
    static constexpr int kVersion = 2;

    struct Options
    {
        ListFileStore store;
        QString programFolder; // E-map icons outside it fall back to the default icons inside it
    };

    enum class LoadResult { Loaded, Declined, Unsupported };

    explicit TabListFile(Options options);

    // Fills the list and adds the "Live" and "Backup" tabs when they are missing. Backup tabs take
    // saveAviPath as their folder.
    LoadResult load(QList<VMTabInfo> &tabs, const DeviceNameLookup &devices, const QString &saveAviPath,
                    const ListFilePrompts &prompts);
    bool save(const QList<VMTabInfo> &tabs, const ListFilePrompts &prompts);
    QString errorString() const { return m_error; }

    static QByteArray render(const QList<VMTabInfo> &tabs, int revision);

    // The lookup over the main window's device list: every entry counts, free ones included (their name is
    // empty), as the device lookup by id does. The lists must outlive the returned function.
    static DeviceNameLookup lookupIn(const DeviceGroupLists &lists);

    static QString conversionQuestion();
    static QString unsupportedMessage();

private:
    Options m_options;
    QString m_error;
    bool m_leaveFileAlone = false; // the file could neither be read nor copied: save() refuses
};

} // namespace settings
