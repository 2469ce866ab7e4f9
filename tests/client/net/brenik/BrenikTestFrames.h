/*
 * Builds recorder messages as byte arrays. frame() lays down the head over a zero-filled body, and
 * the other builders write their fields on top, so a field left alone stays 0. Both lengths in the
 * head come from the size given to frame(), so a builder asks for the full size at once and its
 * later writes must not change it.
 */
#pragma once

// Frames for the tests, written byte by byte from the protocol tables (not with the client's own builders).
#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace BrenikTestFrames {

inline QByteArray frame(int command, int length, int result = 0, int subCode = 0)
{
    QByteArray f(length, '\0');
    // Counts the bytes after these four, high byte first: a frame of 26 gives 22, while bytes 9 to
    // 11 hold the full 26, low byte first.
    const quint32 rest = quint32(length - 4);
    f[0] = char(rest >> 24);
    f[1] = char(rest >> 16);
    f[2] = char(rest >> 8);
    f[3] = char(rest);
    f[5] = char(0xA1);
    f[6] = char(command);
    f[7] = char(result);
    f[8] = char(subCode);
    f[9] = char(length);
    f[10] = char(length >> 8);
    f[11] = char(length >> 16);
    return f;
}

inline void put32(QByteArray& f, int at, quint32 v)
{
    // Low byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        f[at + i] = char(v >> (8 * i));
}

inline QByteArray with(QByteArray f, std::initializer_list<std::pair<int, int>> bytes)
{
    for (const auto& [at, v] : bytes)
        f[at] = char(v);
    return f;
}

// A live-data fragment: stream head and data.
struct Fragment {
    int flags = 0x41;       // video, media present
    int channel = 0;
    int picture = 1;        // 1 key frame
    quint32 total = 0;      // data size of the whole frame
    quint32 offset = 0;
    quint32 timeOfDay = 120000;
    quint32 date = 20261217;
    quint32 ms = 0;
    QByteArray data;
};

inline QByteArray liveData(const Fragment& p)
{
    QByteArray f = frame(41, 40 + int(p.data.size()));
    f[12] = char(p.flags);
    f[14] = char(p.channel);
    f[15] = char(p.picture);
    // A total of 0 stands for a frame in one fragment, so 5 bytes of data give a total of 5.
    put32(f, 16, p.total ? p.total : quint32(p.data.size()));
    put32(f, 20, p.offset);
    put32(f, 24, p.timeOfDay);
    put32(f, 28, p.date);
    put32(f, 32, p.ms);
    f.replace(40, p.data.size(), p.data);
    return f;
}

// Login replies of a recorder with `cameras` cameras and model code `model`.
inline QByteArray rights(int level, int detail, quint16 liveMask, quint16 ptzMask)
{
    return with(frame(2, 26), {{20, level}, {21, detail}, {22, liveMask & 0xFF}, {23, liveMask >> 8},
                               {24, ptzMask & 0xFF}, {25, ptzMask >> 8}});
}

inline QByteArray modelInfo(int model, int cameras, int pal = 1, std::initializer_list<std::pair<int, int>> more = {})
{
    // The positions in more count from byte 12 and are written last, so {2, 8} replaces the camera
    // count.
    QByteArray f = with(frame(29, 12 + 92), {{12, model}, {14, cameras}, {15, pal}});
    for (const auto& [at, v] : more)
        f[12 + at] = char(v);
    return f;
}

inline QByteArray audioMap(QByteArray map)
{
    // A shorter map is filled up with 0xFF, a longer one is cut.
    map.resize(16, char(0xFF));
    QByteArray f = frame(116, 28);
    f.replace(12, 16, map);
    return f;
}

inline QByteArray cameraNames(int cameras)
{
    QByteArray f = frame(47, 12 + 16 * cameras);
    for (int i = 0; i < cameras; ++i) {
        const QByteArray title = "Camera " + QByteArray::number(i + 1);
        // Overwrites only the title's length, so the rest of the 16-byte slot stays zero.
        f.replace(12 + 16 * i, title.size(), title);
    }
    return f;
}

}
