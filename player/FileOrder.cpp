#include "player/FileOrder.h"

#include "client/media/record/BackupBlockReader.h"
#include "player/PlayerLog.h"
#include "platform/RegularFile.h"

#include <QFile>

namespace {

struct Key
{
    bool opened = false;
    QByteArray source;
    quint32 start = 0;
};

// The order needs the source of the header and the first time of the trailer: the index, which may be large, is
// left for the playback thread to read when it opens the file.
Key readKey(const QString &path)
{
    QFile file;
    record::BackupBlockReader block;
    Key k;
    if (platform::RegularFile::open(path, file, platform::RegularFile::Links::Followed)
            == platform::RegularFile::Status::Ok
        && block.openEnds(&file) && block.hasTrailer()) {
        k.opened = true;
        k.source = block.header().sourceId;
        k.start = block.trailer().firstSeconds;
    }
    return k;
}

} // namespace

void FileOrder::OrderBySourceAndTime(QStringList &paths)
{
    const int n = int(paths.size());
    if (n < 2)
        return;
    // Each file is read once; the selection below then swaps keys with their paths.
    std::vector<Key> keys;
    keys.reserve(size_t(n));
    for (const QString &p : paths)
        keys.push_back(readKey(p));
    for (int i = 0; i + 1 < n; ++i) {
        if (!keys[size_t(i)].opened)
            continue;
        int best = -1;
        quint32 earliest = keys[size_t(i)].start;
        for (int j = i + 1; j < n; ++j) {
            const Key &k = keys[size_t(j)];
            qCDebug(lcPlayer) << "Find Source File Path  = " << paths[i] << "Find Dest File Path  = " << paths[j];
            if (k.source == keys[size_t(i)].source && k.start < earliest) {
                qCDebug(lcPlayer) << "Same Backup File Src Time = " << earliest << "Dst Time = " << k.start;
                earliest = k.start;
                best = j;
            }
        }
        if (best >= 0) {
            paths.swapItemsAt(i, best);
            std::swap(keys[size_t(i)], keys[size_t(best)]);
        }
    }
}
