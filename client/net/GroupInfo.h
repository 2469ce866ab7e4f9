#pragma once

#include <QMetaType>
#include <cstdint>

// One device group; an empty name marks a free entry.
struct GROUPINFO
{
    static constexpr int kMaxMembers = 1024;
    static constexpr int kMaxGroups = 128;

    std::uint8_t btGroupID = 0;        // index in the group list
    std::uint16_t wDeviceCount = 0;    // valid entries of awDeviceID
    char szGroupName[64] = {};         // UTF-8, zero-terminated
    std::uint16_t awDeviceID[kMaxMembers] = {};  // member device ids in order of addition
};

Q_DECLARE_METATYPE(GROUPINFO)
