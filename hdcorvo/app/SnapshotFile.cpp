/*
 * Saves the top savedHeight rows of a top-down 32-bit picture as an uncompressed BMP. The sizes
 * are checked first, then 54 bytes of headers are built in memory and written ahead of the rows,
 * and a failed write removes the file again.
 */
#include "hdcorvo/app/SnapshotFile.h"

#include <QFile>
#include <QtEndian>

bool SnapshotFile::Save(const QString &path, std::span<const uchar> pixels, int width, int height, int savedHeight)
{
    // Counted in 64 bits because the pixel loop trusts this check: 1920 x 1080 needs 8,294,400
    // bytes in pixels.
    if (width <= 0 || height <= 0 || savedHeight <= 0 || savedHeight > height
        || qint64(width) * height * 4 > qint64(pixels.size()))
        return false;
    constexpr int headers = 14 + 40;
    const qint64 rowBytes = qint64(width) * 4;
    const qint64 imageBytes = rowBytes * savedHeight;
    QByteArray head(headers, '\0');
    char *h = head.data();
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(quint32(headers + imageBytes), h + 2);
    qToLittleEndian<quint32>(headers, h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<qint32>(width, h + 18);
    // A positive height declares bottom-up rows, so the loop below has to start at the last saved
    // row.
    qToLittleEndian<qint32>(savedHeight, h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(32, h + 28);
    qToLittleEndian<quint32>(quint32(imageBytes), h + 34);
    qToLittleEndian<qint32>(3780, h + 38); // 96 dpi
    qToLittleEndian<qint32>(3780, h + 42);

    // The pictures show the recorder's cameras: created anew, readable by the owner alone from the first
    // byte, and never written through a link someone else put in the picture's place.
    QFile file(path);
    file.remove();
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    bool ok = file.write(head) == head.size();
    for (int row = savedHeight - 1; ok && row >= 0; --row) {
        const char *line = reinterpret_cast<const char *>(pixels.data() + row * rowBytes);
        ok = file.write(line, rowBytes) == rowBytes;
    }
    // Buffered bytes can still fail here, so flush runs first and its result counts.
    ok = file.flush() && ok;
    file.close();
    if (!ok || file.error() != QFileDevice::NoError)
        file.remove();
    return ok;
}
