/*
 * Copies address-book entries field by field between their structs and the fixed offsets of the
 * wire record. Writer and reader mirror each other, so a changed offset or field size must be
 * changed in both. The block's length is not checked here; the caller provides kWireSize bytes per
 * entry.
 */
#include "client/net/addressbook/AddressBookList.h"

#include "client/net/WireReader.h"

void WriteRecord(char *out, const ADDRESSBOOK_GROUP_ENTRY &rec, Endian order)
{
    WireWriter w(out, order);
    w.u8(0, rec.btGroupID);
    w.bytes(1, rec.abtReserved, sizeof rec.abtReserved);
    w.bytes(8, rec.szName, sizeof rec.szName);
}

void ReadRecord(const char *in, ADDRESSBOOK_GROUP_ENTRY *rec, Endian order)
{
    const WireReader r(in, order);
    rec->btGroupID = r.u8(0);
    r.bytes(1, rec->abtReserved, sizeof rec->abtReserved);
    r.bytes(8, rec->szName, sizeof rec->szName);
    // A name that fills all 64 bytes loses its last one here, so that it can be read as a C
    // string.
    rec->szName[sizeof rec->szName - 1] = '\0';
}

void WriteRecord(char *out, const ADDRESSBOOK_DEVICE_ENTRY &rec, Endian order)
{
    WireWriter w(out, order);
    w.bytes(0, rec.szUser, sizeof rec.szUser);
    w.bytes(64, rec.szPassword, sizeof rec.szPassword);
    w.bytes(96, rec.szAddress, sizeof rec.szAddress);
    w.bytes(128, rec.szName, sizeof rec.szName);
    // The four texts take 64 + 32 + 32 + 64 = 192 bytes, so the numbers start at 192.
    w.u16(192, rec.wLivePort);
    w.u16(194, rec.wEventPort);
    w.u32(196, rec.dwReserved);
    w.u8(200, rec.btGroupID);
    w.u8(201, rec.btReserved);
    w.u8(202, rec.btModelType);
    w.u8(203, rec.btDualStream);
    // The last field ends at 204 + 4 = 208, which is kWireSize.
    w.u32(204, rec.dwCameraMask);
}

void ReadRecord(const char *in, ADDRESSBOOK_DEVICE_ENTRY *rec, Endian order)
{
    const WireReader r(in, order);
    r.bytes(0, rec->szUser, sizeof rec->szUser);
    r.bytes(64, rec->szPassword, sizeof rec->szPassword);
    r.bytes(96, rec->szAddress, sizeof rec->szAddress);
    r.bytes(128, rec->szName, sizeof rec->szName);
    // Texts from the server always end inside their fields.
    rec->szUser[sizeof rec->szUser - 1] = '\0';
    rec->szPassword[sizeof rec->szPassword - 1] = '\0';
    rec->szAddress[sizeof rec->szAddress - 1] = '\0';
    rec->szName[sizeof rec->szName - 1] = '\0';
    rec->wLivePort = r.u16(192);
    rec->wEventPort = r.u16(194);
    rec->dwReserved = r.u32(196);
    rec->btGroupID = r.u8(200);
    rec->btReserved = r.u8(201);
    rec->btModelType = r.u8(202);
    rec->btDualStream = r.u8(203);
    rec->dwCameraMask = r.u32(204);
}
