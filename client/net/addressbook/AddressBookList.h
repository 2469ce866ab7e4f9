#pragma once

#include "client/net/WireWriter.h"

#include <QMetaType>
#include <cstdint>

// One group of an address-book list (72 bytes on the wire).
struct ADDRESSBOOK_GROUP_ENTRY
{
    static constexpr int kWireSize = 72;
    std::uint8_t btGroupID = 0;        // the group's position in the uploaded list
    std::uint8_t abtReserved[7] = {};
    char szName[64] = {};              // zero-terminated
};

// One device of an address-book list (208 bytes on the wire; texts zero-terminated and zero-filled).
struct ADDRESSBOOK_DEVICE_ENTRY
{
    static constexpr int kWireSize = 208;
    char szUser[64] = {};
    char szPassword[32] = {};          // in the clear, as the server keeps it
    char szAddress[32] = {};
    char szName[64] = {};
    std::uint16_t wLivePort = 0;
    std::uint16_t wEventPort = 0;
    std::uint32_t dwReserved = 0;
    std::uint8_t btGroupID = 0;
    std::uint8_t btReserved = 0;
    std::uint8_t btModelType = 0;      // low five bits of the device's model byte
    std::uint8_t btDualStream = 0;     // top two bits of the device's model byte
    std::uint32_t dwCameraMask = 0;    // enabled cameras; 0xFFFF for a device whose mask is 0
};

// The list an address-book account keeps: counts and fixed slots (62,264 bytes).
struct ADDRESSBOOK_LIST
{
    static constexpr int kMaxGroups = 128;
    static constexpr int kMaxDevices = 255;
    static constexpr int kWireSize = 62264;

    std::uint32_t dwGroupCount = 0;
    std::uint32_t dwDeviceCount = 0;
    ADDRESSBOOK_GROUP_ENTRY astGroup[kMaxGroups] = {};
    ADDRESSBOOK_DEVICE_ENTRY astDevice[kMaxDevices] = {};
};

static_assert(sizeof(ADDRESSBOOK_GROUP_ENTRY) == ADDRESSBOOK_GROUP_ENTRY::kWireSize);
static_assert(sizeof(ADDRESSBOOK_DEVICE_ENTRY) == ADDRESSBOOK_DEVICE_ENTRY::kWireSize);
static_assert(sizeof(ADDRESSBOOK_LIST) == ADDRESSBOOK_LIST::kWireSize);

void WriteRecord(char *out, const ADDRESSBOOK_GROUP_ENTRY &rec, Endian order = Endian::Little);
void ReadRecord(const char *in, ADDRESSBOOK_GROUP_ENTRY *rec, Endian order = Endian::Little);
void WriteRecord(char *out, const ADDRESSBOOK_DEVICE_ENTRY &rec, Endian order = Endian::Little);
void ReadRecord(const char *in, ADDRESSBOOK_DEVICE_ENTRY *rec, Endian order = Endian::Little);

Q_DECLARE_METATYPE(ADDRESSBOOK_LIST)
