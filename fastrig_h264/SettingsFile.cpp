/*
 * Converts settings to and from the bytes of a settings file and does the disk work around that.
 * Save serializes through a SettingsImage and replaces the target file, while Open reads a bounded
 * amount and leaves every check of the content to Deserialize. Deserialize works out the layout
 * from the length, spreads the sections over an image and has that parsed into the settings.
 * Nothing in the settings changes until all checks have passed.
 */
#include "fastrig_h264/SettingsFile.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"
#include "fastrig_common/FastrigLog.h"
#include "fastrig_h264/H264Model.h"
#include "fastrig_h264/H264Settings.h"
#include "fastrig_h264/OldLayouts.h"
#include "fastrig_h264/SettingsImage.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <cerrno>

namespace SettingsFile {

namespace {

constexpr int kHeader = 4;

// Indexes 0, 2 and 6 are the camera, event and system sections. The conditions must agree with
// OldLayouts::ImageSize, which decides the version from the same sizes.
std::array<int, SettingsImage::Sections> sizesOf(int version, int n)
{
    auto sizes = SettingsImage::SectionSizes(n);
    if (version <= 2)
        sizes[0] = OldLayouts::OldCameraSize(n);
    if (version <= 1)
        sizes[2] = OldLayouts::OldEventSize(n);
    if (version <= 0)
        sizes[6] = OldLayouts::OldSystemSize;
    return sizes;
}

} // namespace

QByteArray Serialize(const H264Settings &settings)
{
    SettingsImage image;
    image.BuildSettingsImage(settings);
    QByteArray out(kHeader, '\0');
    WireWriter w(out.data(), Endian::Little);
    w.u16(0, quint16(settings.modelCode()));
    w.u16(2, quint16(settings.videoType()));
    const auto sizes = SettingsImage::SectionSizes(settings.channels());
    // In the image the sections start at fixed addresses with gaps between them; the file leaves
    // the gaps out. With 4 channels the record section is the 897 bytes from 0x0400.
    for (int s = 0; s < SettingsImage::Sections; ++s)
        out.append(image.bytes().mid(SettingsImage::Addresses()[s], sizes[s]));
    return out;
}

Result Deserialize(const QByteArray &data, H264Settings &settings)
{
    Result r;
    r.status = Status::Refused;
    if (data.size() < kHeader || data.size() > kMaxFileBytes)
        return r;
    const WireReader rd(data.constData(), Endian::Little);
    // Read as signed, a stored 0xFFFF becomes -1 and fails the range checks below.
    const qint16 model = qint16(rd.u16(0));
    const qint16 video = qint16(rd.u16(2));
    const int n = settings.channels();
    const int version = OldLayouts::GetFileVersion(int(data.size()) - kHeader, n);
    if (version < 0 || !H264Model::IsKnown(model) || H264Model::ChannelsOf(model) != n || video < 0 || video > 1)
        return r;
    SettingsImage image;
    const auto sizes = sizesOf(version, n);
    qsizetype pos = kHeader;
    for (int s = 0; s < SettingsImage::Sections; ++s) {
        // The length matched the layout exactly, so as many bytes go in as come out and the image
        // keeps its size.
        image.bytes().replace(SettingsImage::Addresses()[s], sizes[s], data.mid(pos, sizes[s]));
        pos += sizes[s];
    }
    // SetModel would empty the sections here. Fields that an older layout lacks have to keep their
    // present values, and the channel count was found equal above.
    settings.SetHeader(model, video);
    image.ParseSettingsImage(settings, version);
    r.status = Status::Ok;
    r.version = version;
    return r;
}

Result Save(const QString &path, const H264Settings &settings)
{
    Result r;
    const QFileInfo info(path);
    const bool existed = info.exists();
    const QFileDevice::Permissions before = existed ? QFile::permissions(path) : QFileDevice::Permissions();
    // A file saved earlier is read-only; it is made writable for its replacement and put back if that fails.
    if (existed)
        QFile::setPermissions(path, before | QFileDevice::WriteOwner);
    QSaveFile file(path);
    const QByteArray data = Serialize(settings);
    bool ok = file.open(QIODevice::WriteOnly);
    // Access is narrowed to the owner before any data is written, as the system section contains
    // user passwords.
    ok = ok && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write counts as a failure, so a partial file never replaces the target.
    ok = ok && file.write(data) == data.size();
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    // On failure an existing file gets back the permissions it had before the call.
    if (!ok) {
        r.error = file.errorString();
        if (existed)
            QFile::setPermissions(path, before);
        qCWarning(lcFastrig) << "settings file not saved:" << r.error;
        return r;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    r.status = Status::Ok;
    r.version = 3;
    return r;
}

Result Open(const QString &path, H264Settings &settings)
{
    Result r;
    // The file the user chose, through a link too, but a regular file at its end: a FIFO would hold the
    // window for ever, a device might never end.
    QFile file;
    const platform::RegularFile::Status opened =
        platform::RegularFile::open(path, file, platform::RegularFile::Links::Followed);
    if (opened != platform::RegularFile::Status::Ok) {
        r.error = platform::RegularFile::reason(opened);
        return r;
    }
    if (file.size() > kMaxFileBytes) {
        r.status = Status::Refused;
        return r;
    }
    // One byte more than allowed is requested, so a file that grew after the size test is still
    // refused by Deserialize for its length.
    const QByteArray data = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        r.error = file.errorString();
        return r;
    }
    return Deserialize(data, settings);
}

} // namespace SettingsFile
