#pragma once

#include <QByteArray>

// Reads the simulator's frames at the offsets of the tables, independently of its own writers.
namespace ByteAt {

inline int u8(const QByteArray& b, int at) { return quint8(b.at(at)); }
inline quint32 le16(const QByteArray& b, int at) { return quint32(u8(b, at)) | quint32(u8(b, at + 1)) << 8; }
inline quint32 le32(const QByteArray& b, int at) { return le16(b, at) | le16(b, at + 2) << 16; }
inline quint32 be16(const QByteArray& b, int at) { return quint32(u8(b, at)) << 8 | quint32(u8(b, at + 1)); }
inline quint32 be32(const QByteArray& b, int at) { return be16(b, at) << 16 | be16(b, at + 2); }

}
