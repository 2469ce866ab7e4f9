/*
 * Drives the three QFileDialogExt choosers with a scripted answer and checks the folder they
 * remember in the CurrentDirectory element of the settings file. Each test writes a settings file
 * into a temporary folder, calls a chooser, then compares the start text it was handed and the
 * bytes left on disk. The scripted chooser reads answer and appends to starts, so a test sets
 * answer before a call and takes the recorded start afterwards.
 */
#include "tests/client/logs/TestPrinters.h"
#include "client/logs/QFileDialogExt.h"
#include "client/settings/SystemSetupFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here;
// a test that needs the difference asks QFile::exists.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and leaves this helper alone: after a failed open the calling
// test is marked failed but still runs on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The real peer reads the value back, not our parser.
QString xpath(const QString &file, const QString &expr)
{
    QProcess p;
    // Needs xmllint on the search path. If it cannot start, the output is empty and the caller's
    // comparison fails. Trimming removes the line end printed after the value.
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expr, file});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A settings folder of its own and a chooser that answers with a scripted path and records its start text.
class FolderMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Has to come before the first chooser call, so that the settings file is looked for in
        // the temporary folder.
        qputenv("TESSAR_DOCUMENTS_DIR", dir.path().toUtf8());
        folder = QDir(dir.path()).absolutePath() + QLatin1Char('/');
        file = folder + settings::SystemSetupFile::kFileName;
        QFileDialogExt::SetChooser([this](const QFileDialogExt::Request &r) {
            starts << r.start;
            return answer;
        });
    }
    // The chooser is set through a static call and captures this fixture, so it has to be removed
    // before the fixture is destroyed.
    void TearDown() override { QFileDialogExt::SetChooser({}); }

    // A real file as the settings module writes it, with an account whose name is not ASCII.
    QByteArray settingsFile(const QString &current) const
    {
        settings::USERINFO admin;
        admin.ID = 0;
        // The byte E9 alone is not valid UTF-8, so code that decoded and re-encoded the account as
        // UTF-8 would not give the same bytes back.
        admin.setName("Ren\xe9");
        admin.setPassword("0123456789abcdef0123456789abcdef");
        admin.setKey("{00000000-0000-0000-0000-000000000000}");
        admin.Authority = 0xFE0;
        settings::SYSTEMSETUPINFO info;
        info.SaveImagePath = QStringLiteral("/home/op/Bilder/Überwachung");
        // The current folder is the one value that varies, so a second call with another folder
        // gives the exact bytes expected after a choice.
        return settings::SystemSetupFile::render(info, {admin}, current);
    }

    QTemporaryDir dir;
    QString folder;
    QString file;
    QString answer;
    QStringList starts;
};

TEST_F(FolderMemoryTest, ChoicesAreRememberedAndOnlyTheirElementChanges)
{
    writeAll(file, settingsFile(QStringLiteral("/old/place/")));

    answer = QStringLiteral("/a/b/c.txt");
    EXPECT_EQ(QFileDialogExt::getOpenFileName(nullptr, QStringLiteral("Open")), answer);
    // File choosers start without the trailing slash, so the stored "/old/place/" is handed over
    // as "/old/place".
    EXPECT_EQ(starts.takeLast(), QStringLiteral("/old/place"));
    EXPECT_EQ(xpath(file, QStringLiteral("string(/SetupData/CurrentDirectory)")), QStringLiteral("/a/b/"));
    // Every other byte as the settings module wrote it, the accounts included.
    EXPECT_EQ(readAll(file), settingsFile(QStringLiteral("/a/b/")));
    // Qt also reports the rights of the current user, which repeat the owner's, so they are masked
    // out. What remains must be read and write for the owner and nothing for group or others.
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner);

    // The stored text is the answer up to its last slash even when a folder is chosen: "/a/b" is
    // remembered as "/a/", not "/a/b/".
    answer = QStringLiteral("/a/b");
    QFileDialogExt::getExistingDirectory();
    EXPECT_EQ(starts.takeLast(), QStringLiteral("/a/b/"));
    EXPECT_EQ(xpath(file, QStringLiteral("string(/SetupData/CurrentDirectory)")), QStringLiteral("/a/"));

    // The ampersand and angle brackets must be escaped in the file exactly as render does it, and
    // come back unescaped from LoadCurrentDirectory.
    answer = QStringLiteral("/d/Ä & <x>/log.txt");
    QFileDialogExt::getSaveFileName();
    EXPECT_EQ(starts.takeLast(), QStringLiteral("/a"));
    EXPECT_EQ(QFileDialogExt::LoadCurrentDirectory(), QStringLiteral("/d/Ä & <x>/"));
    EXPECT_EQ(readAll(file), settingsFile(QStringLiteral("/d/Ä & <x>/")));

    // Cancel leaves the file alone.
    const QByteArray before = readAll(file);
    answer.clear();
    EXPECT_TRUE(QFileDialogExt::getOpenFileName().isEmpty());
    EXPECT_EQ(readAll(file), before);
}

TEST_F(FolderMemoryTest, StartTextTable)
{
    writeAll(file, settingsFile(QStringLiteral("/data/export/")));
    // An empty answer counts as cancel, so no case changes the remembered folder for the next one.
    answer.clear();
    struct Case
    {
        QFileDialogExt::Kind kind;
        QString given;
        QString start;
    } cases[] = {
        {QFileDialogExt::Kind::OpenFileName, {}, QStringLiteral("/data/export")},
        {QFileDialogExt::Kind::SaveFileName, QStringLiteral("/x/name.txt"), QStringLiteral("/x")},
        {QFileDialogExt::Kind::SaveFileName, QStringLiteral("name.txt"), QStringLiteral("name.txt")},
        {QFileDialogExt::Kind::ExistingDirectory, {}, QStringLiteral("/data/export/")},
        {QFileDialogExt::Kind::ExistingDirectory, QStringLiteral("/given/"), QStringLiteral("/given/")},
    };
    // An empty argument falls back to the remembered folder. A file path is cut to its folder,
    // "/x/name.txt" to "/x", while a bare "name.txt" and a given folder pass unchanged.
    for (const Case &c : cases) {
        switch (c.kind) {
        case QFileDialogExt::Kind::OpenFileName:
            QFileDialogExt::getOpenFileName(nullptr, {}, c.given);
            break;
        case QFileDialogExt::Kind::SaveFileName:
            QFileDialogExt::getSaveFileName(nullptr, {}, c.given);
            break;
        case QFileDialogExt::Kind::ExistingDirectory:
            QFileDialogExt::getExistingDirectory(nullptr, {}, c.given);
            break;
        }
        EXPECT_EQ(starts.takeLast(), c.start) << c.given.toStdString();
    }
}

TEST_F(FolderMemoryTest, FilesThatCannotRememberAreLeftAlone)
{
    answer = QStringLiteral("/a/b/c.txt");
    // No file: nothing is written, and the choosers start in the settings folder.
    QFileDialogExt::getExistingDirectory();
    EXPECT_EQ(starts.takeLast(), folder);
    EXPECT_FALSE(QFile::exists(file));

    // In turn: an empty file, one cut off inside a closing tag, one without the element, one with
    // the element at the wrong depth, and one with bytes that are not UTF-8.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("<SetupData version=\"2\">\n    <CurrentDirectory>/x/</Current"),
        QByteArray("<SetupData version=\"2\">\n    <Language>English</Language>\n</SetupData>\n"),
        QByteArray("<SetupData version=\"2\">\n    <Other><CurrentDirectory>/x/</CurrentDirectory></Other>\n</SetupData>\n"),
        QByteArray("<SetupData version=\"2\"><Language>\xff\xfe</Language><CurrentDirectory/></SetupData>"),
        // Well-formed, but nested far deeper than the settings ever go: a tree of it takes minutes to build.
        "<SetupData version=\"2\"><CurrentDirectory>/x/</CurrentDirectory>" + QByteArray("<a>").repeated(200000)
            + QByteArray("</a>").repeated(200000) + "</SetupData>",
    };
    for (const QByteArray &bytes : cases) {
        writeAll(file, bytes);
        // The answer is still "/a/b/c.txt", so each call has a folder to remember and unchanged
        // bytes show that it was not written.
        QFileDialogExt::getOpenFileName();
        EXPECT_EQ(starts.takeLast(), folder.chopped(1));
        EXPECT_EQ(readAll(file), bytes);
    }
}

TEST_F(FolderMemoryTest, EmptyElementGetsItsText)
{
    // The one-space indent tells an edit in place from a newly rendered file: the self-closing
    // element becomes a pair of tags and the white space around it stays.
    writeAll(file, "<SetupData version=\"2\">\n <Language>English</Language>\n <CurrentDirectory/>\n</SetupData>\n");
    answer = QStringLiteral("/q/r.txt");
    QFileDialogExt::getOpenFileName();
    EXPECT_EQ(readAll(file), QByteArray("<SetupData version=\"2\">\n <Language>English</Language>\n "
                                        "<CurrentDirectory>/q/</CurrentDirectory>\n</SetupData>\n"));
}

} // namespace
