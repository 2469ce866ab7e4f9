/*
 * Converts the settings to and from one flat byte block and moves that block to and from disk.
 * Save serializes the current variant and replaces the file in one step; Open checks the kind and
 * size of the file, reads it and hands the bytes to Deserialize. The settings change only in
 * Deserialize, after its checks have passed. A Result starts as Failed, so an early return that
 * sets only the error text already reports failure.
 */
#include "fastrig_m4/M4SettingsFile.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"
#include "fastrig_common/FastrigLog.h"
#include "fastrig_m4/M4Model.h"
#include "fastrig_m4/M4Settings.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace M4SettingsFile {

namespace {
// One byte for the model code and two for the video type.
constexpr int kHeader = 3;
// The length of the 16-channel file, the longest of the three; Open refuses a larger one before
// reading it.
constexpr qint64 kMaxFile = 4458;
} // namespace

int FileLength(int n)
{
    return kHeader + M4CameraRecord::Size(n) + M4RecordRecord::Size(n) + M4EventRecord::Size(n)
        + M4PlaybackRecord::Size + M4DisplayRecord::Size + M4NetworkRecord::Size + M4SystemRecord::Size;
}

QByteArray Serialize(const M4Settings &s)
{
    QByteArray out(kHeader, '\0');
    out[0] = char(s.modelCode());
    // The video type is narrowed to 16 bits and read back as signed: -1 is stored as FF FF and
    // returns as -1.
    WireWriter(out.data(), Endian::Little).u16(1, quint16(qint16(s.videoType())));
    // This order is the file layout and has to match the list in Deserialize.
    for (const ByteRecord *r : {static_cast<const ByteRecord *>(&s.camera()), static_cast<const ByteRecord *>(&s.record()),
                                static_cast<const ByteRecord *>(&s.event()), static_cast<const ByteRecord *>(&s.playback),
                                static_cast<const ByteRecord *>(&s.display), static_cast<const ByteRecord *>(&s.network),
                                static_cast<const ByteRecord *>(&s.system)})
        out.append(r->bytes());
    return out;
}

Result Deserialize(const QByteArray &data, M4Settings &s)
{
    Result r;
    r.status = Status::Refused;
    if (data.size() < kHeader)
        return r;
    const int n = M4Model::ChannelsOfCode(quint8(data[0]));
    // The exact length is checked before s is touched, so a refusal leaves it unchanged and the
    // slices below stay within the data.
    if (!n || data.size() != FileLength(n))
        return r;
    // Has to come before the loop: camera(), record() and event() pick their records, and so the
    // sizes read, by the current variant.
    s.SetVariant(n);
    s.SetVideoType(qint16(WireReader(data.constData(), Endian::Little).u16(1)));
    qsizetype pos = kHeader;
    for (ByteRecord *rec : {static_cast<ByteRecord *>(&s.camera()), static_cast<ByteRecord *>(&s.record()),
                            static_cast<ByteRecord *>(&s.event()), static_cast<ByteRecord *>(&s.playback),
                            static_cast<ByteRecord *>(&s.display), static_cast<ByteRecord *>(&s.network),
                            static_cast<ByteRecord *>(&s.system)}) {
        rec->Assign(QByteArrayView(data).sliced(pos, rec->size()));
        pos += rec->size();
    }
    r.status = Status::Ok;
    return r;
}

Result Save(const QString &path, const M4Settings &settings)
{
    Result r;
    const bool existed = QFileInfo::exists(path);
    const QFileDevice::Permissions before = existed ? QFile::permissions(path) : QFileDevice::Permissions();
    // A file saved earlier is read-only; it is made writable for its replacement and put back if that fails.
    if (existed)
        QFile::setPermissions(path, before | QFileDevice::WriteOwner);
    QSaveFile file(path);
    const QByteArray data = Serialize(settings);
    // Permissions are narrowed before the write because the data contains passwords. The chain
    // stops at the first failure, and a short write counts as one.
    bool ok = file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(data) == data.size();
    // Only commit puts the new contents at the path; after cancelWriting the earlier file keeps
    // its contents.
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    if (!ok) {
        r.error = file.errorString();
        if (existed)
            QFile::setPermissions(path, before);
        qCWarning(lcFastrig) << "settings file not saved:" << r.error;
        return r;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    r.status = Status::Ok;
    return r;
}

Result Open(const QString &path, M4Settings &settings)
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
    if (file.size() > kMaxFile) {
        r.status = Status::Refused;
        return r;
    }
    // Asks for one byte more than the limit, so a file that grew after the size check yields 4459
    // bytes and Deserialize refuses it.
    const QByteArray data = file.read(kMaxFile + 1);
    if (file.error() != QFileDevice::NoError) {
        r.error = file.errorString();
        return r;
    }
    return Deserialize(data, settings);
}

} // namespace M4SettingsFile
