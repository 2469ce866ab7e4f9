#pragma once

#include <QString>

class CZipExtractor;

// The files of a firmware upgrade in the work folder: the package unpacked into "TempUpgrade", the
// repacked package made there from it, and the clean-up of those folders.
class FirmwarePackage
{
public:
    // Packages larger than this are refused before anything is read.
    static constexpr qint64 MaxPackageBytes = 512LL * 1024 * 1024;

    // Empties "TempUpgrade_s" and "TempUpgrade" and unpacks the package into the latter, folders dropped;
    // a package that cannot be unpacked whole (damaged, hostile, beyond the extractor's total limit)
    // leaves "TempUpgrade" empty.
    static bool PrepareUpgradeFolders(const QString &workFolder, const QString &packagePath, CZipExtractor &extractor);
    // data100/101/103.bin take the places of data0/1/3.bin; every regular file of "TempUpgrade" goes into
    // "TempUpgrade/dvr_upgrade_auto.zip". Its path, or empty text when the package could not be made.
    static QString RepackUpgradePackage(const QString &workFolder);
    // Removes the folder and what it holds; links are removed, never followed.
    static void DeleteFolderTree(const QString &folder);
    // done * 100 / total in 64 bits, at most 100; a total of 0 gives 0.
    static int Percent(quint64 done, quint64 total);
};
