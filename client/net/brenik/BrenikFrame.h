#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// The 12-byte head every Brenik frame starts with: a big-endian length of the rest, a zero byte, the marker
// 0xA1, the command, the result code, a sub-code and the whole length again, little-endian in 24 bits.
// Payload fields are little-endian.
namespace BrenikFrame {

constexpr int kHeadSize = 12;
constexpr quint8 kMarker = 0xA1;
// The largest frame the 24-bit length can describe.
constexpr quint32 kMaxLength = 0xFFFFFF;

// A zero-filled frame of `length` bytes (at least the head) with its head set.
QByteArray make(quint8 command, int length, quint8 subCode = 0);

// Fields of a received frame; the view holds at least the head.
inline quint8 command(QByteArrayView f) { return quint8(f[6]); }
inline quint8 result(QByteArrayView f) { return quint8(f[7]); }
inline quint8 subCode(QByteArrayView f) { return quint8(f[8]); }
quint32 lengthBig(QByteArrayView f);
quint32 length24(QByteArrayView f);
// Little-endian payload words at byte positions counted from the frame start; 0 past the frame's end.
quint8 u8(QByteArrayView f, qsizetype at);
quint16 u16(QByteArrayView f, qsizetype at);
quint32 u32(QByteArrayView f, qsizetype at);

}
