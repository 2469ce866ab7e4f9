/*
 * Builds the byte sequences that the tests feed to the playback connection. packet puts a 12-byte
 * header before a payload, and the other builders make such payloads or the fields inside them.
 * Header words go high byte first through be32, while stream payloads use le32, so the two must
 * not be swapped.
 */
#pragma once

// Packets for the tests, written byte by byte from the protocol tables (not with the client's own builders).
#include <QByteArray>
#include <QList>

namespace FocusTestPackets {

inline void be32(QByteArray& b, quint32 v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.append(char(v >> s));
}

inline void le32(QByteArray& b, quint32 v)
{
    for (int s = 0; s < 32; s += 8)
        b.append(char(v >> s));
}

// The size word counts the payload alone, without the 12 header bytes. Tests pass another ret,
// such as 5, to have a request refused.
inline QByteArray packet(quint32 code, const QByteArray& payload = {}, quint32 ret = 1)
{
    QByteArray b;
    be32(b, code);
    be32(b, ret);
    be32(b, quint32(payload.size()));
    return b + payload;
}

// Two length bytes, high first, precede the characters: "CAM" becomes 00 03 43 41 4D.
inline QByteArray text(const QByteArray& s)
{
    QByteArray b;
    b.append(char(s.size() >> 8));
    b.append(char(s.size()));
    return b + s;
}

inline QByteArray loginReply(quint32 protectedWord, quint8 flags)
{
    QByteArray p(11, '\0');
    be32(p, protectedWord);
    p.append(char(flags));
    return p;
}

inline QByteArray deviceInfo(int cameras, int videoSystem, const QList<QByteArray>& titles, const QList<int>& ptz)
{
    QByteArray p(1, '\0');
    p += text("MODEL");
    p += QByteArray(8, '\0');
    p += text("NAME") + text("LOCATION");
    p.append(char(videoSystem));
    p.append(char(cameras));
    p.append(char(1));      // audio channels
    p.append(char(4));      // sensors
    p.append(char(2));      // alarm outputs
    p += QByteArray(8, '\0');
    p += QByteArray::fromHex("010203");     // firmware
    p += QByteArray::fromHex("040506");     // device value
    p += QByteArray(22, '\0');
    for (int i = 0; i < titles.size(); ++i) {
        p += text(titles[i]);
        p += QByteArray(3, '\0');
        // value(i) gives 0 when ptz is shorter than titles. The cameras count is written
        // separately, so the caller keeps it equal to the number of titles.
        p.append(char(ptz.value(i)));
    }
    return p;
}

inline QByteArray cameraStatus(const QList<int>& audioFlags)
{
    QByteArray p(87, '\0');
    p[9] = char(audioFlags.size());
    for (int flag : audioFlags) {
        p += text("CAM");
        QByteArray record(23, '\0');
        record[6] = char(flag);
        p += record;
    }
    return p;
}

// Must stay an aggregate, since tests set single fields by name, as in {.channel = channel}.
struct Streams {
    int channel = 0;
    int videoStream = 1;
    int width = 704;
    int height = 480;
    int audioStream = 2;
    QByteArray audioCodec = QByteArray::fromHex("3db2a5d1 7917 f24e a2fc5261ceba8f69"); // µ-law
    int rateField = 800;
    int bits = 16;
    int channels = 1;
};

// A stream packet payload of data type 0: the file, video and audio property objects.
inline QByteArray properties(const Streams& s)
{
    QByteArray p(42, '\0');
    p[0] = char(s.channel);
    p[34] = 0; p[35] = 0; p[36] = char(0xFF); p[37] = char(0xFF);
    QByteArray file(49, '\0');
    // 2026 is 0x07EA, stored as EA 07. The read test's kFileStart repeats this date and hour, so
    // change both together.
    file[19] = char(2026 & 0xFF); file[20] = char(2026 >> 8); file[21] = 12; file[22] = 17; file[23] = 12;
    file[38] = char(0x10); file[39] = char(0x27);  // 10,000 ms
    QByteArray video(35, '\0');
    video[24] = char(s.videoStream);
    video[26] = char(s.width); video[27] = char(s.width >> 8);
    video[28] = char(s.height); video[29] = char(s.height >> 8);
    QByteArray audio(29, '\0');
    // The codec must be exactly 16 bytes, otherwise the fields after it shift.
    audio.replace(8, 16, s.audioCodec);
    audio[24] = char(s.audioStream);
    audio[25] = char(s.rateField); audio[26] = char(s.rateField >> 8);
    audio[27] = char(s.bits); audio[28] = char(s.channels);
    QByteArray end(8, '\0');
    auto object = [](QByteArray o, quint32 id) {
        QByteArray head;
        le32(head, id);
        le32(head, quint32(o.size()));
        // The head overwrites the eight bytes each object leaves zero, so the stored size includes
        // it: 49 for file, 8 for end.
        return o.replace(0, 8, head);
    };
    return p + object(file, 0xFFF10000) + object(video, 0xFFF20000) + object(audio, 0xFFF30000) + object(end, 0xFFF80000);
}

// A stream packet payload of data type 1 (media data unit).
inline QByteArray unit(int channel, int flags, quint32 timestamp, const QByteArray& media, bool extended = false,
                       bool options = false, const QByteArray& replicated = {})
{
    QByteArray tail;
    tail.append(char(flags | (extended ? 0x40 : 0)));
    le32(tail, timestamp);
    if (extended)
        tail += QByteArray(5, '\x7');
    tail.append(char(options ? 1 : 0));
    if (options)
        tail += QByteArray(4, '\x9');
    tail.append(char(replicated.size()));
    tail += replicated + media;
    QByteArray p;
    p.append(char(channel));
    p.append(char(1));
    // The length counts its own four bytes: 100 media bytes without extras make a tail of 107 and
    // a length of 111.
    le32(p, quint32(4 + tail.size()));
    return p + tail;
}

}
