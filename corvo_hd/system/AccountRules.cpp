/*
 * Hashes account passwords and applies the slot rules for the recorder and client account tables.
 * Store() and ConfirmsAdmin() both go through Crypt(), so a typed password can be checked by
 * hashing it again and comparing the texts. Slots 0 and 1 are administrators in both tables, and
 * an emptied slot holds the text "NONE". AllChannelsMask() supplies the channel masks that Store()
 * and Reset() write for client users.
 */
#include "corvo_hd/system/AccountRules.h"

#include "corvo_hd/panel/ConfigModel.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace corvo {

QString AccountRules::Crypt(const QString &password)
{
    QByteArray plain = password.toLatin1();
    // The structure is tens of kilobytes, so it lives on the heap, and crypt_r() needs it zeroed
    // before first use.
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char *hashed = crypt_r(plain.constData(), "Qm", data.get());
    QString result;
    // Failure may show as null or as a text starting with '*'. Success is 2 salt characters plus
    // 11 of hash, 13 in all.
    if (hashed && hashed[0] != '*' && std::strlen(hashed) == 13)
        result = QString::fromLatin1(hashed);
    // Neither the plain text nor the hashing state outlive the call.
    plain.fill('\0');
    std::memset(data.get(), 0, sizeof(crypt_data));
    return result;
}

int AccountRules::AllChannelsMask(int maxChan)
{
    switch (maxChan) {
    case 16:
        return 0xFFFF;
    case 8:
        return 0xFF;
    case 4:
        return 0x0F;
    default:
        return -1;
    }
}

QString AccountRules::Id(const ConfigModel &m, Mode mode, int slot)
{
    if (slot < 0 || slot >= ConfigModel::Users)
        return QString();
    return mode == Recorder ? m.dvrUsers[size_t(slot)].id : m.clientUsers[size_t(slot)].id;
}

void AccountRules::Store(ConfigModel &m, Mode mode, int slot, const QString &id, const QString &password)
{
    if (slot < 0 || slot >= ConfigModel::Users)
        return;
    // Hashing comes before any write, so a failed hash leaves the old account whole.
    const QString hashed = Crypt(password);
    if (hashed.isEmpty())
        return;
    const bool admin = slot < 2;
    if (mode == Recorder) {
        auto &u = m.dvrUsers[size_t(slot)];
        u.id = id;
        u.passwd = hashed;
        u.perm = admin ? AdminPerm : 0;
        return;
    }
    auto &c = m.clientUsers[size_t(slot)];
    c.id = id;
    c.passwd = hashed;
    const int all = AllChannelsMask(m.sysinfo.maxChan);
    const auto setMask = [all](int &mask, bool on) {
        if (all >= 0)
            mask = on ? all : 0;
    };
    // With 8 channels, slot 3 gets view and backup 0xFF, ptz and play 0. Its 2 agrees with
    // ClientSummary(0, 0xFF).
    c.perm = admin ? 15 : 2;
    setMask(c.view, true);
    setMask(c.backup, true);
    setMask(c.ptz, admin);
    setMask(c.play, admin);
}

void AccountRules::Reset(ConfigModel &m, Mode mode, int slot)
{
    if (slot < 0 || slot >= ConfigModel::Users)
        return;
    const bool admin = slot < 2;
    if (mode == Recorder) {
        auto &u = m.dvrUsers[size_t(slot)];
        // Four characters can never equal a 13-character hash, so no password matches an emptied
        // slot.
        u.id = u.passwd = QStringLiteral("NONE");
        u.perm = admin ? AdminPerm : 0;
        return;
    }
    auto &c = m.clientUsers[size_t(slot)];
    c.id = c.passwd = QStringLiteral("NONE");
    if (admin) {
        c.perm = c.view = c.ptz = 15;
        return;
    }
    c.perm = 2;
    if (const int all = AllChannelsMask(m.sysinfo.maxChan); all >= 0) {
        c.view = c.backup = all;
        c.ptz = c.play = 0;
    }
}

bool AccountRules::ConfirmsAdmin(const ConfigModel &m, int adminSlot, const QString &password)
{
    if (adminSlot < 0 || adminSlot > 1 || password.isEmpty())
        return false;
    const auto &admin = m.dvrUsers[size_t(adminSlot)];
    if (admin.id == QLatin1String("NONE"))
        return false;
    const QString hashed = Crypt(password);
    return !hashed.isEmpty() && hashed == admin.passwd;
}

int AccountRules::PermBits(bool playback, bool backup, bool ptz)
{
    return (playback ? 2 : 0) | (backup ? 4 : 0) | (ptz ? 1 : 0);
}

// Any channel at all sets the bit: masks 0x0003 and 0 give 1.
int AccountRules::ClientSummary(int playMask, int backupMask) { return (playMask ? 1 : 0) | (backupMask ? 2 : 0); }

} // namespace corvo
