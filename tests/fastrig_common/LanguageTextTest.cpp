/*
 * Writes language files into a temporary folder and reads texts back by id and language, then
 * checks the built English table and the settings file. Texts lie in blocks of sixteen, so an id
 * splits into a block (id / 16) and an entry (id % 16). The folder set through LanguageText holds
 * for later lookups, so each test that looks texts up sets its own first.
 */
#include "fastrig_common/LanguageFile.h"
#include "fastrig_common/LanguageTable.h"
#include "fastrig_common/LanguageText.h"
#include "fastrig_common/ProgramSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A failed ASSERT leaves only this helper; the calling test goes on and fails at its lookups. The
// file is flushed and closed when f goes out of scope.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

TEST(LanguageText, LooksUpByBlockAndEntry)
{
    QTemporaryDir dir;
    QMap<int, QString> texts;
    // 15 and 16 sit on either side of a block boundary. 17 is left out, so 18 is found only if the
    // empty entry between them is counted. 33 is entry 1 of the third block.
    texts.insert(15, QStringLiteral("last of block 1"));
    texts.insert(16, QStringLiteral("first of block 2"));
    texts.insert(18, QStringLiteral("after an empty entry"));
    texts.insert(33, QStringLiteral("\u65e5\u672c"));
    writeFile(dir.path() + "/ZetLanEnglish.lng", LanguageFile::Write(texts, 1033));
    // A table whose blocks carry another language id serves no text.
    writeFile(dir.path() + "/ZetLanKorean.lng", LanguageFile::Write(texts, 1033));
    LanguageText::SetFolder(dir.path());

    EXPECT_EQ(LoadLanguageString(15, 1033), QStringLiteral("last of block 1"));
    EXPECT_EQ(LoadLanguageString(16, 1033), QStringLiteral("first of block 2"));
    EXPECT_EQ(LoadLanguageString(17, 1033), QString());
    EXPECT_EQ(LoadLanguageString(18, 1033), QStringLiteral("after an empty entry"));
    EXPECT_EQ(LoadLanguageString(33, 1033), QStringLiteral("\u65e5\u672c"));
    EXPECT_EQ(LoadLanguageString(40, 1033), QString()); // beyond the end of a short block
    // The Korean file exists, but its blocks are marked 1033 and so don't match.
    EXPECT_EQ(LoadLanguageString(15, 1042), QString());
    EXPECT_EQ(LoadLanguageString(15, 9999), QString()); // no row
    EXPECT_EQ(LoadLanguageString(15, 1041), QString()); // no file
}

TEST(LanguageText, TruncatedBlocksKeepWhatCameBefore)
{
    QMap<int, QString> texts;
    texts.insert(1, QStringLiteral("one"));
    texts.insert(20, QStringLiteral("twenty"));
    QByteArray data = LanguageFile::Write(texts, 1033);
    // The cut falls in the block of id 20, the second one; the block of id 1 stays whole.
    data.chop(3);
    const auto read = LanguageFile::Read(data, 1033);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(1), QStringLiteral("one"));
    EXPECT_FALSE(read->contains(20));
    // An entry whose length runs past its block is empty.
    EXPECT_EQ(LanguageFile::EntryOf(QByteArray("\x05\x00\x41\x00", 4), 0), QString());
    // One byte is too short to hold even a block's header, so there is no table at all, not an
    // empty one.
    EXPECT_FALSE(LanguageFile::Read(QByteArray("\x01", 1), 1033));
}

TEST(LanguageText, TheBuiltEnglishTableHasTheLinkTexts)
{
    // The variable must name the build folder; unset, the path becomes "/lang".
    LanguageText::SetFolder(qEnvironmentVariable("TESSAR_BINARY_DIR") + "/lang");
    for (int id : {245, 246, 259, 260, 264, 269, 274, 275, 276, 277, 278, 279, 281, 282, 283, 284, 285, 289, 307})
        EXPECT_FALSE(LoadLanguageString(id, 1033).isEmpty()) << id;
    EXPECT_EQ(LanguageTable::ByLetter('B')->name, QStringLiteral("CHINESE_CN"));
    EXPECT_EQ(LanguageTable::ByLetter('Z'), nullptr);
}

TEST(ProgramSettings, KeysAndDefaults)
{
    QTemporaryDir dir;
    ProgramSettings s(QStringLiteral("Fastrig_H264"), dir.path() + "/p.ini");
    // The settings file doesn't exist yet, so this is the default.
    EXPECT_TRUE(s.SerialLinkChosen());
    // Ports count from 1 and the default devices from 0, so port 3 is ttyS2.
    EXPECT_EQ(s.CommDevice(3), QStringLiteral("/dev/ttyS2"));
    s.StoreLinkChoice(false);
    EXPECT_FALSE(s.SerialLinkChosen());
    EXPECT_EQ(s.Value("Communication", "Value"), QStringLiteral("0"));
    s.SetValue("Properties", "CommDevice1", "/dev/pts/9");
    // A second object on the same file must see the device, so SetValue can't keep it to its own
    // object.
    EXPECT_EQ(ProgramSettings(QStringLiteral("Fastrig_H264"), dir.path() + "/p.ini").CommDevice(1),
              QStringLiteral("/dev/pts/9"));
}

} // namespace
