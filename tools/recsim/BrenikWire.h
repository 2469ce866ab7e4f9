#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The recorder's side of the Brenik frame format, written apart from the client's codec on
// purpose: a misreading of the format then shows up as a failing test instead of passing on
// both sides. A frame is a 12-byte head (big-endian length of the rest, 0, marker 0xA1, command,
// result, sub-code, little-endian 24-bit total length) and its payload.
namespace BrenikWire {

constexpr int kHeadBytes = 12;
constexpr int kLiveHeadBytes = 40;
constexpr quint8 kMarker = 0xA1;
constexpr quint32 kMaxTotal = 0xFFFFFF; // what the 24-bit total length can say

enum Command : quint8 {
    ReqOpen = 1, SvcLevel = 2, StopLiveVideo = 4, ValidChans = 5, ReqPtzType = 6, ResPtzType = 7, ControlPtz = 8,
    ReqModelInfo = 28, ModelInfo = 29, ReqInfoFile = 32, ResInfoFile = 33, ReqDvrStatus = 34, ResDvrStatus = 35, ControlRelay = 39, LiveData = 41,
    ReqCameraName = 46, ResCameraName = 47, ReqSsfData2 = 102, ResSsfData2 = 103, ReqLiveAudio = 61, StopLiveAudio = 62, TwoWayAudioStart = 63,
    TwoWayAudioEnd = 64, StatusAudioDec = 65, ReqStorageInfo = 71, ResStorageInfoExt = 82, ReqAudioMap = 115,
    ResAudioMap = 116, ReqLiveVideoExt = 135, MaxXmitCount = 141, PlaybackControlExt = 149, PlaybackDataInfo = 151,
    ReqCameraValues = 172, ResCameraValues = 173,
};

enum Result : quint8 { Success = 0, LoginRefused = 1, Busy = 14 };

// Kind flags of a live-data head (byte 12).
enum LiveKind : quint8 { KindVideo = 0x01, KindAudio = 0x10, KindMedia = 0x40 };

struct Head {
    quint32 length = 0;  // bytes 0-3, big-endian: the frame's total length minus 4
    quint8 zero = 0;     // byte 4
    quint8 marker = 0;   // byte 5
    quint8 command = 0;  // byte 6
    quint8 result = 0;   // byte 7
    quint8 subCode = 0;  // byte 8
    quint32 total = 0;   // bytes 9-11, little-endian

    // Both lengths describe the same frame, which is at least a head long.
    bool sane() const { return zero == 0 && marker == kMarker && total == length + 4 && total >= kHeadBytes; }
};

// Reads the 12 bytes at `bytes`.
Head parseHead(const char* bytes);
// A whole frame: head and payload.
QByteArray frame(quint8 command, const QByteArray& payload = {}, quint8 result = Success, quint8 subCode = 0);

// The 40-byte head of a live-data frame, as the recorder fills it.
struct LiveHead {
    quint8 kind = 0;
    quint8 channel = 0;      // camera number for video, audio channel number for audio
    quint8 pictureType = 0;  // 1 for a key frame
    quint32 dataSize = 0;    // of the whole frame, all fragments together
    quint32 offset = 0;      // of this fragment's data within the frame
    quint32 timeOfDay = 0;   // hh*10000 + mm*100 + ss
    quint32 date = 0;        // yyyy*10000 + mm*100 + dd
    quint32 msCounter = 0;   // the recorder's running millisecond count
    bool keyMark = false;    // byte 39 bit 0
    quint8 hundredths = 0;   // byte 8, played frames
    quint8 playSequence = 0; // byte 37, played frames: the sequence byte of the play command
};

// One live-data frame carrying `fragment` at head.offset.
QByteArray liveFrame(const LiveHead& head, const QByteArray& fragment);
// A whole media frame cut into fragments of at most `fragmentBytes` data bytes each (all of them
// when fragmentBytes is 0), each its own live-data frame with the offset of its piece.
QList<QByteArray> liveFrames(LiveHead head, const QByteArray& data, int fragmentBytes);

}
