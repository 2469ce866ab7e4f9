/*
 * Writes the default network settings, with fixed addresses and ports from here and the passwords
 * and DDNS servers from M4Defaults.
 */
#include "fastrig_m4/M4NetworkRecord.h"

#include "fastrig_m4/M4Defaults.h"

void M4NetworkRecord::SetDefault(const M4Defaults &d)
{
    SetU8(NetworkType, 0);
    // Set together with NetworkType so that both bytes start out equal.
    SetU8(NetworkTypeCopy, 0);
    SetText(AdminPassword, 7, d.adminPassword);
    SetText(UserPassword, 7, d.userPassword);
    SetU32(DdnsPort1, 7100);
    SetU32(DdnsPort2, 7100);
    SetU8(DdnsLink, 0);
    SetU32(NetworkPort, 80);
    // Addresses go in as raw octets in reading order, first octet first, independent of any
    // integer byte order.
    SetBytes(IpAddress, QByteArray::fromHex("C0A801C8"));
    SetBytes(SubnetMask, QByteArray::fromHex("FFFFFF00"));
    SetBytes(Gateway, QByteArray::fromHex("C0A80101"));
    SetU32(DhcpPort, 80);
    SetU32(PppoePort, 80);
    SetText(PppoeId, 32, QStringLiteral("dvr"));
    SetText(PppoePassword, 13, d.pppoePassword);
    SetU32(DnsAddress, 0);
    SetText(DdnsServer1, 32, d.ddnsServer1);
    SetText(DdnsServer2, 32, d.ddnsServer2);
}
