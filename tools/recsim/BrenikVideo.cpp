#include "tools/recsim/BrenikVideo.h"

#include <algorithm>

namespace BrenikVideo {

namespace {

QByteArray sei(int textBytes)
{
    // user_data_unregistered: a 16-byte UUID and text, no zero bytes (so no emulation prevention).
    static const char kUuid[16] = {'\x52', '\x45', '\x43', '\x53', '\x49', '\x4D', '\x2D', '\x42',
                                   '\x52', '\x45', '\x4E', '\x49', '\x4B', '\x2D', '\x31', '\x30'};
    QByteArray nal = QByteArrayLiteral("\x00\x00\x01\x06\x05");
    nal.append(char(16 + textBytes));
    nal.append(kUuid, 16);
    nal.append(QByteArray(textBytes, 'r'));
    nal.append(char(0x80)); // rbsp trailing bits
    return nal;
}

}

bool sliceOnWordPlace(const QByteArray& data)
{
    for (int at = 20; at <= 56 && at + 4 <= data.size(); at += 4) {
        if (data[at] == 0 && data[at + 1] == 0 && data[at + 2] == 1
            && (quint8(data[at + 3]) == 0x65 || quint8(data[at + 3]) == 0x41))
            return true;
    }
    return false;
}

QByteArray withSei(const QByteArray& accessUnit)
{
    // Four text lengths shift the unit to all four alignments; a start code lands on a word
    // place in at most one of them.
    QByteArray out;
    for (int text = 4; text < 8; ++text) {
        out = sei(text) + accessUnit;
        if (!sliceOnWordPlace(out))
            break;
    }
    return out;
}

QByteArray swapWords(QByteArray data)
{
    char* p = data.data();
    for (qsizetype at = 0; at + 4 <= data.size(); at += 4) {
        std::swap(p[at], p[at + 3]);
        std::swap(p[at + 1], p[at + 2]);
    }
    return data;
}

}
