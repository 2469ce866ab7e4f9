/*
 * Gives the network fields fixed offsets that do not depend on the channel count, with the 32-bit
 * values on multiples of four.
 */
#pragma once

#include "fastrig_common/ByteRecord.h"

struct M4Defaults;

// Addressing, remote-login passwords, DDNS and PPPoE; 180 bytes.
class M4NetworkRecord : public ByteRecord
{
public:
    M4NetworkRecord() : ByteRecord(Size) {}
    // Offsets count from the start of the record; some leave gaps, such as bytes 2 and 3 before
    // AdminPassword.
    enum : int {
        Size = 180, NetworkType = 0, NetworkTypeCopy = 1, AdminPassword = 4, UserPassword = 12, DdnsPort1 = 20,
        DdnsPort2 = 24, DdnsLink = 28, NetworkPort = 32, IpAddress = 36, SubnetMask = 40, Gateway = 44, DhcpPort = 48,
        PppoePort = 52, PppoeId = 56, PppoePassword = 88, DnsAddress = 104, DdnsServer1 = 108, DdnsServer2 = 140
    };
    void SetDefault(const M4Defaults &d);
};
