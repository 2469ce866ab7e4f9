/*
 * Reads a firmware package and cuts the parts meant for one recorder model into upgrade frames.
 * parse() checks the file and picks the model entry; infoFrame() then announces the sizes and
 * dataFrames() yields the blocks and the end request. The bounds are checked once, in parse(), and
 * the later methods rely on that.
 */
#include "client/net/velmar/VelmarFirmware.h"

#include "client/net/WireReader.h"
#include "client/net/velmar/PrtcRequestBuilder.h"

#include <cstring>

namespace {
constexpr unsigned char kSignature[4] = {0x01, 0x73, 0x70, 0x75}; // 0x01 "spu"

// A little-endian word of the file; bytes past its end read as zero.
quint32 wordAt(const QByteArray& file, qint64 at)
{
    // A word that the end of the file cuts short counts as zero as a whole.
    if (at < 0 || at + 4 > file.size())
        return 0;
    return WireReader(file.constData() + at, Endian::Little).u32(0);
}
}

quint32 VelmarFirmware::modelCode(int cameraCount)
{
    switch (cameraCount) {
    case 4: return 1;
    case 8: return 2;
    case 16: return 3;
    default: return 0;
    }
}

std::optional<VelmarFirmware> VelmarFirmware::parse(QByteArray file, int cameraCount)
{
    // The size test comes first, as the comparison reads four bytes.
    if (file.size() < 4 || qint64(file.size()) > kMaxPackageBytes
        || std::memcmp(file.constData(), kSignature, sizeof kSignature) != 0)
        return std::nullopt;
    VelmarFirmware package;
    package.m_headerWord = wordAt(file, 4);
    const quint32 code = modelCode(cameraCount);
    // The first matching entry wins. Entries are 196 bytes long, so entry 1 starts at 12 + 196 =
    // 208.
    for (int m = 0; m < kModels && !package.m_parts; ++m) {
        const qint64 entry = kModelsAt + qint64(m) * kModelBytes;
        if (wordAt(file, entry) != code)
            continue;
        std::array<Part, kParts> parts;
        for (int p = 0; p < kParts; ++p) {
            const qint64 at = entry + 4 + qint64(p) * 12;
            parts[size_t(p)] = {wordAt(file, at), wordAt(file, at + 4), wordAt(file, at + 8)};
            // A part that the file does not hold would send bytes from beyond it.
            const Part& part = parts[size_t(p)];
            // The sum is made in 64 bits, since two 32-bit values could wrap and pass the test. An
            // empty part is not checked because no bytes of it are sent.
            if (part.size && qint64(part.offset) + qint64(part.size) > file.size())
                return std::nullopt;
        }
        package.m_parts = parts;
    }
    package.m_file = std::move(file);
    // Without a matching entry the package is still returned, but its sizes are 0 and dataFrames()
    // holds only the end request.
    return package;
}

std::array<quint32, 4> VelmarFirmware::kindSizes() const
{
    std::array<quint32, 4> sizes {};
    if (m_parts)
        for (const Part& part : *m_parts)
            if (part.kind >= 1 && part.kind <= 4)
                sizes[part.kind - 1] = part.size;
    return sizes;
}

QByteArray VelmarFirmware::infoFrame(PrtcRequestBuilder& requests) const
{
    return requests.upgradeInfo(m_headerWord, kindSizes());
}

QList<QByteArray> VelmarFirmware::dataFrames(PrtcRequestBuilder& requests) const
{
    QList<QByteArray> frames;
    if (m_parts) {
        for (const Part& part : *m_parts) {
            // A part of 40000 bytes goes out as 16384, 16384 and 7232.
            for (quint32 done = 0; done < part.size;) {
                const quint32 n = std::min<quint32>(part.size - done, kBlockBytes);
                frames.append(requests.upgradeData(quint8(part.kind),
                                                   QByteArrayView(m_file.constData() + part.offset + done, n)));
                done += n;
            }
        }
    }
    frames.append(requests.upgradeEnd());
    return frames;
}
