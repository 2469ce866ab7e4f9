/*
 * Converts the device's login report between its struct and 2,700 wire bytes. A fixed head is
 * followed by three tables of 16 entries each, for sensors, cameras and alarms, and by a short
 * tail of audio settings. The entry helpers take the absolute offset of their entry, and the two
 * WriteRecord and ReadRecord functions must keep identical offsets.
 */
#include "client/net/SystemInfoHeader.h"

#include "client/net/WireReader.h"

namespace {

// The head ends with a 32-bit value at 236, so the first table starts at 240.
constexpr int kSensorAt = 240;
constexpr int kCameraAt = 832;
constexpr int kAlarmAt = 2096;
constexpr int kTailAt = 2688;
// One name table takes 16 * 37 = 592 bytes, the same for sensors and alarms.
constexpr int kNameEntries = SYSTEMINFO_HEADER::kMaxChannels * SYSTEMINFO_NAME_ENTRY::kWireSize;
// These checks chain the tables without gaps: 240 + 592 = 832, 832 + 16 * 79 = 2096, 2096 + 592 =
// 2688, and the 12 tail bytes end at 2700. Changing an entry size stops the build until the
// offsets follow.
static_assert(kSensorAt + kNameEntries == kCameraAt);
static_assert(kCameraAt + SYSTEMINFO_HEADER::kMaxChannels * SYSTEMINFO_CAMERA_ENTRY::kWireSize == kAlarmAt);
static_assert(kAlarmAt + kNameEntries == kTailAt);
static_assert(kTailAt + 8 + 4 == SYSTEMINFO_HEADER::kWireSize);

void writeName(WireWriter &w, int at, const SYSTEMINFO_NAME_ENTRY &e)
{
    w.bytes(at, e.abtReserved, 4);
    w.bytes(at + 4, e.szName, 33);
}

void readName(const WireReader &r, int at, SYSTEMINFO_NAME_ENTRY &e)
{
    r.bytes(at, e.abtReserved, 4);
    r.bytes(at + 4, e.szName, 33);
}

// The parts add up to the entry size, 64 + 4 + 1 + 4 + 4 + 1 + 1 = 79. Everything after the title
// sits at unaligned offsets or in single bytes, hence the access field by field.
void writeCamera(WireWriter &w, int at, const SYSTEMINFO_CAMERA_ENTRY &e)
{
    w.bytes(at, e.szTitle, 64);
    w.bytes(at + 64, e.abtReserved1, 4);
    w.u8(at + 68, e.btStatusValid);
    w.bytes(at + 69, e.abtStatus, 4);
    w.bytes(at + 73, e.abtReserved2, 4);
    w.u8(at + 77, e.btPTZ);
    w.u8(at + 78, e.btAudio);
}

void readCamera(const WireReader &r, int at, SYSTEMINFO_CAMERA_ENTRY &e)
{
    r.bytes(at, e.szTitle, 64);
    r.bytes(at + 64, e.abtReserved1, 4);
    e.btStatusValid = r.u8(at + 68);
    r.bytes(at + 69, e.abtStatus, 4);
    r.bytes(at + 73, e.abtReserved2, 4);
    e.btPTZ = r.u8(at + 77);
    e.btAudio = r.u8(at + 78);
}

} // namespace

void WriteRecord(char *out, const SYSTEMINFO_HEADER &rec, Endian order)
{
    WireWriter w(out, order);
    w.bytes(0, rec.abtReserved0, 208);
    w.u8(208, rec.btAudioCount);
    w.u8(209, rec.btCameraCount);
    w.u8(210, rec.btSensorCount);
    w.u8(211, rec.btAlarmCount);
    w.u32(212, rec.dwVideoLossMask);
    w.u32(216, rec.dwDeviceValue);
    w.u32(220, rec.dwFirmwareVersion);
    w.u32(224, rec.dwReserved224);
    w.u32(228, rec.dwCameraMask);
    w.u32(232, rec.dwUserRights);
    w.u32(236, rec.dwDeviceType);
    // All 16 slots are written whatever the count fields say, since the tables have a fixed place.
    // Camera index 2, for example, starts at 832 + 2 * 79 = 990.
    for (int i = 0; i < SYSTEMINFO_HEADER::kMaxChannels; ++i) {
        writeName(w, kSensorAt + i * SYSTEMINFO_NAME_ENTRY::kWireSize, rec.astSensor[i]);
        writeCamera(w, kCameraAt + i * SYSTEMINFO_CAMERA_ENTRY::kWireSize, rec.astCamera[i]);
        writeName(w, kAlarmAt + i * SYSTEMINFO_NAME_ENTRY::kWireSize, rec.astAlarm[i]);
    }
    // The tail offsets are plain numbers, so they have to be changed by hand if kTailAt moves.
    w.u8(2688, rec.btPAL);
    w.u8(2689, rec.btReserved2689);
    w.u8(2690, rec.btAudioType);
    w.u8(2691, rec.btASampleType);
    w.u8(2692, rec.btAudioChannels);
    w.u8(2693, rec.btBitsPerSample);
    w.u16(2694, rec.wSamplesPerSec);
    w.u32(2696, rec.dwAudioBufferSize);
}

void ReadRecord(const char *in, SYSTEMINFO_HEADER *rec, Endian order)
{
    // No reset is needed before reading, because every field of the record, reserved ones
    // included, is overwritten below. A field added to the struct must be read here too.
    const WireReader r(in, order);
    r.bytes(0, rec->abtReserved0, 208);
    rec->btAudioCount = r.u8(208);
    rec->btCameraCount = r.u8(209);
    rec->btSensorCount = r.u8(210);
    rec->btAlarmCount = r.u8(211);
    rec->dwVideoLossMask = r.u32(212);
    rec->dwDeviceValue = r.u32(216);
    rec->dwFirmwareVersion = r.u32(220);
    rec->dwReserved224 = r.u32(224);
    rec->dwCameraMask = r.u32(228);
    rec->dwUserRights = r.u32(232);
    rec->dwDeviceType = r.u32(236);
    for (int i = 0; i < SYSTEMINFO_HEADER::kMaxChannels; ++i) {
        readName(r, kSensorAt + i * SYSTEMINFO_NAME_ENTRY::kWireSize, rec->astSensor[i]);
        readCamera(r, kCameraAt + i * SYSTEMINFO_CAMERA_ENTRY::kWireSize, rec->astCamera[i]);
        readName(r, kAlarmAt + i * SYSTEMINFO_NAME_ENTRY::kWireSize, rec->astAlarm[i]);
    }
    rec->btPAL = r.u8(2688);
    rec->btReserved2689 = r.u8(2689);
    rec->btAudioType = r.u8(2690);
    rec->btASampleType = r.u8(2691);
    rec->btAudioChannels = r.u8(2692);
    rec->btBitsPerSample = r.u8(2693);
    rec->wSamplesPerSec = r.u16(2694);
    rec->dwAudioBufferSize = r.u32(2696);
}
