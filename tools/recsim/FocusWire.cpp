/*
 * Builds and takes apart the packets the simulated recorder exchanges. Writer calls chain, each
 * wider integer made of two narrower ones with the high half first, and Reader walks a payload
 * with one position and a flag that stays false once a read runs short. Heads and Writer payloads
 * are big-endian, while property objects, media units and GUIDs are little-endian at fixed
 * offsets. The stream functions hand their payload to packet(), which puts the head in front.
 */
#include "tools/recsim/FocusWire.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

#include <QUuid>

namespace FocusWire {

// Needs kHeadBytes readable bytes at the pointer, since no length is passed in to check.
Head parseHead(const char* bytes)
{
    const WireReader r(bytes, Endian::Big);
    return Head {r.u32(0), r.u32(4), r.u32(8)};
}

QByteArray packet(quint32 code, const QByteArray& payload, quint32 returnCode)
{
    return Writer().u32(code).u32(returnCode).u32(quint32(payload.size())).raw(payload).bytes();
}

Writer& Writer::u8(quint32 v)
{
    m_bytes.append(char(v));
    return *this;
}

Writer& Writer::u16(quint32 v)
{
    return u8(v >> 8).u8(v);
}

Writer& Writer::u32(quint32 v)
{
    return u16(v >> 16).u16(v);
}

Writer& Writer::u64(quint64 v)
{
    return u32(quint32(v >> 32)).u32(quint32(v));
}

Writer& Writer::text(const QByteArray& bytes)
{
    return u16(quint32(bytes.size())).raw(bytes);
}

Writer& Writer::raw(const QByteArray& bytes)
{
    m_bytes.append(bytes);
    return *this;
}

Writer& Writer::zeros(int count)
{
    m_bytes.append(QByteArray(count, '\0'));
    return *this;
}

quint64 Reader::take(int width)
{
    // Moving to the end makes later integer reads fail too, so one ok() after the last read covers
    // them all.
    if (m_at + width > m_bytes.size()) {
        m_ok = false;
        m_at = m_bytes.size();
        return 0;
    }
    quint64 v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | quint8(m_bytes[m_at + i]);
    m_at += width;
    return v;
}

quint32 Reader::u8() { return quint32(take(1)); }
quint32 Reader::u16() { return quint32(take(2)); }
quint32 Reader::u32() { return quint32(take(4)); }
quint64 Reader::u64() { return take(8); }

QByteArray Reader::text()
{
    const quint32 length = u16();
    if (m_at + length > m_bytes.size()) {
        m_ok = false;
        return {};
    }
    QByteArray bytes = m_bytes.mid(m_at, length);
    m_at += length;
    // A count of 4 over "abc" and a zero byte yields the three letters; only one zero is dropped.
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    return bytes;
}

namespace {

// Property objects are little-endian: an id, the object's size from its start, then fields at
// fixed offsets.
QByteArray object(quint32 id, int size)
{
    QByteArray o(size, '\0');
    WireWriter w(o.data(), Endian::Little);
    w.u32(0, id);
    w.u32(4, quint32(size));
    return o;
}

}

QByteArray properties(quint8 channel, const StreamProperties& p)
{
    QByteArray payload(42, '\0');
    payload[0] = char(channel);
    payload[1] = 0;
    // Only the id of this object is set: its size field at 38 stays 0, and the next object starts
    // at 42.
    WireWriter(payload.data(), Endian::Little).u32(34, 0xFFFF0000u);

    const QByteArray name = p.fileName.left(31);
    // The extra byte leaves a zero after the name, which the count at 47 leaves out: a 5-byte name
    // makes a 54-byte object with a count of 5.
    QByteArray file = object(0xFFF10000u, 48 + int(name.size()) + 1);
    WireWriter f(file.data(), Endian::Little);
    const QDate d = p.fileStart.date();
    const QTime t = p.fileStart.time();
    f.u16(19, quint16(d.year()));
    f.u8(21, quint8(d.month()));
    f.u8(22, quint8(d.day()));
    f.u8(23, quint8(t.hour()));
    f.u8(24, quint8(t.minute()));
    f.u8(25, quint8(t.second()));
    f.u32(38, p.fileLengthMs);
    f.u8(47, quint8(name.size()));
    f.bytes(48, name.constData(), int(name.size()));
    payload.append(file);

    const QByteArray extra = QByteArrayLiteral("recsim");
    QByteArray video = object(0xFFF20000u, 35 + int(extra.size()));
    WireWriter v(video.data(), Endian::Little);
    v.u8(24, kVideoStream);
    v.u16(26, p.width);
    v.u32(28, p.height);
    v.u16(33, quint16(extra.size()));
    v.bytes(35, extra.constData(), int(extra.size()));
    payload.append(video);

    if (p.audioGuid.size() == 16) {
        QByteArray audio = object(0xFFF30000u, 29);
        WireWriter a(audio.data(), Endian::Little);
        a.bytes(8, p.audioGuid.constData(), 16);
        a.u8(24, kAudioStream);
        // The rate is sent divided by ten, so 8000 becomes 800.
        a.u16(25, quint16(p.audioRate / 10));
        a.u8(27, p.audioBits);
        a.u8(28, p.audioChannels);
        payload.append(audio);
    }
    payload.append(object(0xFFF80000u, 8));
    return packet(StreamMain, payload);
}

QByteArray mediaUnit(quint8 channel, quint8 stream, bool key, quint32 timeStampMs, const QByteArray& media)
{
    // Channel, data type 1, then the unit: size (from here to its end), flags, time stamp, no
    // options and no replicated data, the media bytes.
    QByteArray payload(13, '\0');
    payload[0] = char(channel);
    payload[1] = 1;
    WireWriter w(payload.data(), Endian::Little);
    // The size leaves out only the channel and data type bytes: 100 media bytes give 111.
    w.u32(2, quint32(11 + media.size()));
    // A video key frame gets 0x81, an audio unit without the key flag 0x02.
    w.u8(6, quint8((stream & 0x0F) | (key ? 0x80 : 0)));
    w.u32(7, timeStampMs);
    payload.append(media);
    return packet(StreamMain, payload);
}

QByteArray endOfFile(quint8 channel)
{
    // The second byte is 0 as in a properties packet, so the return code is what sets this report
    // apart.
    return packet(StreamMain, Writer().u8(channel).u8(0).bytes(), kEndOfFile);
}

QByteArray guid(const char* text)
{
    // The first three groups are byte-swapped and the last eight bytes kept in order:
    // 0AA7E7B5-B65C-482B begins B5 E7 A7 0A 5C B6 2B 48.
    const QUuid id(QString::fromLatin1(text));
    QByteArray bytes(16, '\0');
    WireWriter w(bytes.data(), Endian::Little);
    w.u32(0, id.data1);
    w.u16(4, id.data2);
    w.u16(6, id.data3);
    w.bytes(8, id.data4, 8);
    return bytes;
}

quint32 dateNumber(const QDate& d) { return quint32(d.year() * 10000 + d.month() * 100 + d.day()); }
// 07:05:09 becomes 70509 without its leading zero; timeOf() still gets 7, 705 % 100 = 5 and 9
// back.
quint32 timeNumber(const QTime& t) { return quint32(t.hour() * 10000 + t.minute() * 100 + t.second()); }
QDate dateOf(quint32 n) { return QDate(int(n / 10000), int(n / 100 % 100), int(n % 100)); }
QTime timeOf(quint32 n) { return QTime(int(n / 10000), int(n / 100 % 100), int(n % 100)); }

}
