/*
 * Manages the user table and the general system defaults. Users in use fill the slots from 0
 * without gaps, with UserCount as their number; AddUser appends at that position and DeleteUser
 * closes the hole it makes. Both report failure as a negative code and set the index to 0 at the
 * start, so the pointer must be valid.
 */
#include "fastrig_h264/SystemSection.h"

#include "fastrig_h264/H264Defaults.h"

SystemSection::SystemSection() : ByteRecord(Size) {}

const QStringList &SystemSection::DefaultUserNames()
{
    static const QStringList names = {QStringLiteral("ADMIN"),  QStringLiteral("USER_1"), QStringLiteral("USER_2"),
                                      QStringLiteral("USER_3"), QStringLiteral("USER_4"), QStringLiteral("USER_5")};
    return names;
}

int SystemSection::UsersInUse() const
{
    return qMin(int(U8(UserCount)), int(MaxUsers));
}

// Returns 0 and the new slot, -1 for a record of the wrong size or a name already present, -5 for
// a reserved name and -2 for a full table.
int SystemSection::AddUser(const QByteArray &record, int *index)
{
    *index = 0;
    if (record.size() != UserSize)
        return -1;
    const QByteArray name = record.left(NameWidth);
    // Only the beginning is compared, so "SYSTEM1" is refused as well; the test is case-sensitive.
    if (name.startsWith("SYSTEM") || name.startsWith("UNKNOWN"))
        return -5;
    if (U8(UserCount) >= MaxUsers)
        return -2;
    // Names are compared over the full field width, padding included, so the record must carry its
    // name padded in the same way as the stored ones.
    for (int s = 0; s < UsersInUse(); ++s)
        if (Bytes(UserAt(s) + UserName, NameWidth) == name)
            return -1;
    const int slot = U8(UserCount);
    SetBytes(UserAt(slot), record);
    *index = slot;
    SetU8(UserCount, quint8(slot + 1));
    return 0;
}

// Returns 0 and the slot the user had, -4 for one of the built-in names and -3 when no user has
// the name.
int SystemSection::DeleteUser(const QString &name, int *index)
{
    *index = 0;
    if (DefaultUserNames().contains(name))
        return -4;
    QByteArray padded = name.toLatin1().left(NameWidth);
    padded.append(QByteArray(NameWidth - padded.size(), '\0'));
    const int count = UsersInUse();
    int found = -1;
    for (int s = 0; s < count && found < 0; ++s)
        if (Bytes(UserAt(s) + UserName, NameWidth) == padded)
            found = s;
    if (found < 0)
        return -3;
    *index = found;
    // With 8 users and slot 6 deleted, slot 7 moves to 6, the count becomes 7, and the slots from
    // 7 on are cleared so no old account data remains.
    for (int s = found; s + 1 < count; ++s)
        SetBytes(UserAt(s), Bytes(UserAt(s + 1), UserSize));
    SetU8(UserCount, quint8(count - 1));
    for (int s = count - 1; s < MaxUsers; ++s)
        Fill(UserAt(s), UserSize, 0);
    return 0;
}

// Lists users that have the network flag set and whose password is empty or equal to the given
// factory password.
QStringList SystemSection::WeakNetworkAccounts(const QString &factoryPassword) const
{
    QStringList weak;
    for (int s = 0; s < UsersInUse(); ++s) {
        const int at = UserAt(s);
        if (!U8(at + Network))
            continue;
        const QString password = Text(at + UserPassword, PasswordWidth);
        if (password.isEmpty() || password == factoryPassword)
            weak << UserNameOf(s);
    }
    return weak;
}

void SystemSection::ClampUserCount()
{
    if (U8(UserCount) > MaxUsers)
        SetU8(UserCount, MaxUsers);
}

void SystemSection::SetDefault(const H264Defaults &d)
{
    const int n = d.channels();
    SetText(DvrName, 13, n == 4 ? QStringLiteral("4CH DVR") : n == 8 ? QStringLiteral("8CH DVR") : QStringLiteral("16CH DVR"));
    SetU8(Rs485Term, 1);
    SetU8(DvrId, 1);
    SetU8(MatrixStart, 0);
    // One bit per channel: 4 channels give 0xF, 16 give 0xFFFF. Shifting a 32-bit value by 32 or
    // more is undefined in C++, hence the separate case.
    const quint32 mask = n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1;
    for (int s = 0; s < MaxUsers; ++s) {
        const int at = UserAt(s);
        // Slots beyond the built-in names keep their name bytes but still get the password, mask
        // and rights below.
        if (s < DefaultUserNames().size())
            SetText(at + UserName, NameWidth, DefaultUserNames().at(s));
        SetText(at + UserPassword, PasswordWidth, s == 0 ? d.adminPassword : QString());
        SetU32(at + ChannelMask, mask);
        Fill(at + PtzControl, 4, 1);
        SetU8(at + RecordSetup, s == 0 ? 1 : 0);
        SetU8(at + NetworkAccess, 0);
    }
    // Must equal the number of entries in DefaultUserNames, as the first free slot is taken from
    // it.
    SetU8(UserCount, 6);
    SetU8(AutoKeyLock, 0);
    SetU8(TimeFormat, 0);
    SetU8(DateFormat, 0);
    SetU8(Ntp, 0);
    SetU8(Timezone, 0);
    SetText(NtpServer, 32, d.ntpServer);
    Fill(BuzzerSensor, 5, 0);
    SetU8(Language1, 'E');
    SetU8(Language2, 'E');
    SetU32(Reserved840, 0);
    SetU8(HddWriteMode, 1);
    Fill(Reserved845, 2, 0);
    SetU8(ForcedDeletion, 0);
    Fill(AuxPorts, 8, 0);
}
