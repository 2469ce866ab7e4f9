#include "platform/DiskSpace.h"

#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

// The figures are the operating system's own: the same as Qt's view of the file system, for a folder and for a
// folder not yet created below it (measured where it will be made).
TEST(DiskSpace, FolderAndFolderToBeMadeReportTheirFileSystem)
{
    QTemporaryDir tmp;
    const platform::DiskSpace &space = platform::DiskSpace::system();
    const QStorageInfo qt(tmp.path());
    ASSERT_TRUE(qt.isValid());
    for (const QString &path : {tmp.path(), tmp.path() + QStringLiteral("/not/yet/made")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(space.totalBytes(path), qt.bytesTotal());
        const qint64 free = space.freeBytes(path);
        EXPECT_GT(free, 0);
        // Others write meanwhile: the free space agrees to within 64 MiB.
        EXPECT_LT(std::abs(free - QStorageInfo(tmp.path()).bytesAvailable()), qint64(64) << 20);
    }
}
