#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

// The device's side of the Pellam stream records, written apart from the client's reader on
// purpose: FB FB FB FC, an id byte, a type, a big-endian payload length, the payload, FB FB FB FD.
// Media payloads open with the 80-byte big-endian "UM" frame header.
namespace PellamWire {

enum Type : quint8 {
    Refused = 0x01, LiveAudio = 0x02, PlaybackAudio = 0x03, LiveVideo = 0x0A, PlaybackVideo = 0x0B, Login = 0x14,
    Filler = 0x15,
};
enum FrameType { KeyFrame = 0, InterFrame = 1, JpegPicture = 2, AudioFrame = 3 };

QByteArray record(quint8 id, quint8 type, const QByteArray& payload);
// The login record of a video stream: camera count, five unused bytes, 13-byte title slots.
QByteArray loginRecord(quint8 id, const QStringList& titles);
// A record the client skips, 54 bytes in all: a reader that looks for the next record with a
// 54-byte read after a login then ends exactly on a record boundary.
QByteArray fillerRecord(quint8 id);

struct Frame {
    int sizeCode = 2;          // bits 1-2 of byte 12, plus 4 with the 50-field bit
    bool motion = false;
    bool sensor = false;
    quint8 playState = 0;      // index into the client's play-state table (byte 13 >> 3)
    quint16 videoLoss = 0;
    quint8 deviceType = 12;
    FrameType type = KeyFrame;
    qint64 timeMs = 0;         // since 1970
    int channel = 0;
};
// A media record's payload: the UM header and the data. Video data gets the 64-byte prefix area
// with the stream length at bytes 40-42; audio data is the block itself.
QByteArray mediaPayload(const Frame& frame, const QByteArray& data);

// The size code of a picture size, -1 for a size the format cannot name.
int sizeCodeOf(int width, int height);

// The record list body: a leading entry, then one entry per recorded minute from `fromSec` to
// `toSec` (UTC seconds), all cameras, kind 1 (motion) every quarter of an hour, else kind 0.
QByteArray recordList(qint64 fromSec, qint64 toSec, int cameras);

}
