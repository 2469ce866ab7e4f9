#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The 336-byte frame header records of a recorded second, as the recorder lists them per channel. A list ends
// at the first record without the marker 0x1FF.
namespace BrenikHeaderRecord {

constexpr int kBytes = 336;
constexpr quint32 kMarker = 0x1FF;
constexpr int kKindKey = 1;
constexpr int kKindAudio = 3;

bool marked(QByteArrayView r);
quint32 dataSize(QByteArrayView r);        // 23 bits from bytes 5 to 7
quint32 seconds(QByteArrayView r);
int kind(QByteArrayView r);                // bits 1-2 of byte 16
int milliseconds(QByteArrayView r);
quint64 locator(QByteArrayView r);         // bytes 20-27
quint64 keyLocator(QByteArrayView r);      // bytes 28-35: the key frame this frame follows
quint32 keySize(QByteArrayView r);         // 24 bits from byte 36
bool firstFrame(QByteArrayView r);         // byte 39 bit 0
// Order of the frames in time: seconds x 1000 + milliseconds.
qint64 timeMs(QByteArrayView r);

// The marked records at the start of a header-list payload (at most maxRecords), each stamped with the channel.
// With keyInFront, a list that does not start with a key frame (or audio) gets a copy of its first record in
// front that fetches the key frame it follows, marked as the first frame; every other first-frame flag is cleared.
QList<QByteArray> readList(QByteArrayView payload, int channel, bool keyInFront, int maxRecords);

}
