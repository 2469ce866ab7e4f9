#pragma once

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

// The camera's side of the Vision packet format, written apart from the client's codec on
// purpose. Every packet is an 11-byte little-endian header (magic 0x7668, one byte, command,
// payload length) and its payload; data packets open their payload with a 40-byte media header.
namespace VisionWire {

constexpr int kHeadBytes = 11;
constexpr int kMediaHeadBytes = 40;

enum Command : quint32 {
    ReqAuth = 1, ReqDeviceInfo = 2, ReqStart = 5, ReqStop = 8,
    RspResult = 0x101, RspAuth = 0x102, RspDeviceInfo = 0x103, RspData = 0x104,
    EventNotify = 1,
};
enum EventType : quint32 { Motion = 1, AlarmIn = 2, User = 4 };
enum Codec : quint8 { Mjpeg = 0, H264 = 1, Mpeg4 = 2 };

struct Head {
    bool magicOk = false;
    quint32 command = 0;
    quint32 length = 0;
};

Head parseHead(const char* bytes);
QByteArray packet(quint32 command, const QByteArray& payload = {});

struct Media {
    quint8 resolutionCode = 0;
    Codec codec = H264;
    bool pal = false;
    bool key = false;
    QSize size; // sent for resolution code 0
};
// A data packet: the media header and the compressed picture.
QByteArray dataPacket(const Media& media, const QByteArray& data);
QByteArray eventPacket(quint32 type, quint32 value);

// The picture size a resolution code stands for (invalid for 0, 11 and 13).
QSize sizeOf(int resolutionCode, bool pal);

}
