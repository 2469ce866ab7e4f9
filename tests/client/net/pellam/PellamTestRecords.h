#pragma once

// Pellam stream records as a recorder sends them, built here from the wire tables (not from the client's code).
#include <QByteArray>
#include <QtEndian>

#include <optional>

namespace PellamTest {

inline QByteArray Be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

inline QByteArray Record(quint8 id, quint8 type, const QByteArray &payload, const QByteArray &end = "\xFB\xFB\xFB\xFD")
{
    return QByteArray("\xFB\xFB\xFB\xFC", 4) + char(id) + char(type) + Be32(quint32(payload.size())) + payload + end;
}

inline QByteArray Login(quint8 id, int cameras)
{
    QByteArray p(6 + 13 * cameras, '\0');
    p[0] = char(cameras);
    for (int i = 0; i < cameras; ++i)
        p.replace(6 + 13 * i, 5, QByteArray("CAM ") + char('A' + i));
    return Record(id, 0x14, p);
}

struct Frame
{
    int channel = 0;
    int type = 0;         // 0 key, 1 inter, 2 JPEG, 3 audio
    int sizeCode = 2;     // 704x480
    quint8 deviceType = 12;
    quint8 playIndex = 1;
    bool motion = false;
    qint64 ms = 1000000;  // frame time since 1970
    QByteArray stream = QByteArray("\x00\x00\x00\x01\x65\x88\x84", 7);
    std::optional<qint32> dataLength; // as sent, when not the real one
};

// A media record's payload: the 80-byte "UM" header and the data (a 64-byte prefix and the stream for video).
inline QByteArray Media(const Frame &f)
{
    QByteArray data = f.stream;
    if (f.type != 3) {
        QByteArray prefix(64, '\0');
        prefix[40] = char(f.stream.size() & 0xFF);
        prefix[41] = char((f.stream.size() >> 8) & 0xFF);
        prefix[42] = char((f.stream.size() >> 16) & 0x0F);
        data = prefix + f.stream;
    }
    QByteArray h(80, '\0');
    h[0] = 'U';
    h[1] = 'M';
    h.replace(2, 4, Be32(80));
    h.replace(8, 4, Be32(quint32(f.dataLength.value_or(qint32(data.size())))));
    h[12] = char(((f.sizeCode & 3) << 1) | (f.motion ? 8 : 0) | (f.sizeCode >= 4 ? 0x40 : 0));
    h[13] = char(f.playIndex << 3);
    h[16] = char(f.deviceType);
    h.replace(17, 4, Be32((quint32(data.size()) & 0xFFFFF) | (quint32(f.type) << 22)));
    h.replace(37, 4, Be32(quint32(f.ms / 1000)));
    h.replace(41, 4, Be32(quint32(f.ms % 1000) * 1000));
    h.replace(53, 4, Be32(quint32(f.channel)));
    return h + data;
}

inline QByteArray HttpHead(int length)
{
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nX-Pad: ";
    head += QByteArray(length - head.size() - 4, 'x');
    return head + "\r\n\r\n";
}

}
