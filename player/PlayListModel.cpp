/*
 * Keeps the paths behind the play list and works out which file the repeat chain opens next. Paths
 * are normalized before they are stored or compared, so a lookup matches whichever separator the
 * caller used. The playing mark and the refusals are held by path and not by row, so moving rows
 * leaves them valid.
 */
#include "player/PlayListModel.h"

#include <QFileInfo>

void PlayListModel::SetFileList(const QStringList &paths)
{
    m_paths.clear();
    for (const QString &p : paths)
        m_paths << Normalized(p);
}

int PlayListModel::Add(const QStringList &paths)
{
    int added = 0;
    for (const QString &p : paths) {
        const QString n = Normalized(p);
        if (m_paths.contains(n))
            continue;
        m_paths << n;
        ++added;
    }
    return added;
}

bool PlayListModel::Remove(int row)
{
    if (row < 0 || row >= Count())
        return false;
    m_paths.removeAt(row);
    return true;
}

int PlayListModel::MoveUp(int row)
{
    if (row <= 0 || row >= Count())
        return -1;
    m_paths.move(row, row - 1);
    return row - 1;
}

int PlayListModel::MoveDown(int row)
{
    if (row < 0 || row + 1 >= Count())
        return -1;
    m_paths.move(row, row + 1);
    return row + 1;
}

bool PlayListModel::SetPlayingFile(const QString &path)
{
    const QString n = Normalized(path);
    if (!m_paths.contains(n))
        return false;
    m_playing = n;
    m_chainAt = n;
    return true;
}

bool PlayListModel::SetRefused(const QString &path, const QString &reason)
{
    const QString n = Normalized(path);
    if (!m_paths.contains(n))
        return false;
    m_refused.insert(n, reason);
    m_playing.clear();
    m_chainAt = n;
    return true;
}

QString PlayListModel::GetNextFile() const
{
    const int n = Count();
    if (n == 0)
        return {};
    // indexOf gives -1 for an unlisted path, which qMax turns into row 0. With three rows and row
    // 2 playing, the steps try rows 0, 1 and 2, so the playing file itself comes last.
    const int from = qMax(0, int(m_paths.indexOf(m_playing.isEmpty() ? m_chainAt : m_playing)));
    for (int step = 1; step <= n; ++step) {
        const QString &path = m_paths[(from + step) % n];
        if (!m_refused.contains(path))
            return path;
    }
    return {};
}

QString PlayListModel::Name(int row) const
{
    return QFileInfo(Path(row)).fileName();
}
