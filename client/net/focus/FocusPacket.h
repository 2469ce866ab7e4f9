#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// The Focus packet: a 12-byte head of three big-endian words (packet code, return code, payload size) and the
// payload. Payload integers are big-endian too, except inside a media data unit.
namespace FocusPacket {

constexpr int kHeadSize = 12;

// Packet codes, compared as one big-endian word: 0x0A... requests, 0xAA... (and 0xAB...) replies.
enum Code : quint32 {
    REQ_LOGIN = 0x0A000001,
    REQ_CHANNEL_OPEN = 0x0A000002,
    REQ_CHANNEL_CLOSE = 0x0A090000,
    REQ_PTZ = 0x0A030201,
    REQ_PTZ_PRESET_SET = 0x0A030205,
    REQ_PTZ_PRESET_MOVE = 0x0A030207,
    REQ_PTZ_AUX = 0x0A03020B,
    REQ_ALARM_STATUS = 0x0A031000,
    REQ_ALARM_SWITCH = 0x0A031001,
    REQ_DEVICE_INFO = 0x0A070002,
    REQ_LOGIN_CONTINUE = 0x0A07000A,
    REQ_CAMERA_STATUS = 0x0A07000F,
    REQ_TWOWAY_AUDIO = 0x0A0A0000,
    REQ_TWOWAY_AUDIO_DATA = 0x0A0A0001,
    REQ_KEEP_ALIVE = 0x0A7F0001,
    REQ_DEVICE_TEXT = 0x0AF00000,

    RSP_LOGIN = 0xAA000001,
    RSP_CHANNEL_OPEN = 0xAA000002,
    RSP_CHANNEL_CLOSE = 0xAA090000,
    RSP_STREAM_MAIN = 0xAA020101,
    RSP_ALARM_STATUS = 0xAA031000,
    RSP_ALARM_SWITCH = 0xAA031001,
    RSP_PTZ = 0xAA030201,
    RSP_PTZ_PRESET_SET = 0xAA030205,
    RSP_PTZ_PRESET_MOVE = 0xAA030207,
    RSP_PTZ_AUX = 0xAA03020B,
    RSP_NOTICE_1 = 0xAA050001,
    RSP_NOTICE_2 = 0xAA050002,
    RSP_DEVICE_INFO = 0xAA070002,
    RSP_LOGIN_CONTINUE = 0xAA07000A,
    RSP_CAMERA_STATUS = 0xAA07000F,
    RSP_TWOWAY_AUDIO = 0xAA0A0000,
    RSP_KEEP_ALIVE = 0xAA7F0001,
    RSP_UNUSED_E0 = 0xAAE00000,
    RSP_UNUSED_F0 = 0xABF00000,
    RSP_DEVICE_TEXT = 0xAAF00000,
    RSP_LOG_LIST = 0xAAF00002,
    RSP_FIRST_DATE = 0xAA040003,
    RSP_REC_MINUTES = 0xAA040004,
    RSP_MONTH_DAYS = 0xAA040006,
    RSP_FAST_PLAY = 0xAA060005,
    RSP_PLAY = 0xAA060007,
    RSP_PLAY_COMMAND = 0xAA060008,
    RSP_GOTO = 0xAA060009,
    RSP_PAUSE = 0xAA020008,
};

constexpr quint32 kSuccess = 1;

// A zero-filled packet with its head set and room for `payloadSize` bytes.
QByteArray make(quint32 code, int payloadSize = 0, quint32 returnCode = kSuccess);

// True for the reply codes the live connection takes.
bool isLiveReply(quint32 code);
// True for the reply codes the playback connection takes.
bool isPlaybackReply(quint32 code);

// Big-endian reads inside a payload; 0 past its end.
quint8 u8(QByteArrayView p, qsizetype at);
quint16 u16(QByteArrayView p, qsizetype at);
quint32 u32(QByteArrayView p, qsizetype at);

// A text field at `at` (u16 length, bytes); false when it does not lie inside the payload. `next` is where the
// field ends.
bool text(QByteArrayView p, qsizetype at, QByteArrayView* value, qsizetype* next);

}
