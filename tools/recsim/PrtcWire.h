#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The recorder's side of the PRTC wire format, kept apart from the client's codec on purpose:
// a misreading of the format then shows up as a failing test instead of passing on both sides.
namespace PrtcWire {

constexpr int kHeadBytes = 32;
constexpr int kTailBytes = 4;
constexpr char kMagic[] = "PRTC";
constexpr char kTrailer[] = "ENDP";

// The head as the recorder fills it; `word12`..`word20` are the argument words, `media` the
// eight bytes at offset 24.
struct Head {
    quint16 type = 0;
    quint8 seq = 0;
    quint8 param = 0;
    quint32 length = 0;
    quint32 word12 = 0;
    quint32 word16 = 0;
    quint32 word20 = 0;
    quint8 media[8] = {};
    bool magicOk = false;
};

Head parseHead(const char* bytes);
QByteArray frame(const Head& head, const QByteArray& payload = {});

// Single bytes of the argument words, as some frame types use them.
inline quint8 byteOf(quint32 word, int index) { return quint8(word >> (8 * index)); }

}
