/*
 * Converts between a channel's packed zone bytes and a grid of booleans, numbering the cells row
 * by row.
 */
#include "fastrig_m4/edit/M4MotionZone.h"

#include "fastrig_m4/M4EventRecord.h"

namespace M4MotionZone {

Cells LoadZoneCells(const M4EventRecord &event, int channel)
{
    Cells cells {};
    if (channel < 0 || channel >= event.channels())
        return cells;
    const QByteArray zone = event.Bytes(event.ZoneAt(channel), Bytes);
    // Cell k = 29 is row 2, column 5, read from bit 5 of byte 3. Should fewer bytes come back, the
    // remaining cells stay unmarked.
    for (int k = 0; k < Rows * Columns && k / 8 < zone.size(); ++k)
        cells[k / Columns][k % Columns] = (quint8(zone[k / 8]) >> (k % 8)) & 1;
    return cells;
}

void StoreZoneCells(M4EventRecord &event, int channel, const Cells &cells)
{
    if (channel < 0 || channel >= event.channels())
        return;
    QByteArray zone(Bytes, '\0');
    for (int k = 0; k < Rows * Columns; ++k)
        if (cells[k / Columns][k % Columns])
            zone[k / 8] = char(quint8(zone[k / 8]) | (1u << (k % 8)));
    event.SetBytes(event.ZoneAt(channel), zone);
}

} // namespace M4MotionZone
