#pragma once

#include <QByteArray>
#include <QtGlobal>

// The 36-byte record that describes one live picture handed to the owner.
namespace LiveFrameRecord {
constexpr int kSize = 36;

struct Fields {
    quint16 channel = 0;
    quint16 width = 0;
    quint16 height = 0;
    quint32 payloadLength = 0;
    quint32 seconds = 0;
    quint16 milliseconds = 0;
    quint8 flag = 0;
    quint8 keyCounter = 0;
    quint8 position = 0; // 0: a key frame
};

QByteArray build(const Fields& fields);
// Zeroes when the record is shorter than kSize.
Fields parse(const QByteArray& record);
}
