#pragma once

#include "fastrig_common/ByteRecord.h"

#include <QStringList>

struct H264Defaults;

// Recorder name and id, the table of 20 user accounts, clock, buzzers, menu language, disk and outputs: 872 bytes.
class SystemSection : public ByteRecord
{
public:
    SystemSection();

    enum : int {
        Size = 872, DvrName = 0, Users = 24, UserCount = 784, AutoKeyLock = 785, TimeFormat = 786, DateFormat = 787,
        Ntp = 794, Timezone = 795, NtpServer = 798, BuzzerSensor = 830, Language1 = 836, Language2 = 837,
        Reserved840 = 840, HddWriteMode = 844, Reserved845 = 845, ForcedDeletion = 847, AuxPorts = 848,
        Rs485Term = 856, DvrId = 864, MatrixStart = 866
    };
    // A user record's fields (38 bytes a slot).
    enum : int {
        UserSize = 38, MaxUsers = 20, UserName = 0, NameWidth = 10, UserPassword = 10, PasswordWidth = 9,
        ChannelMask = 20, PtzControl = 24, Playback = 25, Network = 26, Backup = 27, RecordSetup = 28,
        NetworkAccess = 29
    };
    static int UserAt(int slot) { return Users + UserSize * slot; }
    static const QStringList &DefaultUserNames();

    // The user count, never above 20 however many the bytes claim.
    int UsersInUse() const;
    QString UserNameOf(int slot) const { return Text(UserAt(slot) + UserName, NameWidth); }

    // Appends a complete 38-byte user record. 0 added (index = its slot), -1 name taken, -2 table full,
    // -5 name beginning "SYSTEM" or "UNKNOWN".
    int AddUser(const QByteArray &record, int *index);
    // Removes a user by name. 0 removed (index = its former slot), -3 no such user, -4 a default name.
    int DeleteUser(const QString &name, int *index);

    // Names of users in use who may log in over the network with an empty password or `factoryPassword`.
    QStringList WeakNetworkAccounts(const QString &factoryPassword) const;

    // A count above 20 from a recorder or a file becomes 20.
    void ClampUserCount();

    void SetDefault(const H264Defaults &d);
};
