/*
 * Recognises older settings layouts by their total size and copies their camera, event and system
 * sections into the current ones. Each converter reads fixed offsets of the old section and writes
 * through the current section's own offsets. A source that is too short changes nothing, and
 * target fields that are not written keep their values, so the target should already hold sensible
 * settings.
 */
#include "fastrig_h264/OldLayouts.h"

#include "fastrig_h264/SettingsImage.h"
#include "fastrig_h264/H264Settings.h"

namespace OldLayouts {

int OldCameraSize(int n) { return 28 * n + 12; }
int OldEventSize(int n) { return 57 * n + 392; }

// The differences add up going back: layout 2 has the old camera section, layout 1 also the old
// event section, and layout 0 all three. Starting from the current size, each step swaps one
// section's size.
int ImageSize(int version, int n)
{
    int total = SettingsImage::ImageSize(n);
    if (version <= 2)
        total += OldCameraSize(n) - CameraSection::Size(n);
    if (version <= 1)
        total += OldEventSize(n) - EventSection::Size(n);
    if (version <= 0)
        total += OldSystemSize - SystemSection::Size;
    return total;
}

int GetFileVersion(int dataSize, int channels)
{
    // The first match wins, so the current layout would take precedence if two layouts had the
    // same size.
    for (int version : {3, 0, 1, 2})
        if (dataSize == ImageSize(version, channels))
            return version;
    return -1;
}

// Old order: three leading bytes, all titles, all PTZ records, then all pictures. With 4 channels
// these start at 3, 67 and 99. Byte 1 and the 9 bytes at the end are not taken over.
void ConvertCameraSection(QByteArrayView old, CameraSection &camera)
{
    const int n = camera.channels();
    if (old.size() < OldCameraSize(n))
        return;
    camera.SetU8(CameraSection::SequenceTime, quint8(old[0]));
    camera.SetU8(CameraSection::Spot, quint8(old[2]));
    for (int i = 0; i < n; ++i) {
        camera.SetBytes(camera.TitleAt(i), old.sliced(3 + 16 * i, 16));
        camera.SetBytes(camera.PtzAt(i), old.sliced(3 + 16 * n + 8 * i, 8));
        camera.SetBytes(camera.PictureAt(i), old.sliced(3 + 24 * n + 4 * i, 4));
        // The old picture record brings only four bytes; these two values are set to fixed numbers
        // instead.
        camera.SetU8(camera.PictureAt(i) + CameraSection::VerticalAperture, 1);
        camera.SetU8(camera.PictureAt(i) + CameraSection::ColorGain, 9);
    }
}

// The source offsets are sums of the per-channel tables passed so far, hence the growing multiple
// of n. Gaps between them, such as 51n + 5 or 53n + 11, are old bytes that are deliberately not
// read.
void ConvertEventSection(QByteArrayView old, EventSection &e)
{
    const int n = e.channels();
    // This test covers every slice below, the furthest of which ends at 57n + 388.
    if (old.size() < OldEventSize(n))
        return;
    auto take = [&](int to, int from, int length) { e.SetBytes(to, old.sliced(from, length)); };
    take(e.SensitivityAt(0), 0, n);
    take(e.ZoneAt(0), n, 50 * n);
    take(e.MotionTraceAt(), 51 * n, 1);
    take(e.EventPopupAt(), 51 * n + 1, 2);
    take(e.EventPopdownMotionAt(), 51 * n + 3, 1);
    take(e.MatrixEventPopupAt(), 51 * n + 4, 1);
    take(e.SensorSelectedAt(), 51 * n + 6, 1);
    take(e.SensorTypeAt(0), 51 * n + 7, n);
    take(e.ChannelLinkAt(0), 52 * n + 8, n);
    take(e.EventPopupSensorAt(), 53 * n + 8, 2);
    take(e.EventPopdownSensorAt(), 53 * n + 10, 1);
    take(e.AlarmSensorSelectedAt(), 53 * n + 12, 1);
    take(e.AlarmSensorAt(0), 53 * n + 13, n + 1);
    take(e.AlarmMotionSelectedAt(), 54 * n + 14, 1);
    take(e.AlarmMotionAt(0), 54 * n + 15, n + 1);
    take(e.RelayTimeAt(), 55 * n + 16, 1);
    take(e.AlarmRecordFailAt(), 55 * n + 17, 1);
    take(e.AlarmRecordWarningAt(), 55 * n + 18, 1);
    take(e.PostAlarmRecordAt(), 55 * n + 20, 1);
    take(e.FtpAt(), 55 * n + 24, 72);
    take(e.FtpTriggerSelectedAt(), 55 * n + 96, 1);
    take(e.FtpTriggerSensorAt(0), 55 * n + 97, n + 1);
    take(e.FtpTriggerMotionAt(0), 56 * n + 98, n + 1);
    const int mail = e.EmailAt();
    // For 4 channels the old e-mail block starts at 328. Its parts are copied singly because the
    // offsets inside the current block are named separately.
    const int oldMail = 57 * n + 100;
    take(mail, oldMail, 4);
    take(mail + EventSection::EmailReceive, oldMail + 4, 128);
    take(mail + EventSection::Authentication, oldMail + 132, 3);
    take(mail + EventSection::EmailSendAddress, oldMail + 136, 32);
    take(mail + EventSection::AuthenticationPassword, oldMail + 168, 13);
    take(mail + EventSection::AuthenticationId, oldMail + 184, 32);
    e.Fill(mail + EventSection::MailContents, 5, 1);
    take(e.EmailAt() + EventSection::EmailSize, 57 * n + 316, 1); // first byte of the 4 reserved bytes after e-mail
    take(e.FtpServerIpAt(), 57 * n + 320, 32);
    take(e.SmtpServerIpAt(), 57 * n + 352, 32);
    take(e.SmtpPortAt(), 57 * n + 384, 4);
}

void ConvertSystemSection(QByteArrayView old, SystemSection &s)
{
    if (old.size() < OldSystemSize)
        return;
    auto take = [&](int to, int from, int length) { s.SetBytes(to, old.sliced(from, length)); };
    take(SystemSection::DvrName, 0, 13);
    for (int i = 0; i < SystemSection::MaxUsers; ++i) {
        // The old user table starts at 24 with 36 bytes per user, so the third user begins at 96.
        const int from = 24 + 36 * i;
        const int to = SystemSection::UserAt(i);
        take(to + SystemSection::UserName, from, 10);
        take(to + SystemSection::UserPassword, from + 10, 7);
        // The old password has 7 bytes. The two after it are cleared so that no end of a
        // previously held password remains.
        s.Fill(to + SystemSection::UserPassword + 7, 2, 0);
        take(to + SystemSection::ChannelMask, from + 18, 4);
        take(to + SystemSection::PtzControl, from + 22, 6);
    }
    take(SystemSection::UserCount, 744, 1);
    take(SystemSection::AutoKeyLock, 745, 1);
    // These 44 bytes move as one run, which relies on the current section keeping the same fields
    // in the same order from TimeFormat on.
    take(SystemSection::TimeFormat, 746, 44);
    take(SystemSection::BuzzerSensor, 790, 6);
    take(SystemSection::Language1, 796, 1);
    take(SystemSection::Language2, 797, 1);
    take(SystemSection::Reserved840, 800, 8);
    take(SystemSection::AuxPorts, 808, 16);
    take(SystemSection::DvrId, 824, 1);
    take(SystemSection::DvrId + 1, 825, 1);
    take(SystemSection::MatrixStart, 826, 1);
}

} // namespace OldLayouts
