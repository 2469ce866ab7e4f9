/*
 * Decodes each reply by fixed byte offsets into the caller's SYSTEMINFO_HEADER, and also keeps the
 * model record and the audio map in the object. applyModel has to run before applyAudioMap and
 * applyCameraNames, because these use the kept record or the camera count taken from it. The
 * rights methods only add bits to dwUserRights, so bits set before the call count in their result.
 * applyPtzType can only take a camera's PTZ flag away, so it has to follow the rights to have an
 * effect.
 */
#include "client/net/brenik/BrenikLogin.h"

#include "client/net/brenik/BrenikFrame.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes in front of a reply's own data; the copies below start behind them.
constexpr int kPayload = 12;

// The model record's audio format by model code.
struct AudioFormat {
    int model;
    quint8 sampleType;
    quint8 bits;
    quint32 bufferSize;
};
// A model code without a row here leaves the sample rate, bits and buffer size in the login
// information untouched.
constexpr AudioFormat kAudioFormats[] = {
    {7, 2, 8, 0xA00},
    {8, 1, 16, 0x2800},
    {11, 2, 8, 0xA00},
    {13, 2, 16, 0xC80},
};

// Bit i stands for camera i: mask 0x0005 flags cameras 0 and 2. The general PTZ right is set even
// for mask 0, and flags already set are not cleared here.
void setPtzFromMask(quint16 mask, SYSTEMINFO_HEADER* info)
{
    info->dwUserRights |= USER_PERMISSION_REMOTE_PTZ;
    for (int i = 0; i < SYSTEMINFO_HEADER::kMaxChannels; ++i)
        if (mask & (1u << i))
            info->astCamera[i].btPTZ = 1;
}

// A count above the number of cameras becomes 0, not the number of cameras: 20 with 16 cameras
// gives 0.
quint8 countOrZero(quint8 count, quint8 cameras)
{
    return count > cameras ? 0 : count;
}

}

void BrenikLogin::clear()
{
    m_model.fill(0);
    m_audioMap.fill(0);
}

bool BrenikLogin::applyRights(QByteArrayView f, SYSTEMINFO_HEADER* info)
{
    // Cleared first, so that a reply granting no channels leaves none from an earlier one.
    info->dwCameraMask = 0;
    const quint8 level = BrenikFrame::u8(f, 20);
    const quint8 detail = BrenikFrame::u8(f, 21);
    const quint16 ptzMask = BrenikFrame::u16(f, 24);
    // Bit 3 of level selects the form. When it is clear, the low bits of level grant the rights in
    // groups; when it is set, the bits of detail grant them singly, and level bit 2 still grants
    // setup as well.
    if (!(level & 0x08)) {
        if (level & 0x01)
            setPtzFromMask(ptzMask, info);
        if (level & 0x02)
            info->dwUserRights |= USER_PERMISSION_REMOTE_SEARCH | USER_PERMISSION_REMOTE_BACKUP;
        if (level & 0x04)
            info->dwUserRights |= USER_PERMISSION_REMOTE_SETUP;
    } else {
        if (detail & 0x01) {
            info->dwUserRights |= USER_PERMISSION_REMOTE_LIVE;
            info->dwCameraMask = BrenikFrame::u16(f, 22);
        }
        if (detail & 0x02)
            setPtzFromMask(ptzMask, info);
        if (detail & 0x04)
            info->dwUserRights |= USER_PERMISSION_REMOTE_SEARCH;
        if (detail & 0x08)
            info->dwUserRights |= USER_PERMISSION_REMOTE_BACKUP;
        if ((detail & 0x10) || (level & 0x04))
            info->dwUserRights |= USER_PERMISSION_REMOTE_SETUP;
    }
    return info->dwUserRights & USER_PERMISSION_REMOTE_LIVE;
}

bool BrenikLogin::applyPlaybackRights(QByteArrayView f, bool backupConnection, bool needBackup,
                                      SYSTEMINFO_HEADER* info)
{
    info->dwCameraMask = 0;
    const quint8 level = BrenikFrame::u8(f, 20);
    const quint8 detail = BrenikFrame::u8(f, 21);
    const quint16 ptzMask = BrenikFrame::u16(f, 24);
    if (!(level & 0x08)) {
        if (level & 0x01)
            setPtzFromMask(ptzMask, info);
        if (level & 0x02) {
            info->dwUserRights |= USER_PERMISSION_REMOTE_SEARCH | USER_PERMISSION_REMOTE_BACKUP;
            info->dwCameraMask = BrenikFrame::u16(f, backupConnection || f.size() < 30 ? 26 : 28);
        }
        if (level & 0x04)
            info->dwUserRights |= USER_PERMISSION_REMOTE_SETUP;
    } else {
        if (detail & 0x01)
            info->dwUserRights |= USER_PERMISSION_REMOTE_LIVE;
        if (detail & 0x02)
            setPtzFromMask(ptzMask, info);
        if (detail & 0x04) {
            info->dwUserRights |= USER_PERMISSION_REMOTE_SEARCH;
            if (!backupConnection)
                info->dwCameraMask = BrenikFrame::u16(f, 26);
        }
        if (detail & 0x08) {
            info->dwUserRights |= USER_PERMISSION_REMOTE_BACKUP;
            // The rights frame ends with byte 27 on the recorders we know: a backup mask at 28 is read only
            // when the frame carries it, else the playback mask at 26 stands for the backup's channels too.
            if (backupConnection)
                info->dwCameraMask = BrenikFrame::u16(f, f.size() >= 30 ? 28 : 26);
        }
        if ((detail & 0x10) || (level & 0x04))
            info->dwUserRights |= USER_PERMISSION_REMOTE_SETUP;
    }
    // The kind of connection chose the mask above; needBackup alone chooses which right decides
    // the result.
    return info->dwUserRights & (needBackup ? USER_PERMISSION_REMOTE_BACKUP : USER_PERMISSION_REMOTE_SEARCH);
}

void BrenikLogin::applyModel(QByteArrayView f, SYSTEMINFO_HEADER* info)
{
    m_model.fill(0);
    // A frame shorter than the head gives 0 instead of a negative length, and a long one is cut to
    // the record's 92 bytes. Bytes not received stay 0 from the fill.
    const qsizetype n = std::clamp<qsizetype>(f.size() - kPayload, 0, kModelRecordSize);
    std::memcpy(m_model.data(), f.data() + kPayload, size_t(n));
    // Capped so that an index below the camera count stays inside astCamera: 32 becomes 16. The
    // other counts are judged against the capped value.
    const quint8 cameras = std::min<quint8>(m_model[2], SYSTEMINFO_HEADER::kMaxChannels);
    info->btCameraCount = cameras;
    info->btAudioCount = countOrZero(m_model[86], cameras);
    info->btSensorCount = countOrZero(m_model[13], cameras);
    info->btAlarmCount = countOrZero(m_model[31], cameras);
    info->btPAL = m_model[3];
}

quint32 BrenikLogin::version() const
{
    // Record bytes 3, 4, 1 and 1 give 3040101, the form in which applyAudioMap compares versions.
    return m_model[4] * 1000000u + m_model[5] * 10000u + m_model[6] * 100u + m_model[59];
}

bool BrenikLogin::applyAudioMap(QByteArrayView f, SYSTEMINFO_HEADER* info)
{
    m_audioMap.fill(0);
    const qsizetype n = std::clamp<qsizetype>(f.size() - kPayload, 0, kAudioMapSize);
    std::memcpy(m_audioMap.data(), f.data() + kPayload, size_t(n));
    // 0xFF marks a channel without audio. Any other value sets the flag, including the 0 of a byte
    // the reply did not carry.
    for (int i = 0; i < kAudioMapSize; ++i)
        info->astCamera[i].btAudio = m_audioMap[std::size_t(i)] != 0xFF;
    // Other values leave btAudioType as it was.
    if (m_model[87] == 3)
        info->btAudioType = 1;
    else if (m_model[87] == 4)
        info->btAudioType = 3;

    const int model = modelCode();
    const auto format = std::find_if(std::begin(kAudioFormats), std::end(kAudioFormats),
                                     [model](const AudioFormat& a) { return a.model == model; });
    if (format == std::end(kAudioFormats))
        return false;
    info->btAudioChannels = 1;
    info->wSamplesPerSec = 8000;
    info->btBitsPerSample = format->bits;
    info->btASampleType = format->sampleType;
    info->dwAudioBufferSize = format->bufferSize;
    const quint32 v = version();
    // Model 13 has a format but no version limit, so it ends in the default. For model 8 the limit
    // depends on the cameras: version 1000027 is enough with 4 of them, while other counts need
    // 5010139.
    switch (model) {
    case 7:
        return v >= 3040101;
    case 8:
        return info->btCameraCount == 4 ? v >= 1000027 : v >= 5010139;
    case 11:
        return v >= 1020302;
    default:
        return false;
    }
}

void BrenikLogin::applyPtzType(QByteArrayView f, SYSTEMINFO_HEADER* info)
{
    const quint8 camera = BrenikFrame::u8(f, 12);
    // sliced(14) needs at least 14 bytes; with exactly 14 the name is empty and nothing changes.
    if (camera >= SYSTEMINFO_HEADER::kMaxChannels || f.size() < 14)
        return;
    QByteArrayView name = f.sliced(14);
    // The comparison below covers the whole view, so whatever follows the first zero has to go
    // before it.
    if (const qsizetype end = name.indexOf('\0'); end >= 0)
        name.truncate(end);
    if (name == "NONE")
        info->astCamera[camera].btPTZ = 0;
}

void BrenikLogin::applyCameraValues(QByteArrayView f, SYSTEMINFO_HEADER* info)
{
    const quint8 camera = BrenikFrame::u8(f, 12);
    const quint8 a = BrenikFrame::u8(f, 14);
    const quint8 b = BrenikFrame::u8(f, 15);
    // With both scales zero the entry keeps what it had, its valid flag included.
    if (camera >= SYSTEMINFO_HEADER::kMaxChannels || (a == 0 && b == 0))
        return;
    SYSTEMINFO_CAMERA_ENTRY& entry = info->astCamera[camera];
    entry.btStatusValid = 1;
    // A zero scale gives 0 for its values rather than a division by zero.
    for (int k = 0; k < 4; ++k) {
        // Values 0 and 2 are percentages of a, values 1 and 3 of b: 30 with a scale of 120 gives
        // 25. Multiplying first keeps the integer division from cutting small shares to 0.
        const quint8 scale = k % 2 == 0 ? a : b;
        entry.abtStatus[k] = scale ? quint8(BrenikFrame::u8(f, 16 + k) * 100 / scale) : 0;
    }
}

bool BrenikLogin::applyCameraNames(QByteArrayView f, SYSTEMINFO_HEADER* info)
{
    constexpr int kTitle = 16;
    // The length field counts 4 bytes besides the titles: 68 gives (68 - 4) / 16 = 4 entries,
    // which need 12 + 64 = 76 bytes in the frame.
    const qsizetype entries = (qsizetype(BrenikFrame::length24(f)) - 4) / kTitle;
    // Both checks come before the first write, so a rejected reply changes no title. Matching the
    // capped camera count also keeps the index inside astCamera.
    if (entries != info->btCameraCount || kPayload + entries * kTitle > f.size())
        return false;
    for (int i = 0; i < entries; ++i) {
        SYSTEMINFO_CAMERA_ENTRY& entry = info->astCamera[i];
        // Cleared whole, so that a shorter name leaves no tail of the previous one.
        std::memset(entry.szTitle, 0, sizeof entry.szTitle);
        const char* title = f.data() + kPayload + i * kTitle;
        // A title of 16 characters has no closing zero; the search then ends at the edge of the
        // field and all 16 are copied.
        const auto length = std::find(title, title + kTitle, '\0') - title;
        std::memcpy(entry.szTitle, title, size_t(length));
    }
    return true;
}
