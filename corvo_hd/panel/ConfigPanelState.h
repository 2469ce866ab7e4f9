#pragma once

#include "corvo_hd/CorvoHdExports.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/panel/ConfigWorkingCopy.h"

#include <QByteArray>
#include <QStringList>

namespace corvo {

// What the panel holds besides its window: the work folder and working copy, the model, the host's device
// and storage blocks and the five name lists.
class ConfigPanelState
{
public:
    static constexpr int DvrInfoSize = 100;
    static constexpr int StorageInfoSize = 208;
    static constexpr int MaxNames = 99;

    explicit ConfigPanelState(const QString &workFolder);

    QString workFolder() const { return m_workFolder; }
    ConfigWorkingCopy &workingCopy() { return m_copy; }
    const ConfigWorkingCopy &workingCopy() const { return m_copy; }

    struct NameLists
    {
        QStringList ddnsServers, languages, timeZones, ptzProtocols, controllers;
    };
    struct LoadArguments
    {
        QString iniPath;
        const void *dvrInfo = nullptr;
        int dvrInfoLength = 0;
        const void *storageInfo = nullptr;
        int storageInfoLength = 0;
        const ConfigNameList *lists[5] = {};
        int listLengths[5] = {};
        qint64 clockOffset = 0;
        int model = 0;
    };

    static NameLists DefaultNameLists();

    // Takes everything the host hands over; false when the working copy could not be made.
    bool LoadConfig(const LoadArguments &args);

    // A name list from the host: counts bounded to 0..99, names to 259 bytes; null or empty → the default.
    static QStringList CopyNameList(const ConfigNameList *list, int length, const QStringList &defaults);

    ConfigModel model;
    QByteArray dvrInfo = QByteArray(DvrInfoSize, '\0');
    QByteArray storageInfo = QByteArray(StorageInfoSize, '\0');
    NameLists lists;

private:
    QString m_workFolder;
    ConfigWorkingCopy m_copy;
};

} // namespace corvo
