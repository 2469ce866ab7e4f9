/*
 * Copies the all-channels entry, kept at index n behind the entries 0 to n-1, into each channel
 * whose list position equals n. Camera, record and event fields are handled independently, each by
 * its own position.
 */
#include "fastrig_m4/edit/M4AllChannelApply.h"

#include "fastrig_m4/M4Settings.h"

namespace M4AllChannelApply {

namespace {
constexpr int kScheduleBytes = 168;

void copyByte(ByteRecord &rec, int from, int to) { rec.SetU8(to, rec.U8(from)); }
} // namespace

void Apply(M4Settings &s, const Positions &at, const std::function<void()> &recordBudget)
{
    const int n = s.channels();
    if (n == 16 && at.loopThrough == 16) {
        M4CameraRecord &cam = s.camera();
        for (int c = 0; c < 16; ++c)
            copyByte(cam, cam.LoopThroughImpedanceAt() + 16, cam.LoopThroughImpedanceAt() + c);
    }
    if (at.record == n) {
        if (recordBudget)
            recordBudget();
        M4RecordRecord &rec = s.record();
        const int all = rec.EntryAt(n);
        for (int c = 0; c < n; ++c) {
            copyByte(rec, all + M4RecordRecord::Quality, rec.EntryAt(c) + M4RecordRecord::Quality);
            copyByte(rec, all + M4RecordRecord::RecordMode, rec.EntryAt(c) + M4RecordRecord::RecordMode);
            rec.SetBytes(rec.EntryAt(c) + M4RecordRecord::Schedule,
                         rec.Bytes(all + M4RecordRecord::Schedule, kScheduleBytes));
        }
    }
    M4EventRecord &ev = s.event();
    // `first` is the offset of element 0 and the source lies n places on: with 4 channels, byte
    // first + 4 goes to first through first + 3.
    const auto spread = [&](int position, int first) {
        if (position != n)
            return;
        for (int c = 0; c < n; ++c)
            copyByte(ev, first + n, first + c);
    };
    spread(at.sensor, ev.SensorTypeAt(0));
    spread(at.alarmSensor, ev.AlarmSensorAt(0));
    spread(at.alarmMotion, ev.AlarmMotionAt(0));
    spread(at.ftpTrigger, ev.FtpTriggerAt() + 1);
    // One list position governs two runs of n + 1 elements after the leading position byte. With 4
    // channels the first run takes offsets 1 to 5, so the second starts at 6, which is n + 2.
    spread(at.ftpTrigger, ev.FtpTriggerAt() + n + 2);
}

} // namespace M4AllChannelApply
