#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The play list's entries: full paths with "/" separators in display order, and the path of the file
// playing. Rows are addressed by index, so two files of the same name in different folders stay apart.
class PlayListModel
{
public:
    void SetFileList(const QStringList &paths);
    // Adds the paths not listed yet; returns how many were added.
    int Add(const QStringList &paths);
    bool Remove(int row);
    // Moves a row one place; returns the row it now stands at, or -1 when it cannot move.
    int MoveUp(int row);
    int MoveDown(int row);
    // Marks the row holding `path` as playing; false (and no change) when no row holds it.
    bool SetPlayingFile(const QString &path);
    // Marks the row holding `path` as refused by the player, with the reason shown beside it. The player has
    // closed whatever played before it, so no row plays any more; the repeat chain goes on after this row.
    bool SetRefused(const QString &path, const QString &reason);
    void ClearPlaying() { m_playing.clear(); }
    bool IsRefused(int row) const { return m_refused.contains(m_paths.value(row)); }
    QString RefusalReason(int row) const { return m_refused.value(m_paths.value(row)); }
    // The first entry after the playing one (or the one last refused) that is not refused, wrapping; the
    // second entry when neither is listed; empty when every other entry is refused.
    QString GetNextFile() const;

    int Count() const { return int(m_paths.size()); }
    QString Path(int row) const { return m_paths.value(row); }
    QString Name(int row) const;
    bool IsPlaying(int row) const { return row >= 0 && row < Count() && m_paths[row] == m_playing; }
    QString PlayingPath() const { return m_playing; }
    const QStringList &Paths() const { return m_paths; }

    static QString Normalized(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

private:
    QStringList m_paths;
    QString m_playing;
    QString m_chainAt; // the file the repeat chain last reached: playing, or refused
    QHash<QString, QString> m_refused; // path -> reason
};
