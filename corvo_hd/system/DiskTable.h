#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace corvo {

// The disk page's eight rows, read from the host's storage block.
struct DiskTable
{
    static constexpr int Rows = 8;
    struct Row
    {
        QString type = QStringLiteral("HDD"), size = QStringLiteral("N / A"), status = QStringLiteral("N / A");
        QString install = QStringLiteral("NONE");
        bool present = false; // the type cell takes the value face
    };

    static std::array<Row, Rows> FromBlock(const QByteArray &storageInfo);
    // Disks the block reports (byte 21), 0 for a short block.
    static int DiskCount(const QByteArray &storageInfo);
};

} // namespace corvo
