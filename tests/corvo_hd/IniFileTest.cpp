/*
 * Checks the reader and editor for the configuration text, first in memory and then on disk. The
 * in-memory tests hand a text to the parser and compare single values or, after edits, the whole
 * text byte by byte. The disk tests save and load in temporary folders and check the status for
 * missing, oversized and non-regular files. Throughout, a default is returned only when the key is
 * not found, and a refused load leaves nothing to read.
 */
#include "corvo_hd/panel/IniFile.h"
#include "tests/tools/FifoRelease.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using corvo::IniFile;
using Status = platform::RegularFile::Status;

namespace {

// Goes round the file system, so a text test depends on the parser alone.
IniFile parse(const QByteArray &text)
{
    IniFile ini;
    ini.setText(text);
    return ini;
}

} // namespace

TEST(IniFile, ReadTable)
{
    // Each line is one case for the expectations below, including repeated keys, a section that
    // comes twice in different case, and a last line without a carriage return.
    const IniFile ini = parse("; comment=1\r\n"
                              "[General]\r\n"
                              "  Language = 3  \r\n"
                              "quoted=\"  spaced  \"\r\n"
                              "single='x'\r\n"
                              "half=\"open\r\n"
                              "number=12abc\r\n"
                              "negative=-7\r\n"
                              "plus=+5\r\n"
                              "words=abc\r\n"
                              "huge=99999999999\r\n"
                              "hugeNeg=-99999999999\r\n"
                              "empty=\r\n"
                              "dup=first\r\n"
                              "dup=second\r\n"
                              ";hidden=1\r\n"
                              "[general]\r\n"
                              "later=1\r\n"
                              "dup=third\r\n"
                              "[Other]\r\n"
                              "name=value=with=equals\n");
    // Section and key are matched without regard to case, and blanks around key and value are
    // dropped.
    EXPECT_EQ(ini.readInt("GENERAL", "language", -1), 3);
    // Quotes are removed as a pair and protect the blanks inside them; a single opening quote
    // stays part of the text.
    EXPECT_EQ(ini.readText("general", "QUOTED"), QStringLiteral("  spaced  "));
    EXPECT_EQ(ini.readText("GENERAL", "single"), QStringLiteral("x"));
    EXPECT_EQ(ini.readText("GENERAL", "half"), QStringLiteral("\"open"));
    // The number ends at the first other character: 12abc is 12.
    EXPECT_EQ(ini.readInt("GENERAL", "number", -1), 12);
    EXPECT_EQ(ini.readInt("GENERAL", "negative", 0), -7);
    EXPECT_EQ(ini.readInt("GENERAL", "plus", 0), 5);
    // The key exists, so text without a number is 0 and not the default of -1.
    EXPECT_EQ(ini.readInt("GENERAL", "words", -1), 0);
    // Values too large for an int stop at its limits and do not wrap round.
    EXPECT_EQ(ini.readInt("GENERAL", "huge", 0), INT_MAX);
    EXPECT_EQ(ini.readInt("GENERAL", "hugeNeg", 0), INT_MIN);
    // An empty value counts as present: it gives 0 or an empty text, never the default.
    EXPECT_EQ(ini.readInt("GENERAL", "empty", -1), 0);
    EXPECT_EQ(ini.readText("GENERAL", "empty", QStringLiteral("d")), QString());
    // The first of several equal keys wins, within the section as well as over the later
    // [general].
    EXPECT_EQ(ini.readText("GENERAL", "dup"), QStringLiteral("first"));
    EXPECT_EQ(ini.readInt("GENERAL", "hidden", -1), -1);
    EXPECT_EQ(ini.readInt("GENERAL", "later", -1), -1) << "only the first section of a name counts";
    EXPECT_EQ(ini.readInt("GENERAL", "missing", 42), 42);
    EXPECT_EQ(ini.readText("NOSECTION", "x", QStringLiteral("NONE")), QStringLiteral("NONE"));
    // Only the first equals sign separates key and value; the rest belong to the value.
    EXPECT_EQ(ini.readText("Other", "name"), QStringLiteral("value=with=equals"));
    EXPECT_FALSE(ini.contains("Other", "value"));
}

TEST(IniFile, TextIsCutAt259BytesBetweenCharacters)
{
    const QByteArray ascii(300, 'a');
    // 300 bytes go in and 259 come out.
    EXPECT_EQ(parse("[S]\nk=" + ascii + "\n").readText("S", "k").size(), 259);
    // 258 ASCII bytes and a two-byte character: the character does not fit and goes whole.
    const QByteArray mixed = QByteArray(258, 'b') + "\xC3\xA9" + "tail";
    // 258 + 2 = 260 is over the limit, so the text ends at 258. The free byte must not be filled
    // from "tail" either.
    EXPECT_EQ(parse("[S]\nk=" + mixed + "\n").readText("S", "k"), QString(QByteArray(258, 'b')));
}

TEST(IniFile, EditsKeepEveryOtherByte)
{
    // Mixes both line endings and leaves the last line open, so any tidying of untouched lines
    // would show.
    IniFile ini = parse("; head\r\n"
                        "[A]\r\n"
                        "Key = old ; note\r\n"
                        "other=1\r\n"
                        "\r\n"
                        "[B]\n"
                        "x=1");
    ini.writeInt("a", "KEY", 5);          // in place, the key keeps its spelling
    ini.writeText("A", "added", "v");     // end of its section, before the blank line
    ini.writeInt("B", "y", -3);           // after an unterminated last line
    ini.writeText("C", "n", "line\nbreak"); // new section at the end; no line break gets in
    // Everything behind the equals sign is the value, so "; note" goes with the old text, while
    // the blank before the sign stays. The open last line x=1 is ended first, otherwise y would be
    // joined to it.
    EXPECT_EQ(ini.text(), QByteArray("; head\r\n"
                                     "[A]\r\n"
                                     "Key =5\r\n"
                                     "other=1\r\n"
                                     "added=v\r\n"
                                     "\r\n"
                                     "[B]\n"
                                     "x=1\r\n"
                                     "y=-3\r\n"
                                     "[C]\r\n"
                                     "n=line break\r\n"));
}

TEST(IniFile, SaveIsPrivateAndAllOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    IniFile ini = parse("[S]\nk=1\n");
    ASSERT_TRUE(ini.save(path));
    // Qt also reports the rights of the current user, so those two bits are masked out. What
    // remains must be the owner's read and write, with nothing for group or others.
    EXPECT_EQ(QFile(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);

    IniFile back;
    ASSERT_EQ(back.load(path), Status::Ok);
    EXPECT_EQ(back.text(), QByteArray("[S]\nk=1\n"));
    // The object still holds k=1 from the load before. A failed load has to drop it, which is why
    // the next read returns the default 9.
    EXPECT_EQ(back.load(dir.filePath(QStringLiteral("missing.ini"))), Status::Missing);
    EXPECT_EQ(back.readInt("S", "k", 9), 9);

    // Saving does not create missing folders, and a failed copy must not leave an empty target
    // behind.
    EXPECT_FALSE(ini.save(dir.filePath(QStringLiteral("no/such/folder/x.ini"))));
    EXPECT_FALSE(corvo::CopyIniFile(dir.filePath(QStringLiteral("missing.ini")), dir.filePath(QStringLiteral("y.ini"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("y.ini"))));
}

// The work folder may be open to others: only a regular file at the name is read. Anything else there is
// refused at once (a FIFO is not waited on) and reads as empty, and a copy from it makes no file.
TEST(IniFile, OnlyARegularFileAtTheNameIsRead)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.ini"));
    ASSERT_TRUE(parse("[S]\nk=1\n").save(real));
    // Nothing ever writes to this FIFO, so a plain open for reading would wait; released() at the
    // end tells whether one did.
    FifoRelease fifo(dir.filePath(QStringLiteral("fifo.ini")));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(QFile::link(real, dir.filePath(QStringLiteral("link.ini"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("fifo.ini")), dir.filePath(QStringLiteral("fifolink.ini"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    // The filling alone has the permitted size, so the lines after it push the file over. They
    // hold a valid k=1, which would be read if the limit were not applied.
    const QByteArray big = QByteArray(IniFile::MaxFileBytes, ';') + "\n[S]\nk=1\n";
    ASSERT_TRUE(parse(big).save(dir.filePath(QStringLiteral("big.ini"))));

    // Links are followed only for a file a program ships beside itself; a FIFO is refused through them too.
    using Links = platform::RegularFile::Links;
    // The two links appear under both modes: following turns the link to the real file into Ok,
    // while the link to the FIFO stays refused.
    const struct { const char *name; Links links; Status status; } cases[] = {
        {"real.ini", Links::Refused, Status::Ok},
        {"link.ini", Links::Refused, Status::NotRegular},
        {"fifo.ini", Links::Refused, Status::NotRegular},
        {"fifolink.ini", Links::Refused, Status::NotRegular},
        {"folder.ini", Links::Refused, Status::NotRegular},
        {"big.ini", Links::Refused, Status::TooLarge},
        {"link.ini", Links::Followed, Status::Ok},
        {"fifolink.ini", Links::Followed, Status::NotRegular},
    };
    // Load, read and copy have to agree for every case: Ok gives 1 and a copy, any other status
    // the default 9 and no copy.
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        IniFile ini;
        EXPECT_EQ(ini.load(path, c.links), c.status) << c.name;
        EXPECT_EQ(ini.readInt("S", "k", 9), c.status == Status::Ok ? 1 : 9) << c.name;
        const QString copy = dir.filePath(QStringLiteral("copy.ini"));
        EXPECT_EQ(corvo::CopyIniFile(path, copy, c.links), c.status == Status::Ok) << c.name;
        EXPECT_EQ(QFile::exists(copy), c.status == Status::Ok) << c.name;
        // Otherwise a copy made by one case would still be there when the next one expects none.
        QFile::remove(copy);
    }
    EXPECT_FALSE(fifo.released()) << "a read waited on the FIFO";
}
