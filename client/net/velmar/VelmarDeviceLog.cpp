/*
 * Turns a range of days and a set of filter bits into log-list requests, and the reply pages into
 * LOG_DATA records with readable text. start() fixes the kind mask and the day range, and
 * request() takes the next piece off that range. A reply page goes through onPage(), which parses
 * its entries and, when the page closes its part, either builds the following request or reports
 * the end. Range and mask live in the object, so it follows one list at a time and a new start()
 * replaces the one in progress.
 */
#include "client/net/velmar/VelmarDeviceLog.h"

#include "client/net/TextField.h"
#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"
#include "client/net/velmar/PrtcHeader.h"
#include "client/net/velmar/PrtcRequestBuilder.h"
#include "client/net/velmar/VelmarPlayback.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <cstring>

namespace {

constexpr quint32 kDaySeconds = 86400;

// Decides which fields of an entry follow its text: none, the channel, the user, the value as a
// dotted version, or the user and the value as a dotted address.
enum class Form { Alone, Channel, User, Version, UserAddress };
// The values are the bits of filterFlags, so a group is tested with a plain AND. Always is 0 and
// would fail that test, so kindMask() checks for it separately.
enum Group : int { System = 1, Event = 2, Setup = 4, Network = 8, Always = 0 };

// The text is only marked for translation here, since the table is constant; entryText()
// translates it at run time.
struct Kind {
    const char* text;
    Form form;
    int group;
};

// Indexed by kind - 1.
constexpr Kind kKindTable[VelmarDeviceLog::kKinds] = {
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Motion"), Form::Channel, Event},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Sensor"), Form::Channel, Event},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Video Loss"), Form::Channel, Event},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Video Loss recover"), Form::Channel, Event},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Power on"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Power off"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Login"), Form::User, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Logout"), Form::User, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Setup open"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Setup close"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Backup start"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Backup end"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Error HDD"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "HDD full"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "HDD format"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "HDD recover"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Firmware upgrade"), Form::Version, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Error RTC"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Network Login"), Form::UserAddress, Network},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Network Disconnect"), Form::UserAddress, Network},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Network Setup Change"), Form::Alone, Network},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Emergency start"), Form::Alone, Always},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Emergency end"), Form::Alone, Always},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Setup change record info"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Setup change motion info"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Setup change user info"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Setup change schedule info"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Setup change HDD info"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Setup changed"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "System reboot"), Form::Alone, System},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Change time"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Initionalize"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Change PTZ info"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Change network info"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Change sequence info"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Change spot info"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Load from USB"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Save to USB"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Change network stream info"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Change resolution"), Form::Alone, Setup},
    {QT_TRANSLATE_NOOP("QClientSocketVelmar", "Change Email Info"), Form::Alone, System},
};

// Writes the lowest byte first: 0x04030201 becomes 1.2.3.4.
QByteArray dotted(quint32 value)
{
    return QByteArray::number(value & 0xFF) + '.' + QByteArray::number((value >> 8) & 0xFF) + '.'
        + QByteArray::number((value >> 16) & 0xFF) + '.' + QByteArray::number(value >> 24);
}

}

// Bit k stands for kind k + 1, so the order of kKindTable is part of the request. With only the
// event bit (2), kinds 1 to 4 give 0xF and the two Always kinds, 22 and 23, add 0x600000, which
// makes 0x60000F.
quint64 VelmarDeviceLog::kindMask(int filterFlags)
{
    quint64 mask = 0;
    for (int k = 0; k < kKinds; ++k) {
        const int group = kKindTable[k].group;
        // The shift below has to be done in 64 bits because k runs up to 40.
        if (group == Always || (filterFlags & group))
            mask |= quint64(1) << k;
    }
    return mask;
}

QByteArray VelmarDeviceLog::entryText(int kind, int channel, quint32 value, const QByteArray& user)
{
    // Kinds count from 1, so 0 is refused as well: it would index the table at -1.
    if (kind < 1 || kind > kKinds)
        return {};
    const Kind& k = kKindTable[kind - 1];
    const QByteArray base = QCoreApplication::translate("QClientSocketVelmar", k.text).toUtf8();
    switch (k.form) {
    case Form::Alone:
        return base;
    case Form::Channel:
        // Channels are counted from zero in the entry: channel 0 reads as Ch1.
        return base + " Ch" + QByteArray::number(channel + 1);
    case Form::User:
        return base + "( " + user + " )";
    case Form::Version:
        return base + ' ' + dotted(value);
    case Form::UserAddress:
        return base + "( " + user + " ) " + dotted(value);
    }
    return {};
}

QByteArray VelmarDeviceLog::start(const TIMESTRUCT& from, const TIMESTRUCT& to, int filterFlags)
{
    TIMESTRUCT first = from, last = to;
    // Both ends are cut to midnight so that the range counts whole days with the last one
    // included: 1 May 10:00 to 3 May 09:00 lies two days apart and gives 3.
    first.btHour = first.btMinute = first.btSecond = 0;
    last.btHour = last.btMinute = last.btSecond = 0;
    const quint32 begin = VelmarPlayback::toSeconds(first), end = VelmarPlayback::toSeconds(last);
    m_mask = kindMask(filterFlags);
    m_nextDay = begin;
    // The comparison comes first because the difference is unsigned and would wrap to a huge day
    // count if the end lay before the beginning.
    m_daysLeft = end >= begin ? (end - begin) / kDaySeconds + 1 : 0;
    return m_daysLeft ? request() : QByteArray();
}

// The range moves on when the frame is built, not when its answer arrives, so this must run once
// per part and only while days are left. A range of 300 days goes out as 255 and then 45, the
// second part starting 255 days after the first.
QByteArray VelmarDeviceLog::request()
{
    const quint32 days = std::min<quint32>(m_daysLeft, kMaxDaysPerRequest);
    QByteArray frame = m_requests.logList(quint8(days), m_nextDay, m_mask);
    m_daysLeft -= days;
    m_nextDay += days * kDaySeconds;
    return frame;
}

std::vector<LOG_DATA> VelmarDeviceLog::parseEntries(quint32 count, QByteArrayView payload, const UserName& userName)
{
    // A count beyond what the payload holds is cut to the entries present.
    const quint32 n = std::min<quint32>(count, quint32(payload.size() / kEntryBytes));
    std::vector<LOG_DATA> page;
    std::vector<quint32> seconds;
    page.reserve(n);
    for (quint32 i = 0; i < n; ++i) {
        const WireReader r(payload.data() + qsizetype(i) * kEntryBytes, Endian::Little);
        const quint32 at = r.u32(0);
        const int kind = r.u16(4);
        const int channel = r.u8(6);
        const quint32 value = r.u32(12);
        const quint32 userIndex = r.u32(16);
        QByteArray user;
        // These are the kinds whose Form in kKindTable prints a user, so a change there has to be
        // repeated here. An index of 16 or more, or an empty userName function, leaves the name
        // blank.
        if ((kind == 7 || kind == 8 || kind == 19 || kind == 20) && userIndex < 16 && userName)
            user = userName(int(userIndex));

        LOG_DATA entry;
        WireWriter(reinterpret_cast<char*>(entry.abtFamily), Endian::Little).u32(36, quint32(channel));
        // The limit keeps the copy off the last byte of szText. A kind outside the table gives an
        // empty text, but its entry stays in the page with its time and channel.
        const QByteArray text = TextField::CutUtf8(entryText(kind, channel, value, user), sizeof entry.szText - 1);
        std::memcpy(entry.szText, text.constData(), size_t(text.size()));
        const TIMESTRUCT t = VelmarPlayback::fromSeconds(at);
        entry.wYear = t.wYear;
        entry.btMonth = t.btMonth;
        entry.btDay = t.btDay;
        entry.btHour = t.btHour;
        entry.btMinute = t.btMinute;
        entry.btSecond = t.btSecond;
        entry.dwTime = at;

        // Newest first; an entry goes before the first one that is older, so equal times keep arrival order.
        const auto place = std::find_if(seconds.begin(), seconds.end(), [at](quint32 s) { return s < at; });
        // The index is taken before the insertion, which invalidates place. Both vectors are kept
        // in the same order, so one position serves for both: times arriving as 100, 300, 200 end
        // up as 300, 200, 100.
        const auto index = place - seconds.begin();
        seconds.insert(place, at);
        page.insert(page.begin() + index, entry);
    }
    return page;
}

VelmarDeviceLog::Page VelmarDeviceLog::onPage(const PrtcHeader& header, QByteArrayView payload,
                                              const UserName& userName)
{
    Page page;
    page.entries = parseEntries(header.u32(12), payload, userName);
    // A parameter other than zero marks the last page of the current part. On earlier pages
    // neither next nor end is set, and the caller just takes the entries. Sorting stays within one
    // page; pages are not merged here.
    if (header.parameter() != 0) {
        if (m_daysLeft > 0)
            page.next = request();
        else
            page.end = true;
    }
    return page;
}
