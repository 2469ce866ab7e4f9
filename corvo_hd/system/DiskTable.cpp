/*
 * Turns a raw storage block from the host into display rows for the disk page. Header bytes sit at
 * fixed offsets, followed by one 12-byte entry per disk. FromBlock starts with the default
 * captions and overwrites the rows the block covers.
 */
#include "corvo_hd/system/DiskTable.h"

#include <QtEndian>

namespace corvo {

namespace {

constexpr int RecordingDisk = 20, Count = 21, DvdFlag = 22, AllDiskMode = 23, Entries = 28, EntrySize = 12;

// Past the end a byte reads as 0. The value is signed, so a count byte of 200 becomes -56 and
// fills no row.
qint8 byteAt(const QByteArray &b, int offset) { return offset < b.size() ? qint8(b[offset]) : 0; }

} // namespace

int DiskTable::DiskCount(const QByteArray &storageInfo) { return byteAt(storageInfo, Count); }

std::array<DiskTable::Row, DiskTable::Rows> DiskTable::FromBlock(const QByteArray &b)
{
    std::array<Row, Rows> rows{};
    const int count = DiskCount(b);
    if (count > 0 && byteAt(b, DvdFlag) == 1) {
        Row &dvd = rows[Rows - 1];
        dvd.type = QStringLiteral("DVD-RW");
        dvd.size = dvd.status = QStringLiteral("-");
        dvd.install = QStringLiteral("ERASE");
    }
    const int recording = byteAt(b, RecordingDisk);
    for (int i = 0; i < qMin(count, Rows); ++i) {
        // Disk 2 has its entry at 28 + 12 * 2 = 52; a block too short for the size field ends the
        // loop.
        const int offset = Entries + EntrySize * i;
        if (offset + 2 > b.size())
            break;
        Row &row = rows[size_t(i)];
        row.size = QStringLiteral("%1GB").arg(qFromLittleEndian<qint16>(b.constData() + offset));
        row.present = true;
        row.install = QStringLiteral("INSTALL");
        if (recording == i)
            row.status = QStringLiteral("REC");
        else if (recording == 127)
            row.status = (byteAt(b, AllDiskMode) & 0x80) ? QStringLiteral("SMART REC") : QStringLiteral("RAID");
        else
            row.status = QStringLiteral("IDLE");
    }
    return rows;
}

} // namespace corvo
