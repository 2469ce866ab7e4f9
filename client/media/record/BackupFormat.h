#pragma once

#include <QtGlobal>

// Constants shared by the block-file records, the writer and the readers.
namespace record::backup {

inline constexpr char Magic[4] = {'R', 'X', 'Q', 'K'};
inline constexpr quint32 MagicWord = 0x4B515852; // "RXQK" read as a little-endian word
inline constexpr quint16 Version = 256;
// Readers also accept 257 (laid out like 256) and 258 (8-byte index entries).
inline constexpr quint16 ShortEntryVersion = 258;
inline constexpr quint16 FormatTag = 0x6362;

inline constexpr quint16 VideoMarker = 0xABBA;
inline constexpr quint16 AudioMarker = 0xABBB;
inline constexpr quint16 KeyFrameEntryMarker = 0xABAA;
inline constexpr quint16 EventEntryMarker = 0xABAB;

inline constexpr int FileHeaderSize = 72;
inline constexpr int FrameHeaderSize = 24;
inline constexpr int IndexEntrySize = 16;
inline constexpr int IndexTrailerSize = 32;
inline constexpr int FileTrailerSize = 2788;
inline constexpr int DataStart = FileHeaderSize;
// A block that was created and received nothing: header and initial trailer.
inline constexpr int EmptyBlockSize = FileHeaderSize + FileTrailerSize;

// A block is closed before its records and its index together pass this size.
inline constexpr qint64 BlockBytes = qint64(1) << 30;
// No block grows past this size, whatever it holds: its offsets, its end among them, are 32-bit fields, which
// some readers take as signed.
inline constexpr qint64 MaxBlockSize = 0x7FFFFFFF;
inline constexpr quint32 MaxPayload = 0xFFFFFF; // 24-bit length field
inline constexpr quint32 NoKeyFrame = 0x3FFFFF; // 22-bit index reference meaning "none yet"
inline constexpr int ChannelCount = 64;

inline constexpr quint32 TrailerFinalized = 0x1;
inline constexpr quint32 TrailerIndexCopied = 0x2;

} // namespace record::backup
