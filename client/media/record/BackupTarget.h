#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// Where and how one backup is written; the backup tab builds it and the block writer copies it.
// Drives are a table of root folders: entry d stands for what used to be drive letter 'A' + d.
struct BACKUP_TARGET
{
    static constexpr int DriveCount = 26;
    enum Mode : quint8 { SpreadOverDrives = 0, ReuseOldestBlocks = 1, SingleBackup = 2 };

    QString folder;       // below the drive root; may be empty
    QString baseName;     // file name without extension
    QByteArray sourceId;  // ASCII, at most 64 bytes, stored in every header
    quint8 mode = SingleBackup;
    quint32 reserved = 0;
    quint32 driveCount = 0;
    quint32 driveMask = 0; // bit d: root d is a target
    quint32 channelCount = 0;
    std::array<quint64, DriveCount> driveQuota{}; // bytes the backup may use per root; 0 = its free space
    std::array<QString, DriveCount> driveRoots;   // root folder of each drive entry
};
