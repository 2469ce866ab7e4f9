#pragma once

#include <QByteArray>

// Brings an encoder's H.264 access unit into the form the Brenik recorders send: the unit opens
// with a small SEI message behind a three-byte start code (00 00 01 06), which is also how a
// client tells the word-swapped form (06 01 00 00) from the normal one. The recorders' own slice
// headers differ from those of our encoder, so the SEI's length is chosen such that no slice
// start code (00 00 01 65 or 00 00 01 41) falls on the 32-bit word places 20 to 56 where a
// client looks for the recorders' headers to renumber them: our slices then pass unchanged.
namespace BrenikVideo {

QByteArray withSei(const QByteArray& accessUnit);
// True when a slice start code sits on one of the word places 20, 24, ... 56.
bool sliceOnWordPlace(const QByteArray& data);
// Reverses the bytes of every whole 32-bit word; a tail of 1 to 3 bytes stays as it is.
QByteArray swapWords(QByteArray data);

}
