#pragma once

#include <QString>
#include <QStringList>

// File names of the blocks and index files of one backup.
namespace record::BackupBlockNames {

inline constexpr int MaxBlock = 9999; // four decimal digits in the name

// "<base>.vqb" for block 0, "<base>-NNNN.vqb" for every other block.
QString blockFile(const QString &baseName, int block);
// "<base>.idx" for block 0, "<base>-NNNN.idx" for every other block.
QString indexFile(const QString &baseName, int block);
// Index names of earlier writers that a new block replaces.
QStringList staleIndexFiles(const QString &baseName, int block);
// Block number of a file of this backup, -1 when the name belongs to another backup.
int blockNumber(const QString &baseName, const QString &fileName);
// The name a block left unfinished by an earlier run is set aside under: "<block name>(Unfinished_<stamp>).vqb".
// It belongs to no backup's numbering.
QString unfinishedFile(const QString &blockFileName, const QString &stamp);
// The folder below a drive root.
QString folderPath(const QString &root, const QString &folder);

} // namespace record::BackupBlockNames
