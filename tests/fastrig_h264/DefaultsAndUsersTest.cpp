/*
 * Pins the defaults of the H264 settings byte by byte, then the rules of the user table in the
 * system section. The first test fixes what the defaults write and the second what they leave
 * alone. The user tests start from those defaults and rely on ADMIN and USER_1 to USER_5 filling
 * slots 0 to 5. Model 12 stands for 4 channels and 15 for 16; slots and channels count from 0, and
 * multi-byte numbers are stored high byte first.
 */
#include "H264Fixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a full-size record that is zero behind the name, so password, channel mask and rights are
// all empty. The name overwrites as many bytes as it has, which keeps the size at UserSize.
QByteArray userRecord(const QByteArray &name)
{
    QByteArray r(SystemSection::UserSize, '\0');
    r.replace(0, name.size(), name);
    return r;
}

TEST(H264Defaults, SectionBytes)
{
    const H264Settings four = defaultSettings(12);
    // Network: 00 00 00, five JPEG entries of the default index, twelve zeros, the ports and addresses.
    EXPECT_EQ(four.network.Bytes(0, 48).toHex(),
              QByteArray("000000" "0a0a0a0a0a" "000000000000000000000000" "00001bbc00001bbc" "00000000"
                         "00000050" "c0a801c8" "ffffff00" "c0a80101"));
    EXPECT_EQ(four.network.Bytes(NetworkSection::PppoeId, 32), QByteArray("dvr") + QByteArray(29, '\0'));
    EXPECT_EQ(four.network.BandwidthAt(), 195);
    // System: name, administrator slot, user slot.
    EXPECT_EQ(four.system.Bytes(0, 13), QByteArray("4CH DVR") + QByteArray(6, '\0'));
    EXPECT_EQ(four.system.U8(SystemSection::UserCount), 6);
    // The 30 bytes are 10 of name, 9 of password, 1 zero, 4 of channel mask and 6 of rights. The
    // mask 0x0F has one bit for each of the 4 channels.
    EXPECT_EQ(four.system.Bytes(SystemSection::UserAt(0), 30).toHex(),
              QByteArray("41444d494e0000000000" "343832393537000000" "00" "0000000f" "010101010100"));
    // Starts behind the 10 name bytes: a default user has an empty password and one right fewer
    // than the administrator.
    EXPECT_EQ(four.system.Bytes(SystemSection::UserAt(1) + 10, 20).toHex(),
              QByteArray("000000000000000000" "00" "0000000f" "010101010000"));
    EXPECT_EQ(four.system.U8(SystemSection::Language1), 'E');
    // Event: zones all FF, SMTP port, FTP id.
    EXPECT_EQ(four.event.Bytes(four.event.ZoneAt(0), 200), QByteArray(200, '\xff'));
    EXPECT_EQ(four.event.MotionTraceAt(), 204);
    EXPECT_EQ(four.event.U32(four.event.SmtpPortAt()), 25u);
    EXPECT_EQ(four.event.Bytes(four.event.FtpAt(), 32), QByteArray("anonymous") + QByteArray(23, '\0'));
    EXPECT_EQ(four.event.U8(four.event.ChannelLinkAt(3)), 3);
    EXPECT_EQ(four.playback.U8(PlaybackSection::Channel), 4);

    const H264Settings sixteen = defaultSettings(15);
    const int ptz = sixteen.camera.PtzAt(15);
    // Index 15 is the sixteenth channel, and its title and PTZ id count from 1, hence "CH-16" and
    // 16.
    EXPECT_EQ(sixteen.camera.Bytes(sixteen.camera.TitleAt(15), 13), QByteArray("CH-16") + QByteArray(8, '\0'));
    EXPECT_EQ(sixteen.camera.U8(ptz + CameraSection::PtzId), 16);
    EXPECT_EQ(sixteen.camera.U8(ptz + CameraSection::BaudRate), 2);
    EXPECT_EQ(sixteen.camera.Bytes(sixteen.camera.PictureAt(15), 6).toHex(), QByteArray("080808010109"));
    // Entry 16 lies one past the last channel: it is the ALL entry, which gets defaults too.
    EXPECT_EQ(sixteen.record.Bytes(sixteen.record.ChannelAt(16) + RecordSection::Fps, 3).toHex(), QByteArray("090a06"));
    // Slot 19 is the last of the table, so the mask is written beyond the six users in use as
    // well.
    EXPECT_EQ(sixteen.system.U32(SystemSection::UserAt(19) + SystemSection::ChannelMask), 0xFFFFu);
    EXPECT_EQ(sixteen.system.Text(0, 13), QStringLiteral("16CH DVR"));
}

TEST(H264Defaults, KeepWhatTheyDoNotName)
{
    H264Settings s(12);
    // With 4 channels the defaults clear the low 4 bits only, so 0xF0FF becomes 0xF0F0.
    s.event.SetWord(s.event.EventPopupAt(), 0xF0FF);
    // 168 bytes are 7 days of 24 hours; the check below reads the last one, 6 * 24 + 23 = 167.
    s.record.Fill(s.record.ScheduleAt(4, 0, 0), 168, 5);
    s.record.SetU8(s.record.ChannelAt(1) + RecordSection::FpsEvent, 7);
    s.event.SetU8(s.event.Reserved8At(), 0x42);
    // The new settings hold no users yet, so EXTRA0 to EXTRA13 land in slots 0 to 13, and slot 10
    // lies beyond the six that the defaults count.
    for (int i = 0; i < 14; ++i) {
        int slot;
        s.system.AddUser(userRecord("EXTRA" + QByteArray::number(i)), &slot);
    }
    s.system.SetText(SystemSection::UserAt(10) + SystemSection::UserPassword, 9, QStringLiteral("secret"));
    s.SetAllDefaults(testDefaults(12));
    EXPECT_EQ(s.event.Word(s.event.EventPopupAt()), 0xF0F0); // bits above the last channel kept
    EXPECT_EQ(s.record.U8(s.record.ScheduleAt(4, 6, 23)), 5); // ALL entry's schedule kept
    EXPECT_EQ(s.record.U8(s.record.ChannelAt(1) + RecordSection::FpsEvent), 7);
    EXPECT_EQ(s.event.U8(s.event.Reserved8At()), 0x42);
    EXPECT_EQ(s.system.U8(SystemSection::UserCount), 6);
    // A slot past the count keeps its name but loses its password.
    EXPECT_EQ(s.system.UserNameOf(10), QStringLiteral("EXTRA10"));
    EXPECT_TRUE(s.system.Text(SystemSection::UserAt(10) + SystemSection::UserPassword, 9).isEmpty());
    EXPECT_EQ(s.system.U8(SystemSection::UserAt(10) + SystemSection::RecordSetup), 0);
}

TEST(SystemUsers, AddAndDelete)
{
    H264Settings s = defaultSettings(12);
    int index = -1;
    EXPECT_EQ(s.system.AddUser(userRecord("admin"), &index), 0);
    // Names are compared with case: "admin" is new beside ADMIN and takes slot 6, the first free
    // one. The second try is a duplicate, -1.
    EXPECT_EQ(index, 6);
    EXPECT_EQ(s.system.AddUser(userRecord("admin"), &index), -1);
    EXPECT_EQ(s.system.AddUser(userRecord("SYSTEMX"), &index), -5);
    EXPECT_EQ(s.system.AddUser(userRecord("UNKNOWN"), &index), -5);
    EXPECT_EQ(s.system.AddUser(userRecord("system"), &index), 0);
    // An empty name counts as a name like any other: accepted once, then a duplicate.
    EXPECT_EQ(s.system.AddUser(userRecord(""), &index), 0);
    EXPECT_EQ(s.system.AddUser(userRecord(""), &index), -1);
    // Each name carries the current count, U9 up to U19, so none is a duplicate and the loop
    // reaches 20.
    while (s.system.U8(SystemSection::UserCount) < 20)
        s.system.AddUser(userRecord("U" + QByteArray::number(s.system.U8(SystemSection::UserCount))), &index);
    // The table is full now, which shows the order of the checks: a reserved name gives -5 before
    // the full table is looked at, and a full table gives -2 before the duplicate "admin" would
    // give -1.
    EXPECT_EQ(s.system.AddUser(userRecord("SYSTEM"), &index), -5);
    EXPECT_EQ(s.system.AddUser(userRecord("admin"), &index), -2);

    H264Settings t = defaultSettings(12);
    t.system.AddUser(userRecord("OP"), &index);
    // USER_1 is a default account and is refused with -4, while a name that is not in the table
    // gives -3.
    EXPECT_EQ(t.system.DeleteUser(QStringLiteral("USER_1"), &index), -4);
    EXPECT_EQ(t.system.DeleteUser(QStringLiteral("NOBODY"), &index), -3);
    EXPECT_EQ(t.system.DeleteUser(QStringLiteral("OP"), &index), 0);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(t.system.U8(SystemSection::UserCount), 6);
    EXPECT_EQ(t.system.Bytes(SystemSection::UserAt(6), 38), QByteArray(38, '\0'));
    // A count above 20 from outside never indexes past the table.
    t.system.SetU8(SystemSection::UserCount, 250);
    EXPECT_EQ(t.system.DeleteUser(QStringLiteral("USER_9"), &index), -3);
    EXPECT_EQ(t.system.UsersInUse(), 20);
}

// Lists accounts that have the network right and a password that is empty or the given default.
// ADMIN holds the default and USER_1 an empty one; the first leaves the list with a password of
// its own, the second by losing the right.
TEST(SystemUsers, WeakNetworkAccounts)
{
    H264Settings s = defaultSettings(12);
    EXPECT_EQ(s.system.WeakNetworkAccounts(QStringLiteral("482957")),
              (QStringList {"ADMIN", "USER_1", "USER_2", "USER_3", "USER_4", "USER_5"}));
    s.system.SetText(SystemSection::UserAt(0) + SystemSection::UserPassword, 9, QStringLiteral("k3y9x"));
    s.system.SetU8(SystemSection::UserAt(1) + SystemSection::Network, 0);
    EXPECT_EQ(s.system.WeakNetworkAccounts(QStringLiteral("482957")),
              (QStringList {"USER_2", "USER_3", "USER_4", "USER_5"}));
}

} // namespace
