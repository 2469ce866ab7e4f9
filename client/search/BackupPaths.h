#pragma once

#include "client/media/record/BackupTarget.h"
#include "client/net/TimeStruct.h"

#include <QString>

// Where a remote backup goes. The backup folder (ending in "/") is the root of drive entry 2 of the block
// writer's target; below it each recorder gets a folder named after it, holding "yyyyMMdd_hhmm" files.
namespace BackupPaths {

constexpr int kDrive = 2;
constexpr int kMaxFolderUnits = 259; // without the terminating zero of the stored field
constexpr int kMaxBaseUnits = 127;

// A recorder's name as one folder name: no separators, dots, reserved or control characters, trimmed.
QString DeviceFolder(const QString &deviceName);
// The folder with "\" turned into "/" and a "/" at its end.
QString NormalFolder(const QString &folder);
// "yyyyMMdd_hhmm" of the range start.
QString Stamp(const TIMESTRUCT &start);
// backup folder + device folder + "/" + stamp + ".avi" or ".vqb".
QString TargetPath(const QString &backupFolder, const QString &deviceName, const TIMESTRUCT &start, bool avi);

// A path picked in the save chooser: the new backup folder (the picked folder without the recorder's own
// sub-folder) and the file's base name.
struct Choice
{
    QString backupFolder;
    QString baseName;
};
Choice FromChosenPath(const QString &chosen, const QString &deviceName);

// The parts Start needs of a target path below the backup folder; ok false (with a reason) when the path is
// not below it or a name is too long for the block writer's target.
struct Split
{
    bool ok = false;
    QString error;
    QString folder;       // below the backup folder, without "/" at either end
    QString baseName;     // without extension and blanks
    QString absoluteFolder;
};
Split SplitTarget(const QString &backupFolder, const QString &targetPath);

// The block writer's target for a split path: mode 2 (one named backup), drive entry 2 rooted at the folder.
BACKUP_TARGET MakeTarget(const QString &backupFolder, const Split &split, int channelCount, const QByteArray &sourceId);

} // namespace BackupPaths
