#pragma once

#include <QString>

namespace corvo {

struct ConfigModel;

// The two account tables: recorder accounts ([PASSWORD]) and network client accounts ([PASSWORD_CLIENT]).
// Passwords go into the model only as DES crypt text with the recorder's fixed salt.
struct AccountRules
{
    enum Mode { Recorder, Client };
    static constexpr int AdminPerm = 135;
    // DES reads eight characters; longer passwords would only look stronger than they are.
    static constexpr int PasswordLength = 8;
    static constexpr int IdLength = 14;

    // The 13-character crypt text of a password with salt "Qm"; empty when the password cannot be hashed.
    static QString Crypt(const QString &password);
    // Every channel of 4, 8 or 16; -1 for another count (masks then stay as they are).
    static int AllChannelsMask(int maxChan);

    static QString Id(const ConfigModel &model, Mode mode, int slot);
    // A new or replaced account in a slot (0..7); the password is hashed here.
    static void Store(ConfigModel &model, Mode mode, int slot, const QString &id, const QString &password);
    // An emptied slot.
    static void Reset(ConfigModel &model, Mode mode, int slot);
    // Whether a typed password is that of the recorder administrator slot (0 or 1).
    static bool ConfirmsAdmin(const ConfigModel &model, int adminSlot, const QString &password);

    // The recorder permission dialog: PLAYBACK 2, BACKUP 4, PTZ 1.
    static int PermBits(bool playback, bool backup, bool ptz);
    // The client summary bits of its playback and backup masks.
    static int ClientSummary(int playMask, int backupMask);
};

} // namespace corvo
