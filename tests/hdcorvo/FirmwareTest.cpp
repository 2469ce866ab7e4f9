/*
 * Tests the unpacking of firmware archives and the building of the upgrade package from them.
 * Archives are made with the zip tool or a Python helper, unpacked by CZipExtractor into temporary
 * folders, and then judged by what lies on the disk. The firmware tests follow the real order:
 * PrepareUpgradeFolders() empties the work folders and unpacks, then RepackUpgradePackage() swaps
 * the images and packs again. Hostile input gets much of the room: paths that lead out of the
 * folder, stored links, oversized archives and planted FIFOs.
 */
#include "ZipFixture.h"

#include "hdcorvo/app/CZipExtractor.h"
#include "hdcorvo/app/FirmwarePackage.h"
#include "tests/tools/FifoRelease.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

TEST(HdCorvoZip, ExtractsFlatKeepingFolderEntriesAndTimes)
{
    QTemporaryDir dir;
    const QString src = dir.path() + "/src";
    writeFile(src + "/top.bin", "top");
    writeFile(src + "/sub/inner.bin", "inner");
    writeFile(src + "/sub/deeper/same.bin", "first");
    writeFile(src + "/zlast/same.bin", "second"); // a later entry of the same name wins
    QDir().mkpath(src + "/emptyfolder");
    // Zip's basic time field counts in steps of two seconds, so the even 08 comes back exactly.
    // The -X below leaves out the extra fields, so the time has to be read from the basic one.
    ASSERT_EQ(runIn(src, "touch", {"-d", "2024-03-05 06:07:08", "top.bin"}), 0);
    // The order of the names matters: sub is packed before zlast, so zlast's same.bin is the later
    // entry and must win in the flat folder.
    ASSERT_EQ(runIn(src, "zip", {"-qr", "-X", "../pkg.zip", "top.bin", "sub", "zlast", "emptyfolder"}), 0);

    CZipExtractor zip;
    ASSERT_TRUE(zip.Open(dir.path() + "/pkg.zip"));
    const QString out = dir.path() + "/out";
    ASSERT_TRUE(zip.ExtractAll(out, true)) << zip.errorString().toStdString();
    QStringList files = QDir(out).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList {"inner.bin", "same.bin", "top.bin"}));
    QFile same(out + "/same.bin");
    ASSERT_TRUE(same.open(QIODevice::ReadOnly));
    EXPECT_EQ(same.readAll(), "second");
    EXPECT_TRUE(QFileInfo(out + "/emptyfolder").isDir());
    EXPECT_TRUE(QFileInfo(out + "/sub/deeper").isDir()) << "folder entries still make their folders";
    EXPECT_EQ(QFileInfo(out + "/top.bin").lastModified(), QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8)));

    ASSERT_TRUE(pythonZip(dir.path() + "/empty.zip", {}));
    // An archive without entries may fail at either step; what counts is that the two together do
    // not succeed.
    EXPECT_FALSE(zip.Open(dir.path() + "/empty.zip") && zip.ExtractAll(dir.path() + "/out2", true));
    EXPECT_FALSE(zip.Open(dir.path() + "/missing.zip"));
}

TEST(HdCorvoZip, EntriesThatLeaveTheFolderAreRefused)
{
    QTemporaryDir dir;
    // Nested deep enough that an escape would still land inside the temporary folder, where the
    // checks below look: "../x" would become a/b/x, and "..\..\y" would become a/y.
    const QString out = dir.path() + "/a/b/out";
    for (const QString &bad : {QString("../x"), QString("/abs"), QString("C:\\x"), QString("a/../../b"),
                               QString("..\\..\\y")}) {
        const QString archive = dir.path() + "/bad.zip";
        // The harmless entry comes first, so the call must fail even when the bad name is not the
        // first one met.
        ASSERT_TRUE(pythonZip(archive, {"fine.bin", bad}));
        CZipExtractor zip;
        ASSERT_TRUE(zip.Open(archive));
        EXPECT_FALSE(zip.ExtractAll(out, false)) << bad.toStdString();
        EXPECT_FALSE(zip.ExtractAll(out, true)) << bad.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.path() + "/a/b/x"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/a/y"));
    EXPECT_FALSE(QFile::exists("/abs"));

    // A stored link is never made.
    QDir().mkpath(dir.path() + "/links");
    ASSERT_TRUE(QFile::link("/etc/passwd", dir.path() + "/links/pw"));
    // With -y zip stores the link itself and not the file it points to.
    ASSERT_EQ(runIn(dir.path() + "/links", "zip", {"-qy", "../link.zip", "pw"}), 0);
    CZipExtractor zip;
    ASSERT_TRUE(zip.Open(dir.path() + "/link.zip"));
    EXPECT_FALSE(zip.ExtractAll(dir.path() + "/linkout", true));
    EXPECT_FALSE(QFileInfo(dir.path() + "/linkout/pw").exists());
}

// An archive that unpacks to more than the limit fails before it fills the disk: a bomb made by zip
// against the real limit, and a limit that counts all entries together.
TEST(HdCorvoZip, AnArchiveBeyondTheTotalLimitFails)
{
    QTemporaryDir dir;
    ASSERT_EQ(runIn(dir.path(), "sh", {"-c", "head -c 600M /dev/zero | zip -q -1 bomb.zip -"}), 0);
    // The archive is small although its content is 600 MiB, so the limit has to go by the unpacked
    // size.
    ASSERT_LT(QFileInfo(dir.path() + "/bomb.zip").size(), 8 * 1024 * 1024);
    CZipExtractor zip;
    EXPECT_EQ(zip.totalLimit(), 512LL * 1024 * 1024);
    ASSERT_TRUE(zip.Open(dir.path() + "/bomb.zip"));
    EXPECT_FALSE(zip.ExtractAll(dir.path() + "/bombout", true));
    EXPECT_TRUE(QDir(dir.path() + "/bombout").isEmpty()) << "nothing of it was written";

    // Three entries of 400 KiB: each below 1 MiB, together above it.
    const QString src = dir.path() + "/parts";
    for (const char *name : {"part1.bin", "part2.bin", "part3.bin"})
        writeFile(src + '/' + name, QByteArray(400 * 1024, 'x'));
    ASSERT_EQ(runIn(src, "zip", {"-q", "../parts.zip", "part1.bin", "part2.bin", "part3.bin"}), 0);
    // The three parts make 1,228,800 bytes, above the first limit of 1,048,576 and below the
    // second of 2,097,152.
    const struct { qint64 limit; bool extracted; } cases[] = {{1024 * 1024, false}, {2 * 1024 * 1024, true}};
    for (const auto &c : cases) {
        const QString out = dir.path() + QString("/out%1").arg(c.limit);
        CZipExtractor parts;
        parts.setTotalLimit(c.limit);
        ASSERT_TRUE(parts.Open(dir.path() + "/parts.zip"));
        EXPECT_EQ(parts.ExtractAll(out, true), c.extracted) << c.limit;
        qint64 written = 0;
        for (const QFileInfo &f : QDir(out).entryInfoList(QDir::Files))
            written += f.size();
        // A failed run may leave some files behind, but they must not add up to more than the
        // limit. The full sum may appear only when the call succeeded.
        EXPECT_LE(written, c.limit);
        EXPECT_EQ(written == 3 * 400 * 1024, c.extracted);
    }
}

// So does an archive of more entries than the limit, however small they are.
TEST(HdCorvoZip, AnArchiveBeyondTheEntryLimitFails)
{
    QTemporaryDir dir;
    QStringList names;
    for (quint64 i = 0; i < CZipExtractor::EntryLimit; ++i)
        names << QString("f%1").arg(i);
    // Exactly EntryLimit entries still pass; one more fails and must leave no file at all.
    const struct { int extra; bool extracted; } cases[] = {{0, true}, {1, false}};
    for (const auto &c : cases) {
        const QString archive = dir.path() + QString("/n%1.zip").arg(c.extra);
        ASSERT_TRUE(pythonZip(archive, c.extra ? names + QStringList {"one.more"} : names));
        const QString out = dir.path() + QString("/out%1").arg(c.extra);
        CZipExtractor zip;
        ASSERT_TRUE(zip.Open(archive));
        EXPECT_EQ(zip.ExtractAll(out, true), c.extracted) << c.extra;
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), c.extracted ? qsizetype(names.size()) : 0) << c.extra;
    }
}

TEST(HdCorvoFirmware, RepackSwapsTheImagesAndMakesAValidArchive)
{
    QTemporaryDir dir;
    const QString work = dir.path() + '/';
    const QString src = dir.path() + "/src";
    // An image numbered 100 + n replaces image n: data100 goes over data0 and data103 over data3.
    // There is no data101, so data1 must be missing from the result.
    writeFile(src + "/pkg/data0.bin", "old zero");
    writeFile(src + "/pkg/data1.bin", "old one");
    writeFile(src + "/pkg/data3.bin", "old three");
    writeFile(src + "/pkg/data100.bin", QByteArray(300000, 'Z'));
    writeFile(src + "/pkg/data103.bin", "new three");
    ASSERT_EQ(runIn(src, "zip", {"-qr", "../dvr_upgrade_test.zip", "pkg"}), 0);
    // Leftovers of an earlier run; if they stayed, they could end up in the new package.
    writeFile(work + "TempUpgrade/leftover.bin", "from before");
    QDir().mkpath(work + "TempUpgrade_s/junk");

    CZipExtractor zip;
    ASSERT_TRUE(FirmwarePackage::PrepareUpgradeFolders(work, work + "dvr_upgrade_test.zip", zip));
    EXPECT_FALSE(QFile::exists(work + "TempUpgrade/leftover.bin"));
    EXPECT_TRUE(QDir(work + "TempUpgrade_s").isEmpty());
    const QString package = FirmwarePackage::RepackUpgradePackage(work);
    ASSERT_EQ(package, work + "TempUpgrade/dvr_upgrade_auto.zip");
    // A separate program checks the archive, so a mistake shared by the tool's own writer and
    // reader would still show.
    EXPECT_EQ(runIn(work, "unzip", {"-tq", package}), 0);
    QByteArray listing;
    runIn(work, "unzip", {"-Z1", package}, &listing);
    EXPECT_EQ(listing, "data0.bin\ndata100.bin\ndata103.bin\ndata3.bin\n") << "no data1.bin without data101.bin";
    QByteArray zero, hundred;
    // The first 64 characters are the hash. The rest of the line is the file name, which differs.
    runIn(work + "TempUpgrade", "sha256sum", {"data0.bin"}, &zero);
    runIn(work + "TempUpgrade", "sha256sum", {"data100.bin"}, &hundred);
    EXPECT_EQ(zero.left(64), hundred.left(64));

    // A link planted in the folder is removed, not followed.
    writeFile(dir.path() + "/keep/precious.txt", "keep me");
    ASSERT_TRUE(QFile::link(dir.path() + "/keep", work + "TempUpgrade/escape"));
    FirmwarePackage::DeleteFolderTree(work + "TempUpgrade");
    EXPECT_FALSE(QFileInfo::exists(work + "TempUpgrade"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/keep/precious.txt"));
}

// Someone with a hand in the work folder puts a FIFO or a link at the name of an image the repack copies:
// the repack fails at once (the copy waited on the FIFO for ever) and reads nothing through the link.
TEST(HdCorvoFirmware, RepackRefusesImagesThatAreNoFiles)
{
    // Both kinds are planted after unpacking and before the repack, at the name of the image that
    // should replace data0.bin.
    for (const bool fifo : {true, false}) {
        QTemporaryDir dir, outside;
        const QString work = dir.path() + '/';
        writeFile(dir.path() + "/src/data0.bin", "old zero");
        ASSERT_EQ(runIn(dir.path() + "/src", "zip", {"-q", "../dvr_upgrade_test.zip", "data0.bin"}), 0);
        CZipExtractor zip;
        ASSERT_TRUE(FirmwarePackage::PrepareUpgradeFolders(work, work + "dvr_upgrade_test.zip", zip));
        std::unique_ptr<FifoRelease> held;
        if (fifo) {
            held = std::make_unique<FifoRelease>(work + "TempUpgrade/data100.bin");
        } else {
            writeFile(outside.path() + "/theirs.bin", "someone else's");
            ASSERT_TRUE(QFile::link(outside.path() + "/theirs.bin", work + "TempUpgrade/data100.bin"));
        }
        EXPECT_EQ(FirmwarePackage::RepackUpgradePackage(work).toStdString(), "") << (fifo ? "a FIFO" : "a link");
        // A refusal alone is not enough: the repack must also come back without the FIFO having
        // had to be released for it.
        EXPECT_FALSE(held && held->released()) << "the repack waited on the FIFO";
        EXPECT_FALSE(QFile::exists(work + "TempUpgrade/dvr_upgrade_auto.zip"));
    }
}

TEST(HdCorvoFirmware, PercentTable)
{
    // More than the total is held at 100, and a total of 0 gives 0 instead of a division by zero.
    // The last row goes beyond 32 bits: 2^40 of 2^41 must still be 50.
    const struct { quint64 done, total; int percent; } cases[] = {
        {2500000, 5000000, 50}, {5000000, 5000000, 100}, {6000000, 5000000, 100}, {25, 50, 50}, {10, 0, 0},
        {0, 5000000, 0}, {quint64(1) << 40, quint64(1) << 41, 50},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FirmwarePackage::Percent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}
