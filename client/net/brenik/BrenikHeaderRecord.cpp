/*
 * Reads the bit-packed fields of a frame header record and turns a list payload into separate
 * records ready for fetching. The field readers give 0 for bytes beyond the view, so a short
 * record does not pass marked. readList can also make a record for the key frame in front, by
 * rewriting a copy of the first one.
 */
#include "client/net/brenik/BrenikHeaderRecord.h"

#include "client/net/WireReader.h"

#include <algorithm>

namespace BrenikHeaderRecord {

namespace {

quint8 byte(QByteArrayView r, int at)
{
    return at < r.size() ? quint8(r[at]) : 0;
}

quint32 word(QByteArrayView r, int at)
{
    return at + 4 <= r.size() ? WireReader(r.data(), Endian::Little).u32(at) : 0;
}

quint64 pair(QByteArrayView r, int at)
{
    return quint64(word(r, at)) | quint64(word(r, at + 4)) << 32;
}

// Inverse of dataSize: the size starts at bit 1 of byte 5, and bit 0 there is kept. A size of 257
// is stored as 2 (plus the kept bit), 2 and 0.
void setDataSize(QByteArray& r, quint32 size)
{
    r[5] = char((quint8(r[5]) & 1) | quint8(size << 1));
    r[6] = char(size >> 7);
    r[7] = char(size >> 15);
}

}

bool marked(QByteArrayView r) { return word(r, 0) == kMarker; }
quint32 dataSize(QByteArrayView r) { return (byte(r, 5) >> 1) | quint32(byte(r, 6)) << 7 | quint32(byte(r, 7)) << 15; }
quint32 seconds(QByteArrayView r) { return word(r, 12); }
int kind(QByteArrayView r) { return (byte(r, 16) >> 1) & 3; }
int milliseconds(QByteArrayView r) { return byte(r, 18) | byte(r, 19) << 8; }
quint64 locator(QByteArrayView r) { return pair(r, 20); }
quint64 keyLocator(QByteArrayView r) { return pair(r, 28); }
quint32 keySize(QByteArrayView r) { return byte(r, 36) | quint32(byte(r, 37)) << 8 | quint32(byte(r, 38)) << 16; }
bool firstFrame(QByteArrayView r) { return byte(r, 39) & 1; }
qint64 timeMs(QByteArrayView r) { return qint64(seconds(r)) * 1000 + milliseconds(r); }

QList<QByteArray> readList(QByteArrayView payload, int channel, bool keyInFront, int maxRecords)
{
    QList<QByteArray> list;
    // Rounds down, so a partial record at the end of the payload is ignored.
    const qsizetype whole = std::min<qsizetype>(payload.size() / kBytes, maxRecords);
    for (qsizetype i = 0; i < whole; ++i) {
        QByteArray r = payload.sliced(i * kBytes, kBytes).toByteArray();
        if (!marked(r))
            break;
        r[39] = char(quint8(r[39]) & ~1);
        r[4] = char((quint8(r[4]) & ~0x1F) | (channel & 0x1F));
        list.append(r);
    }
    // A group may have begun before this list; its other frames cannot be decoded without the key
    // frame they follow.
    if (keyInFront && !list.isEmpty() && kind(list.first()) != kKindKey && kind(list.first()) != kKindAudio) {
        QByteArray key = list.first();
        // The copy keeps the time of the first record but takes over the key frame's locator and
        // size, so a request built from it fetches the key frame's data.
        key.replace(20, 8, key.mid(28, 8));
        setDataSize(key, keySize(key));
        key[39] = char(quint8(key[39]) | 1);
        key[16] = char((quint8(key[16]) & ~0x06) | (kKindKey << 1));
        list.prepend(key);
    }
    return list;
}

}
