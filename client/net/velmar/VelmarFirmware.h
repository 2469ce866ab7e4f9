#pragma once

#include <QByteArray>
#include <QList>

#include <array>
#include <optional>

class PrtcRequestBuilder;

// A firmware package of the Velmar recorders: a signature, a header word and 16 model entries, each naming up
// to 16 parts of the file by kind, offset and size. The entry of the recorder's model decides what is sent.
class VelmarFirmware
{
public:
    static constexpr int kModels = 16;
    static constexpr int kParts = 16;
    static constexpr int kModelBytes = 4 + kParts * 12;
    static constexpr int kModelsAt = 12;
    static constexpr int kBlockBytes = 16384;
    // The parts of a package are written to the recorder's flash, which is far smaller than this: a larger file is no
    // package of this family (a video or a disk image picked by mistake), and is refused before it is read.
    static constexpr qint64 kMaxPackageBytes = qint64(256) << 20;
    // The upgrade status of a file larger than that: told apart from a file of another kind.
    static constexpr int kFileTooLarge = 109;

    struct Part {
        quint32 kind = 0;
        quint32 offset = 0;
        quint32 size = 0;
    };

    // The model code of a recorder with this many cameras.
    static quint32 modelCode(int cameraCount);

    // The package for a recorder with `cameraCount` cameras, or nothing when the file is not a package of this
    // family: no signature, or a part of the recorder's model reaching past the end of the file.
    static std::optional<VelmarFirmware> parse(QByteArray file, int cameraCount);

    quint32 headerWord() const { return m_headerWord; }
    // Sizes of the part kinds 1 to 4 as the upgrade header announces them (0 when no model entry matches).
    std::array<quint32, 4> kindSizes() const;
    // The upgrade header, the data blocks of every part in order, and the end request.
    QByteArray infoFrame(PrtcRequestBuilder& requests) const;
    QList<QByteArray> dataFrames(PrtcRequestBuilder& requests) const;

private:
    QByteArray m_file;
    quint32 m_headerWord = 0;
    std::optional<std::array<Part, kParts>> m_parts; // of the matching model entry
};
