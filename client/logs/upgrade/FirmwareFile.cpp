#include "client/logs/upgrade/FirmwareFile.h"

#include "client/net/ModelType.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <optional>

namespace {

constexpr char kHeadTag[4] = {'\x01', 's', 'p', 'u'};

// The bytes at offset, or nothing when they do not lie wholly inside the device or cannot be read.
std::optional<QByteArray> ReadAt(QIODevice &device, qint64 size, qint64 offset, int length)
{
    if (offset < 0 || length <= 0 || offset > size - length || !device.seek(offset))
        return std::nullopt;
    QByteArray bytes = device.read(length);
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

QString VersionText(const QByteArray &four)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(quint8(four[0]))
        .arg(quint8(four[1]))
        .arg(quint8(four[2]))
        .arg(quint8(four[3]));
}

} // namespace

int FirmwareFile::FamilyOfTailTag(quint8 tag)
{
    switch (tag) {
    case 31:
    case 34:
        return DEVICE_SERIES_MB40NN;
    case 37:
        return DEVICE_SERIES_MC60NN;
    case 170:
    case 171:
    case 172:
    case 173:
        return DEVICE_SERIES_NVR;
    default:
        return 0;
    }
}

FirmwareInfo FirmwareFile::Recognise(const QString &path)
{
    // The operator's choice, read on the window's thread: only a regular file, so that a FIFO or a device
    // typed into the chooser is turned away at once instead of holding the window.
    QFile file;
    if (platform::RegularFile::open(path, file, platform::RegularFile::Links::Followed)
        != platform::RegularFile::Status::Ok)
        return {};
    return Recognise(file);
}

FirmwareInfo FirmwareFile::Recognise(QIODevice &device)
{
    FirmwareInfo info;
    const qint64 size = device.size();
    // The channel byte at size - 5 is the earliest tail field: a shorter file has no tail.
    const auto tag = size >= 5 ? ReadAt(device, size, size - 2, 1) : std::nullopt;
    if (const int family = tag ? FamilyOfTailTag(quint8(tag->at(0))) : 0) {
        const auto channels = ReadAt(device, size, size - 5, 1);
        const auto version = ReadAt(device, size, 0, 4);
        if (!channels || !version)
            return {};
        info.family = family;
        info.version = VersionText(*version);
        info.channels = QString::number(qint8(channels->at(0)));
        return info;
    }
    // The tag and the version must be whole; the entries count only as far as they lie inside the file.
    const auto head = ReadAt(device, size, 0, 8);
    if (!head || !head->startsWith(QByteArray(kHeadTag, 4)))
        return {};
    info.family = DEVICE_SERIES_VELMAR;
    info.version = VersionText(head->mid(4, 4));
    QStringList counts;
    for (int k = 0; k < kHeadEntries; ++k) {
        const auto kind = ReadAt(device, size, kHeadEntryStart + qint64(kHeadEntrySize) * k, 4);
        if (!kind)
            break;
        switch (qFromLittleEndian<quint32>(kind->constData())) {
        case 1: counts << QStringLiteral("4"); break;
        case 2: counts << QStringLiteral("8"); break;
        case 3: counts << QStringLiteral("16"); break;
        default: break;
        }
    }
    info.channels = counts.join(QLatin1Char(','));
    return info;
}
