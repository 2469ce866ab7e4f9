#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace corvo {

// The recorder's system log as the host fetches it: up to five text files "lumolog0.log" ..
// "lumolog4.log" in the work folder, one entry per line ("Mar  7 08:09:10 2011 host [prog:] tag
// message"). Only entries tagged for the operator are kept. Texts stay bytes: the recorder's.
class SystemLogFile
{
public:
    struct Row
    {
        int number = 0;
        QByteArray dateTime; // YYYY/MM/DD hh:mm:ss
        QByteArray message;  // after its last "@", with the line end it had
    };

    static constexpr int Files = 5;
    static constexpr int MaxLineRead = 255;
    // A log file comes in one message of the recorder's, which is never longer than 600,000 bytes.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;

    // "!GUI", or one "!" not followed by another.
    static bool TagShown(const QByteArray &tag);
    // One line as read (at most 255 bytes, its line end included); the entry when its tag is shown.
    static std::optional<Row> ParseLine(const QByteArray &line);
    // Files 4 down to 0; the last entry read comes first and has the highest number.
    static QList<Row> Load(const QString &workFolder);
    static QByteArray Report(const QList<Row> &rows, const QDateTime &now);
};

} // namespace corvo
