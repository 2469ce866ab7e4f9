#pragma once

#include "client/settings/FixedText.h"
#include "client/settings/TabTypes.h"
#include "client/settings/VMTabInfoEMap.h"
#include "client/settings/VMTabInfoLive.h"

#include <QByteArray>

#include <array>

namespace settings {

// One view tab, copied by value. A value-initialised record is all zero.
struct VMTabInfo
{
    qint32 Type = TAB_TYPE_MULTI_LIVE;
    std::array<char, 32> Name{};
    VMTabInfoLive Live{};
    VMTabInfoLive SearchLive{}; // used by the remote-search window only
    VMTabInfoEMap EMap{};
    std::array<char, 260> BackupFolder{};
    quint8 IsDefaultTab = 0;

    QByteArray name() const { return fixedText(Name); }
    void setName(const QByteArray &utf8) { setFixedText(Name, utf8); }

    friend bool operator==(const VMTabInfo &, const VMTabInfo &) = default;
};

} // namespace settings
