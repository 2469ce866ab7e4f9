#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Frames as a recorder writes them, built byte by byte from the protocol table for the tests (not
// with the client's codec, so a misreading cannot pass on both sides).
namespace RecorderFrames {

inline void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

inline void put16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

inline quint32 get32(const QByteArray& b, int at)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v |= quint32(quint8(b[at + i])) << (8 * i);
    return v;
}

struct Frame {
    quint16 type = 0;
    quint8 seq = 0;
    quint8 param = 0;
    quint32 w12 = 0, w16 = 0, w20 = 0;
    QByteArray tail = QByteArray(8, '\0'); // bytes 24..31
    QByteArray payload;

    QByteArray bytes() const
    {
        QByteArray b(32, '\0');
        b.replace(0, 4, "PRTC");
        put16(b, 4, type);
        b[6] = char(seq);
        b[7] = char(param);
        put32(b, 8, quint32(payload.size()));
        put32(b, 12, w12);
        put32(b, 16, w16);
        put32(b, 20, w20);
        b.replace(24, 8, tail);
        return b + payload + QByteArray("ENDP");
    }
};

// A login reply accepted with the given fields (payload offsets of the login table).
inline QByteArray loginReply(quint32 result, quint32 rights = 0x1F, quint32 allowed = 0xF, int channels = 4,
                             int audio = 2, int sensors = 4, int alarms = 1)
{
    Frame f;
    f.type = 2;
    f.w12 = result;
    if (result == 0) {
        QByteArray p(48 + 32 * 16, '\0');
        p[4] = 2;
        p[8] = char(channels);
        p[9] = char(audio);
        p[10] = 1;
        p[12] = 1, p[13] = 0, p[14] = 0, p[15] = 4;
        const char mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
        for (int i = 0; i < 6; ++i)
            p[16 + i] = mac[i];
        put16(p, 24, 0x1234);
        p[28] = 9;
        p[29] = char(sensors);
        p[30] = char(alarms);
        put32(p, 32, rights);
        put32(p, 36, allowed);
        put32(p, 40, 0b0101);
        for (int c = 0; c < 16; ++c) {
            const QByteArray name = QStringLiteral("Cam%1").arg(c + 1).toUtf8();
            for (int i = 0; i < name.size(); ++i)
                p[48 + 32 * c + 2 * i] = name[i];
        }
        f.payload = p;
    }
    return f.bytes();
}

}
