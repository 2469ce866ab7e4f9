#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"
#include "client/net/addressbook/AddressBookList.h"

#include <QList>
#include <QStringList>

// Turns a group and device list into the list an address-book account stores, and back. Positions are IDs on
// both sides: the group at position g has ID g, the device at position d has ID d; an empty name is a free slot.
//
// The account's fields are narrower than the device record's in places (password and address 32 bytes, the
// device user 64 bytes where a record holds 32). A value that does not fit with its terminating zero is never
// cut: its device is left out and named in leftOut, for one message.
namespace AddressBookListCodec {

// Groups in list order, numbered 0, 1, 2...; at most 128 groups and 255 devices. Devices of no group are not
// written; a device in two groups is written twice.
ADDRESSBOOK_LIST Build(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices, QStringList *leftOut);

// A received list as dense lists: groups at the positions of their entries with IDs equal to their positions,
// each followed by its devices. A list without groups reads as the one group "Default". Counts beyond the
// slots are bounded, texts end inside their fields.
void Read(const ADDRESSBOOK_LIST &list, QList<GROUPINFO> *groups, QList<DEVICEINFO> *devices, QStringList *leftOut);

}
