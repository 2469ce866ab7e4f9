/*
 * Converts between texts by id and the block file. Write groups the sorted ids into blocks and
 * puts a header before each; Read walks the headers and has EntryOf pick the entries out of each
 * matching block. Entries carry no id of their own, so both directions depend on their position
 * alone.
 */
#include "fastrig_common/LanguageFile.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

namespace LanguageFile {

namespace {

constexpr int kHeader = 12;
constexpr int kEntriesPerBlock = 16;

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    WireWriter(b, Endian::Little).u32(0, v);
    out.append(b, 4);
}

void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    WireWriter(b, Endian::Little).u16(0, v);
    out.append(b, 2);
}

} // namespace

QByteArray Write(const QMap<int, QString> &texts, int languageId)
{
    QMap<int, QByteArray> blocks;
    QMap<int, int> filled; // entries written per block
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        // Id 35 becomes entry 3 of block 3 (35 / 16 + 1 and 35 % 16); Read gets it back as (3 - 1)
        // * 16 + 3.
        const int block = it.key() / kEntriesPerBlock + 1;
        const int entry = it.key() % kEntriesPerBlock;
        QByteArray &data = blocks[block];
        int &done = filled[block];
        // Gaps are filled with zero lengths to keep later entries in their place. This needs
        // ascending ids, which QMap gives; nothing is written after a block's last text.
        for (; done < entry; ++done)
            putU16(data, 0);
        const QString text = it.value().left(0xFFFF);
        putU16(data, quint16(text.size()));
        for (QChar c : text)
            putU16(data, c.unicode());
        ++done;
    }
    QByteArray out;
    for (auto it = blocks.begin(); it != blocks.end(); ++it) {
        putU32(out, quint32(it.key()));
        putU32(out, quint32(languageId));
        putU32(out, quint32(it.value().size()));
        out.append(it.value());
    }
    return out;
}

QString EntryOf(const QByteArray &block, int entry)
{
    const WireReader r(block.constData(), Endian::Little);
    qsizetype pos = 0;
    for (int i = 0; i <= entry; ++i) {
        // The length field and then the characters are checked against the block's end before they
        // are read, so a cut entry gives the empty text.
        if (pos + 2 > block.size())
            return QString();
        const int n = r.u16(int(pos));
        pos += 2;
        if (pos + 2 * qsizetype(n) > block.size())
            return QString();
        if (i == entry) {
            QString out;
            out.reserve(n);
            for (int k = 0; k < n; ++k)
                out.append(QChar(r.u16(int(pos + 2 * k))));
            return out;
        }
        pos += 2 * qsizetype(n);
    }
    return QString();
}

std::optional<Texts> Read(const QByteArray &data, int languageId)
{
    if (data.size() < kHeader)
        return std::nullopt;
    Texts texts;
    const WireReader r(data.constData(), Endian::Little);
    qsizetype pos = 0;
    while (pos + kHeader <= data.size()) {
        const quint32 blockNo = r.u32(int(pos));
        const quint32 lang = r.u32(int(pos + 4));
        const quint32 length = r.u32(int(pos + 8));
        pos += kHeader;
        // Comparing with the bytes left, instead of adding the length to pos, keeps a huge length
        // from overflowing.
        if (length > quint32(data.size() - pos))
            break;
        // The upper limit keeps ids within an int: (0x7FFFFFF - 1) * 16 + 15 is 2147483631.
        if (lang == quint32(languageId) && blockNo >= 1 && blockNo <= 0x7FFFFFF) {
            const QByteArray block = data.mid(pos, length);
            for (int e = 0; e < kEntriesPerBlock; ++e) {
                const QString text = EntryOf(block, e);
                if (!text.isEmpty())
                    texts.insert(int(blockNo - 1) * kEntriesPerBlock + e, text);
            }
        }
        pos += length;
    }
    return texts;
}

} // namespace LanguageFile
