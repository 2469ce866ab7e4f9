/*
 * Checks that the folder named by TESSAR_DOCUMENTS_DIR is created when asked for, closed to group
 * and others, and returned with a trailing slash, and that a folder that cannot be made gives an
 * empty path.
 */
#include "platform/DocumentsFolder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DocumentsFolder, OverrideIsCreatedPrivateAndEndsInSlash)
{
    QTemporaryDir tmp;
    const QString want = tmp.path() + QStringLiteral("/docs/Tessar");
    qputenv("TESSAR_DOCUMENTS_DIR", want.toLocal8Bit());
    const QString got = platform::DocumentsFolder::path();
    qunsetenv("TESSAR_DOCUMENTS_DIR");

    EXPECT_EQ(got, want + QLatin1Char('/'));
    const QFileInfo fi(want);
    ASSERT_TRUE(fi.isDir());
    EXPECT_EQ(fi.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST(DocumentsFolder, UncreatableFolderGivesEmptyPath)
{
    // Nobody can make a directory under /proc, not even root, so the creation fails whoever runs
    // the test.
    qputenv("TESSAR_DOCUMENTS_DIR", "/proc/nonexistent/Tessar");
    EXPECT_TRUE(platform::DocumentsFolder::path().isEmpty());
    qunsetenv("TESSAR_DOCUMENTS_DIR");
}
