/*
 * Checks that settings survive a trip through a .zvx file, that damaged files are refused without
 * touching the settings, and that three older layouts are converted to the current one. A file is
 * a four-byte header followed by the seven sections, and its layout is told from its length. The
 * tests fill settings with a known byte pattern, serialize them and compare bytes. For the older
 * layouts they cut the current bytes into sections and rebuild the old forms by hand.
 */
#include "H264Fixture.h"

#include "fastrig_h264/OldLayouts.h"
#include "fastrig_h264/SettingsFile.h"
#include "fastrig_h264/SettingsImage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Settings with every byte of every section set to something recognisable, reserved bytes included.
H264Settings patterned(int model, int video = 1)
{
    H264Settings s = defaultSettings(model, video);
    // k runs on across the sections, so equal offsets in two sections normally hold different
    // values. Because 7 is odd, k * 7 taken modulo 256 repeats only after 256 bytes: 7, 14, 21 and
    // so on, with the 37th byte wrapping to 3.
    int k = 1;
    for (ByteRecord *r : {static_cast<ByteRecord *>(&s.camera), static_cast<ByteRecord *>(&s.record),
                          static_cast<ByteRecord *>(&s.event), static_cast<ByteRecord *>(&s.playback),
                          static_cast<ByteRecord *>(&s.display), static_cast<ByteRecord *>(&s.network)})
        for (int i = 0; i < r->size(); ++i)
            r->SetU8(i, quint8(k++ * 7));
    // The system section keeps its defaults apart from this one reserved byte.
    s.system.SetU8(SystemSection::Reserved845, 0x33);
    return s;
}

// Gives an empty array when the file can't be opened, so the size checks of the callers fail
// instead of the read.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SettingsFile, SaveThenOpenIsByteExact)
{
    QTemporaryDir dir;
    for (int model : {12, 17, 21}) {
        const H264Settings s = patterned(model);
        const QString path = dir.filePath(QStringLiteral("m%1.zvx").arg(model));
        ASSERT_EQ(SettingsFile::Save(path, s).status, SettingsFile::Status::Ok);
        const QByteArray bytes = readAll(path);
        EXPECT_EQ(bytes.size(), 4 + SettingsImage::ImageSize(s.channels()));
        // The mask keeps the owner, group and other bits and leaves out Qt's separate bits for the
        // current user. A saved file must be readable by its owner and carry no other permission.
        EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner);
        // The target starts with video type 0, and for model 17 as a model 14, so Open has to
        // bring both values over from the file.
        H264Settings back(model == 17 ? 14 : model, 0);
        const auto r = SettingsFile::Open(path, back);
        ASSERT_EQ(r.status, SettingsFile::Status::Ok);
        EXPECT_EQ(r.version, 3);
        EXPECT_EQ(back.modelCode(), model);
        EXPECT_EQ(back.videoType(), 1);
        EXPECT_EQ(SettingsFile::Serialize(back), bytes);
        // Opening must leave the file as read-only as saving made it.
        EXPECT_EQ(QFile::permissions(path) & 0x7077, QFileDevice::ReadOwner);
    }
}

TEST(SettingsFile, HeaderAndSavingOverFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.zvx");
    ASSERT_EQ(SettingsFile::Save(path, patterned(14)).status, SettingsFile::Status::Ok);
    // 4 header bytes and the 4082-byte image of an 8-channel model.
    EXPECT_EQ(readAll(path).size(), 4086);
    // Saving a 4-channel model over the read-only, longer file leaves exactly its own bytes.
    ASSERT_EQ(SettingsFile::Save(path, patterned(12)).status, SettingsFile::Status::Ok);
    const QByteArray bytes = readAll(path);
    EXPECT_EQ(bytes.size(), 3006);
    // The header holds the model code and then the video type, low byte first: 0C 00 is 12 and 01
    // 00 is 1.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("0C000100"));
    H264Settings back(12);
    EXPECT_EQ(SettingsFile::Open(path, back).version, 3);
    // A folder that cannot be written reports the failure.
    EXPECT_EQ(SettingsFile::Save(dir.filePath("missing/x.zvx"), patterned(12)).status, SettingsFile::Status::Failed);
}

TEST(SettingsFile, RefusedFilesChangeNothing)
{
    // Model and video type both differ from those in the good file, so a refusal that had already
    // copied part of the header would show.
    const H264Settings before = patterned(12, 0);
    QByteArray good = SettingsFile::Serialize(patterned(13, 1));
    QByteArray otherModel = good;
    // 11 is a code for which H264Model has no name.
    otherModel[0] = 11;
    QByteArray wrongChannels = good;
    // 15 is a 16-channel model, but the bytes that follow are the image of a 4-channel one.
    wrongChannels[0] = 15;
    QByteArray badVideo = good;
    badVideo[2] = 7;
    // The list also has an empty file, one shorter than the header, one a byte short, an intact
    // file for 8 channels and one with a long tail.
    for (const QByteArray &bad : {QByteArray(), good.left(3), good.left(good.size() - 1),
                                  SettingsFile::Serialize(patterned(14)), otherModel, wrongChannels, badVideo,
                                  good + QByteArray(40000, '\0')}) {
        H264Settings s = before;
        EXPECT_EQ(SettingsFile::Deserialize(bad, s).status, SettingsFile::Status::Refused) << bad.size();
        EXPECT_EQ(s.modelCode(), 12);
        EXPECT_EQ(s.videoType(), 0);
        EXPECT_EQ(SettingsFile::Serialize(s), SettingsFile::Serialize(before));
    }
    // The undamaged bytes are accepted by the same settings, so each refusal above comes from the
    // change made to the file.
    H264Settings s = before;
    EXPECT_EQ(SettingsFile::Deserialize(good, s).status, SettingsFile::Status::Ok);
    EXPECT_EQ(s.modelCode(), 13);
}

TEST(SettingsFile, FileVersionsByLength)
{
    // size is the image without its header. For 4 channels, layout 2 is 16 bytes shorter than
    // layout 3 (4 bytes for each picture), layout 1 another 255 shorter (event) and layout 0
    // another 40 (2 bytes for each of 20 users). -1 means that no layout has this length: 4082
    // fits 8 channels, not 4.
    struct Row { int size, version; };
    for (const Row &r : {Row {3002, 3}, Row {2986, 2}, Row {2731, 1}, Row {2691, 0}, Row {4082, -1}, Row {3001, -1}})
        EXPECT_EQ(OldLayouts::GetFileVersion(r.size, 4), r.version) << r.size;
    EXPECT_EQ(OldLayouts::ImageSize(0, 16) + 4, 5887);
    // 4082 less 4 bytes for each of 8 pictures is 4050, and the header makes it 4054.
    EXPECT_EQ(OldLayouts::ImageSize(2, 8) + 4, 4054);
}

// Older layouts, built here from a known model by their own tables, come back as the current sections.
TEST(SettingsFile, OlderLayoutsAreConverted)
{
    const int n = 4;
    const H264Settings known = patterned(12);
    const QByteArray current = SettingsFile::Serialize(known);
    const auto sizes = SettingsImage::SectionSizes(n);
    QVector<QByteArray> section;
    // Starts after the header. The sections follow each other without gaps in the file, unlike in
    // the image, so adding up the sizes finds each one.
    int pos = 4;
    for (int sz : sizes) {
        section.append(current.mid(pos, sz));
        pos += sz;
    }
    // Camera of layouts 0..2: titles and PTZ as they are, 4-byte pictures.
    QByteArray oldCamera = section[0].left(3) + section[0].mid(3, 24 * n);
    // Pictures start after 3 bytes and 24 bytes per title and PTZ entry, at 99 for 4 channels.
    // Each takes 8 bytes now, of which the old layout has the first 4.
    for (int i = 0; i < n; ++i)
        oldCamera += section[0].mid(3 + 24 * n + 8 * i, 4);
    oldCamera += QByteArray(9, '\x11');
    // Event of layouts 0 and 1, field by field from the current bytes.
    const EventSection &e = known.event;
    auto cur = [&](int at, int len) { return e.Bytes(at, len); };
    // The \x01 bytes fill places of the old layout that take nothing from the current section. The
    // order of the pieces is the old layout itself, so moving one shifts all that follow.
    QByteArray oldEvent = cur(0, n) + cur(e.ZoneAt(0), 50 * n) + cur(e.MotionTraceAt(), 5) + "\x01"
        + cur(e.SensorSelectedAt(), 1) + cur(e.SensorTypeAt(0), n) + "\x01" + cur(e.ChannelLinkAt(0), n)
        + cur(e.EventPopupSensorAt(), 3) + "\x01" + cur(e.AlarmSensorSelectedAt(), n + 3)
        + cur(e.AlarmMotionAt(0), n + 1) + cur(e.RelayTimeAt(), 3) + "\x01" + cur(e.PostAlarmRecordAt(), 1)
        + QByteArray(3, '\x01') + cur(e.FtpAt(), 72) + cur(e.FtpTriggerSelectedAt(), 2 * n + 3) + "\x01"
        + cur(e.EmailAt(), 216) + cur(e.EmailAt() + 251, 1) + QByteArray(3, '\x01') + cur(e.FtpServerIpAt(), 68)
        + QByteArray(4, '\x01');
    // For 4 channels the pieces add up to 620 bytes, 255 fewer than the current 875. A wrong
    // length here would be a mistake in the test data, not in the conversion.
    ASSERT_EQ(oldEvent.size(), OldLayouts::OldEventSize(n));
    // System of layout 0: 36-byte users with 7-character passwords.
    const SystemSection &sy = known.system;
    QByteArray oldSystem = sy.Bytes(0, 13) + QByteArray(11, '\0');
    for (int i = 0; i < 20; ++i) {
        const int u = SystemSection::UserAt(i);
        // 17 + 1 + 10 + 8 makes 36 bytes. The first 17 are the 10 bytes before the password and
        // its 7 characters, and the zero ends the password.
        oldSystem += sy.Bytes(u, 17) + '\0' + sy.Bytes(u + 20, 10) + QByteArray(8, '\0');
    }
    oldSystem += sy.Bytes(784, 2) + sy.Bytes(786, 50) + sy.Bytes(836, 2) + QByteArray(2, '\0') + sy.Bytes(840, 24)
        + sy.Bytes(864, 3) + QByteArray(5, '\0');
    ASSERT_EQ(oldSystem.size(), OldLayouts::OldSystemSize);

    auto file = [&](const QByteArray &camera, const QByteArray &event, const QByteArray &system) {
        return current.left(4) + camera + section[1] + event + section[3] + section[4] + section[5] + system;
    };
    // The index is the layout number: 0 has the old camera, event and system, 1 the old camera and
    // event, 2 only the old camera.
    const QByteArray layouts[3] = {file(oldCamera, oldEvent, oldSystem), file(oldCamera, oldEvent, section[6]),
                                   file(oldCamera, section[2], section[6])};
    for (int version = 0; version < 3; ++version) {
        // Starting from defaults and not from the pattern means that matching bytes must have come
        // out of the file.
        H264Settings s = defaultSettings(12);
        s.camera.SetU8(CameraSection::Reserved1, 0x99);
        const auto r = SettingsFile::Deserialize(layouts[version], s);
        ASSERT_EQ(r.status, SettingsFile::Status::Ok);
        EXPECT_EQ(r.version, version);
        // The conversion leaves this byte of the target as it was, taking neither the file's value
        // nor a default.
        EXPECT_EQ(s.camera.U8(CameraSection::Reserved1), 0x99);
        EXPECT_EQ(s.camera.Bytes(s.camera.TitleAt(0), 24 * n), known.camera.Bytes(known.camera.TitleAt(0), 24 * n));
        for (int i = 0; i < n; ++i) {
            const int at = s.camera.PictureAt(i);
            EXPECT_EQ(s.camera.Bytes(at, 4), known.camera.Bytes(at, 4));
            // The old 4-byte picture has no room for these two, so the conversion has to supply 1
            // and 9.
            EXPECT_EQ(s.camera.U8(at + CameraSection::VerticalAperture), 1);
            EXPECT_EQ(s.camera.U8(at + CameraSection::ColorGain), 9);
        }
        EXPECT_EQ(s.record.bytes(), known.record.bytes());
        if (version <= 1) {
            EXPECT_EQ(s.event.Bytes(s.event.AlarmSensorAt(0), n + 1), e.Bytes(e.AlarmSensorAt(0), n + 1));
            // These five bytes come back as ones, not as the pattern held in the known settings.
            EXPECT_EQ(s.event.Bytes(s.event.EmailAt() + EventSection::MailContents, 5), QByteArray(5, '\x01'));
            EXPECT_EQ(s.event.Bytes(s.event.FtpServerIpAt(), 68), e.Bytes(e.FtpServerIpAt(), 68));
            EXPECT_EQ(s.event.Bytes(s.event.ZoneAt(0), 50 * n), e.Bytes(e.ZoneAt(0), 50 * n));
        } else {
            EXPECT_EQ(s.event.bytes(), e.bytes());
        }
        if (version == 0) {
            for (int i = 0; i < 20; ++i) {
                const int u = SystemSection::UserAt(i);
                // The current password field has 9 places, so the 7 old characters are followed by
                // two zeros.
                EXPECT_EQ(s.system.Bytes(u + 10, 9), sy.Bytes(u + 10, 7) + QByteArray(2, '\0'));
                EXPECT_EQ(s.system.Bytes(u + 20, 10), sy.Bytes(u + 20, 10));
            }
            EXPECT_EQ(s.system.Bytes(786, 50), sy.Bytes(786, 50));
            EXPECT_EQ(s.system.Bytes(840, 24), sy.Bytes(840, 24));
        }
    }
}

} // namespace
