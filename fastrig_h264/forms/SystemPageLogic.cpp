/*
 * Turns stored system-section bytes into a view for the page, and page choices back into bytes.
 * Refresh loads the view and selects slot 0; after that the choose, press and commit methods act
 * on the section and update the view, so the page has to show the view again after a call.
 * Per-user fields are addressed through m_view.user, which makes ChooseUser the step that decides
 * whose record later presses change. Refused input is reported as a numeric id through the message
 * callback.
 */
#include "fastrig_h264/forms/SystemPageLogic.h"

#include "fastrig_common/ByteFields.h"
#include "fastrig_common/LanguageTable.h"
#include "fastrig_h264/H264Settings.h"

namespace {
constexpr int kNameWidth = 13;
constexpr int kNtpWidth = 32;
constexpr int kShownName = 12;
constexpr int kMatrixStarts = 256;
constexpr int kNetworkAccess = 6;
constexpr int kKeyLocks = 6;
constexpr int kDateFormats = 3;
constexpr int kTimezones = 76;
constexpr int kForcedDeletions = 101;
constexpr int kMinPassword = 4;

// Half-open range: with a count of 6, values 0 to 5 fit and 6 does not.
bool fits(int v, int count) { return v >= 0 && v < count; }
} // namespace

SystemPageLogic::SystemPageLogic(H264Settings &settings, std::function<int()> auxFunctionItems,
                                 std::function<void(int)> message)
    : m_settings(settings), m_auxFunctionItems(std::move(auxFunctionItems)), m_message(std::move(message))
{
}

int SystemPageLogic::n() const { return m_settings.channels(); }
int SystemPageLogic::BuzzerAt(int b) { return SystemSection::BuzzerSensor + b; }

quint32 SystemPageLogic::mask(int slot) const
{
    return m_settings.system.U32(SystemSection::UserAt(slot) + SystemSection::ChannelMask);
}

// Compares just the bits of the recorder's own channels. With 4 channels want is 15, so a mask of
// 31 still counts as all.
bool SystemPageLogic::hasAllChannels(int slot) const
{
    const quint32 want = (1u << n()) - 1;
    return (mask(slot) & want) == want;
}

// Copies the record of m_view.user into the view, so the user index must be set first. A right or
// network access byte outside its range leaves the value shown before.
void SystemPageLogic::showUser()
{
    const SystemSection &sys = m_settings.system;
    const int at = SystemSection::UserAt(m_view.user);
    m_view.password = sys.Text(at + SystemSection::UserPassword, SystemSection::PasswordWidth);
    const quint32 m = mask(m_view.user);
    for (int c = 0; c < 16; ++c)
        m_view.channels[c] = (m >> c) & 1u;
    m_view.allChannels = hasAllChannels(m_view.user);
    // The order must follow the Option enum, since the same index selects both the record offset
    // and the entry in m_view.rights.
    static const int offsets[Rights] = {SystemSection::PtzControl, SystemSection::Playback, SystemSection::Network,
                                        SystemSection::Backup, SystemSection::RecordSetup};
    for (int r = 0; r < Rights; ++r)
        if (fits(sys.U8(at + offsets[r]), 2))
            m_view.rights[r] = sys.U8(at + offsets[r]);
    if (fits(sys.U8(at + SystemSection::NetworkAccess), kNetworkAccess))
        m_view.networkAccess = sys.U8(at + SystemSection::NetworkAccess);
}

void SystemPageLogic::Refresh()
{
    const SystemSection &sys = m_settings.system;
    m_view.user = 0;
    // The field is 13 bytes wide but at most 12 characters are shown, the same limit CommitDvrName
    // applies when storing.
    m_view.dvrName = sys.Text(SystemSection::DvrName, kNameWidth).left(kShownName);
    m_view.dvrId = QString::number(sys.U8(SystemSection::DvrId));
    if (fits(sys.U8(SystemSection::MatrixStart), kMatrixStarts))
        m_view.matrixStart = sys.U8(SystemSection::MatrixStart);
    // The list is rebuilt in slot order, so a position in it equals the account's slot. AddUser
    // and DeleteUser rely on this.
    m_view.users.clear();
    for (int s = 0; s < sys.UsersInUse(); ++s)
        m_view.users.append(sys.UserNameOf(s));
    ChooseUser(0);
    pickFields();
}

// Reads the recorder-wide fields again from the section. It touches neither the user fields nor
// the matrix start, name and id, which Refresh loads itself.
void SystemPageLogic::pickFields()
{
    const SystemSection &sys = m_settings.system;
    // A byte outside the list keeps the earlier shown value. For example, a date format of 3 fails
    // the count of 3, and after construction the field stays at -1.
    auto pick = [&](int offset, int count, int &shown) {
        if (fits(sys.U8(offset), count))
            shown = sys.U8(offset);
    };
    pick(SystemSection::AutoKeyLock, kKeyLocks, m_view.autoKeyLock);
    pick(SystemSection::TimeFormat, 2, m_view.timeFormat);
    pick(SystemSection::DateFormat, kDateFormats, m_view.dateFormat);
    if (fits(sys.U8(SystemSection::Ntp), 2)) {
        m_view.ntp = sys.U8(SystemSection::Ntp);
        m_view.ntpServerEnabled = m_view.ntp != 0;
    }
    m_view.ntpServer = sys.Text(SystemSection::NtpServer, kNtpWidth);
    pick(SystemSection::Timezone, kTimezones, m_view.timezone);
    for (int b = 0; b < Buzzers; ++b)
        pick(BuzzerAt(b), 2, m_view.buzzers[b]);
    // The section stores a language letter while the view holds a row index. The first matching
    // row wins; without a match the earlier index stays.
    const auto &rows = LanguageTable::Rows();
    for (int r = 0; r < rows.size(); ++r)
        if (quint8(rows[r].letter) == sys.U8(SystemSection::Language1)) {
            m_view.language = r;
            break;
        }
    pick(SystemSection::HddWriteMode, 2, m_view.hddWriteMode);
    pick(SystemSection::ForcedDeletion, kForcedDeletions, m_view.forcedDeletion);
    // The number of functions is asked for on each call because the callback supplies it. Without
    // a callback it is 0, so no function byte fits and the shown functions stay unchanged.
    const int functions = m_auxFunctionItems ? m_auxFunctionItems() : 0;
    for (int k = 0; k < AuxPorts; ++k) {
        pick(AuxAt(k, false), 2, m_view.auxActive[k]);
        pick(AuxAt(k, true), functions, m_view.auxFunction[k]);
    }
    pick(SystemSection::Rs485Term, 2, m_view.rs485);
}

// The limit is the slot capacity, not the number of accounts in use. A slot outside it changes
// nothing.
void SystemPageLogic::ChooseUser(int slot)
{
    if (slot < 0 || slot >= SystemSection::MaxUsers)
        return;
    m_view.user = slot;
    showUser();
    // The first user's rights and channels are not to be changed here.
    m_view.rightsEnabled = slot != 0;
}

// Builds a complete record and lets the section accept or refuse it. The view gains the name and
// selects the new slot only on result 0; the result is returned in each case.
int SystemPageLogic::AddUser(const QString &name, const QString &password)
{
    // Zero filling leaves the rights not set below, such as record setup, at 0. Each packed text
    // must have exactly its field's width, or replace would shift the bytes behind it.
    QByteArray record(SystemSection::UserSize, '\0');
    record.replace(SystemSection::UserName, SystemSection::NameWidth,
                   ByteFields::PackText(name, SystemSection::NameWidth));
    record.replace(SystemSection::UserPassword, SystemSection::PasswordWidth,
                   ByteFields::PackText(password, SystemSection::PasswordWidth));
    unsigned char m[4];
    // A new user gets every channel of the recorder: 4 channels give 15, 16 give 65535.
    ByteFields::LongToBytes((1u << n()) - 1, m);
    record.replace(SystemSection::ChannelMask, 4, QByteArray(reinterpret_cast<const char *>(m), 4));
    record[SystemSection::PtzControl] = 1;
    record[SystemSection::Playback] = 1;
    record[SystemSection::Network] = 1;
    record[SystemSection::Backup] = 1;
    int slot = -1;
    const int r = m_settings.system.AddUser(record, &slot);
    switch (r) {
    case 0:
        m_view.users.append(m_settings.system.UserNameOf(slot));
        ChooseUser(slot);
        m_message(320);
        break;
    case -1: m_message(321); break;
    case -2: m_message(322); break;
    case -5: m_message(323); break;
    default: break;
    }
    return r;
}

int SystemPageLogic::DeleteUser(const QString &name)
{
    int slot = -1;
    const int r = m_settings.system.DeleteUser(name, &slot);
    switch (r) {
    case 0:
        // The slot reported by the section doubles as the list position. Selecting slot 0
        // afterwards keeps the view off the deleted account.
        m_view.users.removeAt(slot);
        ChooseUser(0);
        m_message(324);
        break;
    case -3: m_message(325); break;
    case -4: m_message(326); break;
    default: break;
    }
    return r;
}

bool SystemPageLogic::CommitPassword(const QString &text, const QString &userBoxText)
{
    if (text.size() < kMinPassword) {
        m_message(286);
        return false;
    }
    SystemSection &sys = m_settings.system;
    // The account is found by the name in the user box, not by m_view.user, so the password goes
    // to the user named there even if the selection has moved.
    for (int s = 0; s < sys.UsersInUse(); ++s)
        if (sys.UserNameOf(s) == userBoxText)
            sys.SetText(SystemSection::UserAt(s) + SystemSection::UserPassword, SystemSection::PasswordWidth, text);
    m_view.password = text;
    return true;
}

// Empty text brings back the stored id and counts as accepted. Otherwise a whole number from 0 to
// 255 is needed to fit the byte.
bool SystemPageLogic::CommitDvrId(const QString &text)
{
    SystemSection &sys = m_settings.system;
    if (text.isEmpty()) {
        m_view.dvrId = QString::number(sys.U8(SystemSection::DvrId));
        return true;
    }
    bool ok = false;
    const int v = text.toInt(&ok);
    // Set before the check so that refused text, such as 300, remains in the view while the stored
    // byte keeps its old value.
    m_view.dvrId = text;
    // toInt would accept a leading plus sign, so "+5" is refused separately.
    if (!ok || v < 0 || v > 255 || text.startsWith(QLatin1Char('+'))) {
        m_message(270);
        return false;
    }
    sys.SetU8(SystemSection::DvrId, quint8(v));
    return true;
}

// Empty text keeps the stored name. Reading the field back shows what was really stored, cut to 12
// characters.
void SystemPageLogic::CommitDvrName(const QString &text)
{
    if (!text.isEmpty())
        m_settings.system.SetText(SystemSection::DvrName, kNameWidth, text.left(kShownName));
    m_view.dvrName = m_settings.system.Text(SystemSection::DvrName, kNameWidth).left(kShownName);
}

void SystemPageLogic::CommitNtpServer(const QString &text)
{
    // At most 31 characters go into the 32-byte field.
    if (!text.isEmpty())
        m_settings.system.SetText(SystemSection::NtpServer, kNtpWidth, text.left(kNtpWidth - 1));
    m_view.ntpServer = m_settings.system.Text(SystemSection::NtpServer, kNtpWidth);
}

// Works from the state before the click, so the new state is its opposite. The view is then
// rebuilt from the stored mask, which also updates the box for all channels.
void SystemPageLogic::PressChannel(int c, bool checkedBefore)
{
    SystemSection &sys = m_settings.system;
    const int at = SystemSection::UserAt(m_view.user) + SystemSection::ChannelMask;
    quint32 m = sys.U32(at);
    // The all box switches the low 16 bits together, whatever the channel count, and leaves the
    // upper bits alone.
    if (c == 16)
        m = checkedBefore ? (m & ~0xFFFFu) : (m | 0xFFFFu);
    else if (c >= 0 && c < 16)
        m = quint32(ByteFields::SetBit(c, !checkedBefore, m));
    sys.SetU32(at, m);
    showUser();
}

// Rights itself is only the count and must not be passed, as it would index past the offsets.
void SystemPageLogic::ChooseRight(Option right, int i)
{
    static const int offsets[Rights] = {SystemSection::PtzControl, SystemSection::Playback, SystemSection::Network,
                                        SystemSection::Backup, SystemSection::RecordSetup};
    m_settings.system.SetU8(SystemSection::UserAt(m_view.user) + offsets[right], quint8(i));
    m_view.rights[right] = i;
}

void SystemPageLogic::ChooseNetworkAccess(int k)
{
    m_settings.system.SetU8(SystemSection::UserAt(m_view.user) + SystemSection::NetworkAccess, quint8(k));
    m_view.networkAccess = k;
}

// Both language bytes receive the same letter, though pickFields reads just the first. An unknown
// name changes nothing.
void SystemPageLogic::ChooseLanguage(const QString &name)
{
    const auto &rows = LanguageTable::Rows();
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].name == name) {
            m_settings.system.SetU8(SystemSection::Language1, quint8(rows[r].letter));
            m_settings.system.SetU8(SystemSection::Language2, quint8(rows[r].letter));
            m_view.language = r;
            return;
        }
}

void SystemPageLogic::ChooseNtp(int i)
{
    m_settings.system.SetU8(SystemSection::Ntp, quint8(i));
    m_view.ntp = i;
    m_view.ntpServerEnabled = i != 0;
}

// The value is cut to one byte before storing, so 256 would become 0. The view is then read back
// through the range checks of pickFields.
void SystemPageLogic::ChooseByte(int offset, int value)
{
    m_settings.system.SetU8(offset, quint8(value));
    pickFields();
}

// Each port has two adjacent bytes, active then function: port 1's function is at 848 + 2 + 1 =
// 851.
void SystemPageLogic::ChooseAux(int port, bool function, int value)
{
    m_settings.system.SetU8(AuxAt(port, function), quint8(value));
    pickFields();
}
