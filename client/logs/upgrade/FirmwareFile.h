#pragma once

#include <QString>

class QIODevice;

// What the bytes of a firmware file say about it: the recorder family it is made for (the ModelType 5, 6, 7 or
// 8; 0 when the file fits neither layout), its version and the channel counts it is built for, as the upgrade
// dialog shows them.
//
// Two layouts exist. Tail-tagged files (families 5 to 7) carry the version in bytes 0 to 3, the channel count as
// a signed byte at size - 5 and the family tag at size - 2. Head-tagged files (family 8) begin with 01 73 70 75,
// carry the version in bytes 4 to 7 and 16 head entries of 196 bytes from byte 12, each opening with a
// little-endian channel kind (1: 4 channels, 2: 8, 3: 16). A tail tag wins over a head tag.
//
// Only those bytes are read, never the whole file, so a firmware image of any size costs a few reads.
struct FirmwareInfo
{
    int family = 0;
    QString version;   // "1,2,3,4"
    QString channels;  // "4" for a tail-tagged file; "4,8,16" for a head-tagged one
};

class FirmwareFile
{
public:
    static constexpr int kHeadEntries = 16;
    static constexpr int kHeadEntryStart = 12;
    static constexpr int kHeadEntrySize = 196;

    // A file that cannot be opened, is empty or is no regular file (a FIFO, a device) gives family 0.
    static FirmwareInfo Recognise(const QString &path);
    // Reads from an open, random-access device by seeking to each field.
    static FirmwareInfo Recognise(QIODevice &device);
    // The family of a tail tag byte; 0 for a byte that is no tail tag.
    static int FamilyOfTailTag(quint8 tag);
};
