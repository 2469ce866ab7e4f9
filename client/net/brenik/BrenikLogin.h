#pragma once

#include "client/net/SystemInfoHeader.h"

#include <QByteArrayView>

#include <array>

// Turns the replies of the login chain into the login information. Each reply is a whole frame from its first
// byte; a reply shorter than its fields reads them as 0, and camera numbers beyond the 16 entries are ignored.
class BrenikLogin
{
public:
    static constexpr int kModelRecordSize = 92;
    static constexpr int kAudioMapSize = 16;

    // COMMAND_SVC_LEVEL: camera mask and rights; false when the live right is missing.
    static bool applyRights(QByteArrayView frame, SYSTEMINFO_HEADER* info);
    // COMMAND_SVC_LEVEL on the playback connection: rights and the channel mask of a search or a backup
    // connection; false when the right the connection needs (backup when `needBackup`, else search) is missing.
    static bool applyPlaybackRights(QByteArrayView frame, bool backupConnection, bool needBackup,
                                    SYSTEMINFO_HEADER* info);
    // COMMAND_MODEL_INFO: keeps the model record and takes the counts from it.
    void applyModel(QByteArrayView frame, SYSTEMINFO_HEADER* info);
    // COMMAND_RES_AUDIO_MAP: keeps the map, sets the audio flags and format; true when the firmware answers the
    // camera-values requests.
    bool applyAudioMap(QByteArrayView frame, SYSTEMINFO_HEADER* info);
    static void applyPtzType(QByteArrayView frame, SYSTEMINFO_HEADER* info);
    static void applyCameraValues(QByteArrayView frame, SYSTEMINFO_HEADER* info);
    // COMMAND_RES_CAMERA_NAME: false (nothing stored) when the entries do not match the camera count.
    static bool applyCameraNames(QByteArrayView frame, SYSTEMINFO_HEADER* info);

    void clear();
    // Low four bits of the model record's first byte: it decides the audio format and the stream repairs.
    int modelCode() const { return m_model[0] & 0x0F; }
    quint8 modelByte(int index) const { return m_model[std::size_t(index)]; }
    quint32 version() const;
    const std::array<quint8, kAudioMapSize>& audioMap() const { return m_audioMap; }

private:
    std::array<quint8, kModelRecordSize> m_model {};
    std::array<quint8, kAudioMapSize> m_audioMap {};
};
