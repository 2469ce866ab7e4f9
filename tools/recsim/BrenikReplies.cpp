/*
 * Builds the recorder's replies by filling zeroed byte records at fixed offsets and wrapping them
 * with BrenikWire::frame(). The functions keep no state: the contents come from the profile and
 * the arguments, and the caller sends the result. Offsets passed through at() count from the frame
 * start, the others from the start of the record.
 */
#include "tools/recsim/BrenikReplies.h"

#include "tools/recsim/BrenikWire.h"

#include "client/net/WireWriter.h"

#include <algorithm>

namespace BrenikReplies {

namespace {

// Payload offsets in the tables count from the frame start; these helpers take frame offsets.
constexpr int at(int frameOffset) { return frameOffset - BrenikWire::kHeadBytes; }

// Above 16 the audio map would be written past its end, and below 0 the count byte would be wrong,
// so both ends are limited here.
int cameraCount(const BrenikProfile& profile) { return std::clamp(profile.cameras, 0, 16); }

}

QByteArray svcLevel(const BrenikProfile& profile, quint8 result)
{
    // A refusal consists of the result code in the head, with no rights behind it.
    if (result != BrenikWire::Success)
        return BrenikWire::frame(BrenikWire::SvcLevel, {}, result);
    QByteArray p(at(30), '\0'); // up to the backup camera mask at 28
    WireWriter w(p.data(), Endian::Little);
    w.u8(at(20), profile.level);
    w.u8(at(21), profile.detail);
    w.u16(at(22), profile.liveMask);
    w.u16(at(24), profile.ptzMask);
    w.u16(at(26), profile.searchMask);
    w.u16(at(28), profile.backupMask);
    return BrenikWire::frame(BrenikWire::SvcLevel, p);
}

// The offsets here count within the record itself, so at() must not be applied to them.
QByteArray modelInfo(const BrenikProfile& profile)
{
    QByteArray record(92, '\0');
    WireWriter w(record.data(), Endian::Little);
    w.u8(0, quint8(profile.modelCode & 0x0F));
    w.u8(2, quint8(cameraCount(profile)));
    w.u8(3, profile.pal ? 1 : 0);
    w.u8(4, profile.firmware[0]);
    w.u8(5, profile.firmware[1]);
    w.u8(6, profile.firmware[2]);
    w.u8(59, profile.firmware[3]);
    w.u8(13, quint8(profile.sensors));
    w.u8(31, quint8(profile.alarms));
    w.u8(86, quint8(profile.audioChannels));
    w.u8(87, profile.audioType);
    return BrenikWire::frame(BrenikWire::ModelInfo, record);
}

// The index is the camera, the value its audio channel. Four cameras with two audio channels give
// 0, 1 and then 0xFF. The session also searches this map backward, from channel to camera.
QByteArray audioMapRecord(const BrenikProfile& profile)
{
    QByteArray map(16, char(0xFF));
    for (int i = 0; i < std::min(cameraCount(profile), profile.audioChannels); ++i)
        map[i] = char(i);
    return map;
}

QByteArray audioMap(const BrenikProfile& profile)
{
    return BrenikWire::frame(BrenikWire::ResAudioMap, audioMapRecord(profile));
}

QByteArray ptzType(const BrenikProfile& profile, int camera)
{
    QByteArray p(18, '\0');
    p[at(12)] = char(camera);
    // The range is tested before the shift, because the camera comes from a request byte and can
    // reach 255, and a shift that wide is undefined.
    const bool none = camera < 0 || camera >= 16 || (profile.ptzNoneMask & (1u << camera));
    const QByteArray name = none ? QByteArrayLiteral("NONE") : QByteArrayLiteral("PELCO-D");
    // Replaces as many bytes as the name has, so the payload stays 18 bytes long and the rest of
    // the name field stays zero.
    p.replace(at(14), name.size(), name);
    return BrenikWire::frame(BrenikWire::ResPtzType, p);
}

QByteArray cameraValues(int camera)
{
    // The camera's mask rectangle: the picture's width and height as the two scales, then its left, top, right
    // and bottom edges in those units. No camera of this recorder is masked, so the rectangle is empty.
    QByteArray p(8, '\0');
    p[at(12)] = char(camera);
    p[at(14)] = char(176);
    p[at(15)] = char(144);
    return BrenikWire::frame(BrenikWire::ResCameraValues, p);
}

QByteArray cameraNames(const BrenikProfile& profile)
{
    QByteArray p;
    for (int i = 0; i < cameraCount(profile); ++i) {
        QByteArray title = QStringLiteral("CAM %1").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1();
        // Each title fills 16 bytes, so camera n starts at 16 * n. "CAM 01" is followed by ten
        // zero bytes.
        title.resize(16, '\0');
        p.append(title);
    }
    return BrenikWire::frame(BrenikWire::ResCameraName, p);
}

QByteArray dvrStatus(quint16 motion, quint16 sensor, quint16 alarm, quint16 videoPresent)
{
    QByteArray p(16, '\0');
    WireWriter w(p.data(), Endian::Little);
    w.u16(at(14), motion);
    w.u16(at(16), sensor);
    w.u16(at(22), alarm);
    // The last field: with a 12-byte head it takes payload bytes 14 and 15, exactly the end of the
    // record.
    w.u16(at(26), videoPresent);
    return BrenikWire::frame(BrenikWire::ResDvrStatus, p);
}

// The open state travels in the head's sub-code, and there is no payload.
QByteArray audioDecStatus(bool open, quint8 result)
{
    return BrenikWire::frame(BrenikWire::StatusAudioDec, {}, result, open ? 1 : 0);
}

}
