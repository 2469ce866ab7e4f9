/*
 * Converts the client's groups and devices to the fixed-size address book list and back. Build
 * flattens the groups into two arrays and ties each device to its group by the index of the
 * group's entry, so a device that belongs to two groups is written twice. Read collects the
 * devices group by group and numbers them afresh. Device texts pass through Put, which refuses
 * instead of truncating: a device with a text that does not fit is dropped whole and its name goes
 * to leftOut.
 */
#include "client/devices/AddressBookListCodec.h"

#include "client/devices/DevicesLog.h"

#include <QByteArray>
#include <cstring>

namespace AddressBookListCodec {

namespace {

// Stops at the first zero or at the width, so a field filled to its last byte without a terminator
// is still read within its bounds.
QByteArray TextOf(const char *field, int width) { return QByteArray(field, qstrnlen(field, size_t(width))); }

// Copies a zero-terminated text; false (nothing written) when it does not fit with its zero.
bool Put(char *field, int width, const QByteArray &text)
{
    // The size counts bytes, not characters, and must stay below the width: a field of 32 takes at
    // most 31 bytes, which leaves room for the zero.
    if (text.size() >= width)
        return false;
    // Clearing the whole field supplies the terminator and leaves no remains of an earlier text
    // behind the new one.
    std::memset(field, 0, size_t(width));
    std::memcpy(field, text.constData(), size_t(text.size()));
    return true;
}

QString NameOf(const char *field, int width) { return QString::fromUtf8(TextOf(field, width)); }

} // namespace

ADDRESSBOOK_LIST Build(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices, QStringList *leftOut)
{
    ADDRESSBOOK_LIST list;
    std::uint32_t g = 0;
    std::uint32_t d = 0;
    for (const GROUPINFO &group : groups) {
        // A nameless group is skipped without using up an index, so groups "A", "" and "B" are
        // written as 0 and 1.
        if (group.szGroupName[0] == 0)
            continue;
        if (g >= ADDRESSBOOK_LIST::kMaxGroups || d >= ADDRESSBOOK_LIST::kMaxDevices)
            break;
        ADDRESSBOOK_GROUP_ENTRY &ge = list.astGroup[g];
        ge.btGroupID = std::uint8_t(g);
        Put(ge.szName, sizeof ge.szName, TextOf(group.szGroupName, sizeof group.szGroupName));
        const int members = std::min<int>(group.wDeviceCount, GROUPINFO::kMaxMembers);
        for (int m = 0; m < members && d < ADDRESSBOOK_LIST::kMaxDevices; ++m) {
            const int id = group.awDeviceID[m];
            // The ID is used as a position in devices. A member that points past the end or at an
            // entry without a name is passed over and not listed in leftOut.
            if (id >= devices.size() || devices[id].szDeviceName[0] == 0)
                continue;
            const DEVICEINFO &src = devices[id];
            ADDRESSBOOK_DEVICE_ENTRY e;
            // The entry is filled as a local and copied into the list only when all four texts
            // fit, so a rejected device leaves no half-written slot and does not advance d.
            const bool fits = Put(e.szUser, sizeof e.szUser, TextOf(src.szUser, sizeof src.szUser))
                              && Put(e.szPassword, sizeof e.szPassword, TextOf(src.szPassword, sizeof src.szPassword))
                              && Put(e.szAddress, sizeof e.szAddress, TextOf(src.szAddress, sizeof src.szAddress))
                              && Put(e.szName, sizeof e.szName, TextOf(src.szDeviceName, sizeof src.szDeviceName));
            if (!fits) {
                if (leftOut)
                    leftOut->append(NameOf(src.szDeviceName, sizeof src.szDeviceName));
                continue;
            }
            e.wLivePort = src.wLivePort;
            e.wEventPort = src.wEventPort;
            // This is the index given to the group above, not the group's own btGroupID, which may
            // differ once groups have been skipped.
            e.btGroupID = std::uint8_t(g);
            // btModel packs two values, the model type and the dual-stream setting; they travel as
            // separate fields and Read packs them together again.
            e.btModelType = std::uint8_t(src.btModel & kModelTypeMask);
            e.btDualStream = std::uint8_t(src.btModel >> DeviceInfoBits::kDualStreamShift);
            // A mask of 0 is written as 0xFFFF, with the low 16 bits set; Read applies the same
            // rule to incoming entries.
            e.dwCameraMask = src.dwEnableCameraMask ? src.dwEnableCameraMask : 0xFFFF;
            list.astDevice[d++] = e;
        }
        ++g;
    }
    list.dwGroupCount = g;
    list.dwDeviceCount = d;
    return list;
}

void Read(const ADDRESSBOOK_LIST &list, QList<GROUPINFO> *groups, QList<DEVICEINFO> *devices, QStringList *leftOut)
{
    groups->clear();
    devices->clear();
    // Both counts come from the list itself and bound the loops below, so they are capped at the
    // array sizes before anything is indexed.
    const std::uint32_t groupCount = std::min<std::uint32_t>(list.dwGroupCount, ADDRESSBOOK_LIST::kMaxGroups);
    const std::uint32_t deviceCount = std::min<std::uint32_t>(list.dwDeviceCount, ADDRESSBOOK_LIST::kMaxDevices);
    // Without groups the result is one empty "Default" group, even if the list counts devices, so
    // groups holds at least one entry after Read.
    if (groupCount == 0) {
        GROUPINFO def;
        Put(def.szGroupName, sizeof def.szGroupName, "Default");
        groups->append(def);
        return;
    }
    for (std::uint32_t g = 0; g < groupCount; ++g) {
        const ADDRESSBOOK_GROUP_ENTRY &ge = list.astGroup[g];
        GROUPINFO group;
        // Groups are looked up by position elsewhere: the ID is the position, whatever the server numbered.
        group.btGroupID = std::uint8_t(g);
        Put(group.szGroupName, sizeof group.szGroupName, TextOf(ge.szName, sizeof ge.szName));
        for (std::uint32_t i = 0; i < deviceCount; ++i) {
            const ADDRESSBOOK_DEVICE_ENTRY &e = list.astDevice[i];
            // Membership is matched on the ID stored in the list, not on g, because the sender's
            // numbering need not follow the positions. A device whose ID matches no group is not
            // taken over.
            if (e.btGroupID != ge.btGroupID)
                continue;
            // Reaching either limit ends only this group's scan; the group is still appended with
            // the members found so far.
            if (devices->size() >= DEVICEINFO::kMaxDevices || group.wDeviceCount >= GROUPINFO::kMaxMembers)
                break;
            DEVICEINFO d;
            // The ID must equal the position the device gets in devices, since Build looks devices
            // up that way. Taking it from the current size means a rejected device leaves no gap.
            d.wDeviceID = std::uint16_t(devices->size());
            const bool fits = Put(d.szDeviceName, sizeof d.szDeviceName, TextOf(e.szName, sizeof e.szName))
                              && Put(d.szAddress, sizeof d.szAddress, TextOf(e.szAddress, sizeof e.szAddress))
                              && Put(d.szUser, sizeof d.szUser, TextOf(e.szUser, sizeof e.szUser))
                              && Put(d.szPassword, sizeof d.szPassword, TextOf(e.szPassword, sizeof e.szPassword));
            if (!fits || d.szDeviceName[0] == 0) {
                if (leftOut)
                    leftOut->append(NameOf(e.szName, sizeof e.szName));
                continue;
            }
            d.wLivePort = e.wLivePort;
            d.wEventPort = e.wEventPort;
            d.dwEnableCameraMask = e.dwCameraMask ? e.dwCameraMask : 0xFFFF;
            // A model type of 0 after masking is replaced by 5. The dual-stream value is cut to
            // two bits before it is shifted into place, so 6 would be stored as 2.
            const int model = (e.btModelType & kModelTypeMask) ? (e.btModelType & kModelTypeMask) : 5;
            d.btModel = std::uint8_t(model | ((e.btDualStream & 3) << DeviceInfoBits::kDualStreamShift));
            group.awDeviceID[group.wDeviceCount++] = d.wDeviceID;
            devices->append(d);
        }
        groups->append(group);
    }
    qCDebug(lcDevices) << "CopyListFromAddressBook Device Total Count =" << devices->size();
}

} // namespace AddressBookListCodec
