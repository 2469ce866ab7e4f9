#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

// The recorder's side of the Focus packet format, written apart from the client's codec on
// purpose: a misreading of the format then shows up as a failing test instead of passing on both
// sides. A packet is a 12-byte big-endian head (code, return code, payload size) and its payload.
namespace FocusWire {

constexpr int kHeadBytes = 12;
constexpr quint32 kOk = 1;
constexpr quint32 kNotSupported = 0xF00F0001;
constexpr quint32 kEndOfFile = 0xF00A0006;
constexpr quint8 kVideoStream = 1;
constexpr quint8 kAudioStream = 2;

enum Code : quint32 {
    ReqLogin = 0x0A000001, ReqChannelOpen = 0x0A000002, ReqChannelClose = 0x0A090000, ReqPtz = 0x0A030201,
    ReqPtzPresetSet = 0x0A030205, ReqPtzPresetGo = 0x0A030207, ReqPtzAux = 0x0A03020B, ReqAlarmStatus = 0x0A031000,
    ReqAlarmSwitch = 0x0A031001, ReqFirstDate = 0x0A040003, ReqMinutes = 0x0A040004, ReqMonthDays = 0x0A040006,
    ReqFastPlay = 0x0A060005, ReqPlay = 0x0A060007, ReqNextFile = 0x0A060008, ReqGoTo = 0x0A060009,
    ReqPauseResume = 0x0A020008, ReqDeviceInfo = 0x0A070002, ReqUpgrade = 0x0A070008, ReqLoginNext = 0x0A07000A,
    ReqCameraStatus = 0x0A07000F, ReqTalk = 0x0A0A0000, ReqTalkData = 0x0A0A0001, ReqKeepAlive = 0x0A7F0001,
    ReqDeviceText = 0x0AF00000, ReqLog = 0x0AF00002,
    // Replies are the request code with 0xAA in the first byte; the stream packet has its own.
    StreamMain = 0xAA020101,
};

constexpr quint32 replyTo(quint32 request) { return (request & 0x00FFFFFF) | 0xAA000000; }

struct Head {
    quint32 code = 0;
    quint32 returnCode = 0;
    quint32 size = 0;
};

Head parseHead(const char* bytes);
QByteArray packet(quint32 code, const QByteArray& payload = {}, quint32 returnCode = kOk);

// Payload builder with the protocol's conventions: big-endian integers and u16-counted texts.
class Writer
{
public:
    Writer& u8(quint32 v);
    Writer& u16(quint32 v);
    Writer& u32(quint32 v);
    Writer& u64(quint64 v);
    Writer& text(const QByteArray& bytes); // u16 length, then the bytes as given
    Writer& raw(const QByteArray& bytes);
    Writer& zeros(int count);
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Payload reader for requests; reads past the end give 0 and mark the reader as short.
class Reader
{
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}
    quint32 u8();
    quint32 u16();
    quint32 u32();
    quint64 u64();
    QByteArray text(); // u16 length and bytes; a terminating zero byte is dropped
    void skip(int count) { m_at += count; }
    bool ok() const { return m_ok; }

private:
    quint64 take(int width);
    QByteArray m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

// The stream packet's property objects for a channel: the file (start on the recorder's clock,
// length), the video stream and, when audioGuid is not empty, the audio stream.
struct StreamProperties {
    QDateTime fileStart; // local time, whole seconds
    quint32 fileLengthMs = 0;
    QByteArray fileName;
    quint16 width = 0;
    quint16 height = 0;
    QByteArray audioGuid; // 16 bytes in the GUID's binary layout
    quint16 audioRate = 8000;
    quint8 audioBits = 16;
    quint8 audioChannels = 1;
};
QByteArray properties(quint8 channel, const StreamProperties& p);
// One media data unit (video or audio stream number) with its time stamp since the file start.
QByteArray mediaUnit(quint8 channel, quint8 stream, bool key, quint32 timeStampMs, const QByteArray& media);
// The end-of-file report of a playback channel.
QByteArray endOfFile(quint8 channel);

// GUIDs of the audio codecs, in their binary layout (u32, u16, u16 little-endian, then 8 bytes).
QByteArray guid(const char* text);
inline QByteArray imaAdpcmGuid() { return guid("0AA7E7B5-B65C-482B-9B58-9DCFCE322246"); }
inline QByteArray muLawGuid() { return guid("D1A5B23D-1779-4EF2-A2FC-5261CEBA8F69"); }

// yyyymmdd and hhmmss as the protocol writes dates and times of day.
quint32 dateNumber(const QDate& d);
quint32 timeNumber(const QTime& t);
QDate dateOf(quint32 number);
QTime timeOf(quint32 number);

}
