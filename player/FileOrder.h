#pragma once

#include <QStringList>

// Puts the block files of each backup into the order of their start times, in the places the backup's
// files occupied; files of other backups keep their places. Equal start times keep their order.
namespace FileOrder {

void OrderBySourceAndTime(QStringList &paths);

} // namespace FileOrder
