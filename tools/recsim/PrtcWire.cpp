/*
 * Converts between the 32-byte little-endian head and its struct, and wraps a payload between a
 * head and the end mark.
 */
#include "tools/recsim/PrtcWire.h"

#include <QDataStream>
#include <QIODevice>

namespace PrtcWire {

// The caller must provide kHeadBytes readable bytes. A wrong magic is only noted in magicOk, the
// other fields are read all the same.
Head parseHead(const char* bytes)
{
    Head head;
    head.magicOk = QByteArray(bytes, 4) == kMagic;
    QDataStream in(QByteArray(bytes + 4, kHeadBytes - 4));
    in.setByteOrder(QDataStream::LittleEndian);
    in >> head.type >> head.seq >> head.param >> head.length >> head.word12 >> head.word16 >> head.word20;
    for (quint8& b : head.media)
        in >> b;
    return head;
}

QByteArray frame(const Head& head, const QByteArray& payload)
{
    QByteArray out;
    out.reserve(kHeadBytes + payload.size() + kTailBytes);
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.writeRawData(kMagic, 4);
    // The length comes from the payload; head.length is not used.
    stream << head.type << head.seq << head.param << quint32(payload.size()) << head.word12 << head.word16
           << head.word20;
    stream.writeRawData(reinterpret_cast<const char*>(head.media), 8);
    stream.writeRawData(payload.constData(), int(payload.size()));
    stream.writeRawData(kTrailer, 4);
    return out;
}

}
