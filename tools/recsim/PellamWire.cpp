/*
 * Builds the recorder's outgoing bytes as plain functions that share no state. The envelope
 * function frames the login and filler records itself, while the media payload and the record list
 * come back bare, so a media payload still has to be wrapped before it is sent.
 */
#include "tools/recsim/PellamWire.h"

#include "client/net/WireWriter.h"

namespace PellamWire {

QByteArray record(quint8 id, quint8 type, const QByteArray& payload)
{
    QByteArray r(10, '\0');
    WireWriter w(r.data(), Endian::Big);
    w.u32(0, 0xFBFBFBFC);
    w.u8(4, id);
    w.u8(5, type);
    // The header must be complete before the append below, which may reallocate the buffer w
    // points into.
    w.u32(6, quint32(payload.size()));
    r.append(payload);
    r.append("\xFB\xFB\xFB\xFD", 4);
    return r;
}

QByteArray loginRecord(quint8 id, const QStringList& titles)
{
    QByteArray p(6 + 13 * titles.size(), '\0');
    p[0] = char(titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        // Cutting at 12 keeps a zero at the end of each 13-byte slot, and replacing equal lengths
        // keeps later slots in place.
        const QByteArray t = titles[i].toLatin1().left(12);
        p.replace(6 + 13 * i, t.size(), t);
    }
    return record(id, Login, p);
}

QByteArray fillerRecord(quint8 id)
{
    return record(id, Filler, QByteArray(40, '\0'));
}

QByteArray mediaPayload(const Frame& f, const QByteArray& data)
{
    const bool audio = f.type == AudioFrame;
    QByteArray body = data;
    if (!audio) {
        QByteArray prefix(64, '\0');
        const quint32 length = quint32(data.size()) & 0xFFFFF;
        prefix[40] = char(length & 0xFF);
        prefix[41] = char((length >> 8) & 0xFF);
        prefix[42] = char((length >> 16) & 0x0F);
        body = prefix + data;
    }
    QByteArray h(80, '\0');
    WireWriter w(h.data(), Endian::Big);
    w.u8(0, 'U');
    w.u8(1, 'M');
    w.u32(2, 80);
    // This length counts the 64-byte video prefix, while prefix bytes 40-42 do not: 1000 bytes of
    // video give 1064 here and E8 03 00 there.
    w.u32(8, quint32(body.size()));
    // Size code 6 splits into 2 in bits 1-2 and the 0x40 bit, giving 0x44.
    w.u8(12, quint8(((f.sizeCode & 3) << 1) | (f.motion ? 0x08 : 0) | (f.sensor ? 0x10 : 0) | (f.sizeCode >= 4 ? 0x40 : 0)));
    w.u8(13, quint8(f.playState << 3));
    w.u16(14, f.videoLoss);
    w.u8(16, f.deviceType);
    w.u32(17, (quint32(body.size()) & 0xFFFFF) | (quint32(f.type) << 22));
    w.u32(37, quint32(f.timeMs / 1000));
    w.u32(41, quint32(f.timeMs % 1000) * 1000);
    w.u32(53, quint32(f.channel));
    return h + body;
}

int sizeCodeOf(int width, int height)
{
    struct Size { int w, h, code; };
    static constexpr Size kSizes[] = {{704, 240, 0}, {352, 240, 1}, {704, 480, 2}, {704, 288, 4}, {352, 288, 5}, {704, 576, 6}};
    for (const Size& s : kSizes)
        if (s.w == width && s.h == height)
            return s.code;
    return -1;
}

QByteArray recordList(qint64 fromSec, qint64 toSec, int cameras)
{
    const quint32 mask = cameras >= 16 ? 0xFFFF : (1u << cameras) - 1;
    QByteArray body;
    auto entry = [&](qint64 start, qint64 end, quint32 channels, quint8 kind) {
        QByteArray e(32, '\0');
        WireWriter w(e.data(), Endian::Big);
        w.u32(0, quint32(start));
        w.u32(4, quint32(end));
        w.u32(12, channels);
        for (int c = 0; c < 16; ++c)
            w.u8(16 + c, (channels >> c) & 1 ? kind : 0);
        body.append(e);
    };
    entry(0, 0, 0, 0); // the leading entry carries no recording
    // The start is rounded down to a minute and the last end is clipped: 125 to 200 gives 120-180
    // and 180-200.
    for (qint64 t = fromSec - fromSec % 60; t < toSec; t += 60)
        entry(t, std::min(t + 60, toSec), mask, (t / 60) % 15 == 7 ? 1 : 0);
    return body;
}

}
