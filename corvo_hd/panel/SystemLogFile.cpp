/*
 * Turns the fetched log files into rows for display and into a text report. Load reads the files
 * one after another, cuts them into lines and gives each to ParseLine, which splits it into words
 * and drops entries whose tag TagShown refuses. Rows are numbered as they are read and turned
 * round at the end; Report writes them in the order it gets them.
 */
#include "corvo_hd/panel/SystemLogFile.h"

#include "platform/RegularFile.h"

#include <QBuffer>

#include <algorithm>

namespace corvo {

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

QByteArray monthDigits(const QByteArray &word)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The match is exact, letter case included: "Mar" gives "03". An unknown word gives an empty
    // text, which does not reject the entry.
    for (int m = 0; m < 12; ++m) {
        if (word == months[m])
            return QByteArray::number(m + 1).rightJustified(2, '0');
    }
    return {};
}

} // namespace

bool SystemLogFile::TagShown(const QByteArray &tag)
{
    // "!GUI", "!x" and a lone "!" are shown, "!!x" and "GUI" are not. The size test comes first
    // because a lone "!" has no second character.
    return tag == "!GUI" || (tag.startsWith('!') && (tag.size() == 1 || tag[1] != '!'));
}

std::optional<SystemLogFile::Row> SystemLogFile::ParseLine(const QByteArray &line)
{
    if (line.size() < 10)
        return std::nullopt;
    QByteArray date;
    QByteArray message;
    bool shown = false;
    bool colonForm = false;
    int number = 0;
    qsizetype start = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!isSeparator(line[i])) {
            if (start < 0)
                start = i;
            continue;
        }
        // A run of separators counts as one, so the two spaces in "Mar  7" do not shift the word
        // numbers.
        if (start < 0)
            continue;
        // The message runs from the word's second character to the end of the line, line end kept.
        const QByteArray word = line.mid(start, i - start);
        const QByteArray rest = line.mid(start + 1);
        // The word's number decides its meaning. "Mar  7 08:09:10 2011" builds "03/", "03/07 ",
        // "03/07 08:09:10" and then "2011/03/07 08:09:10". Word 4 is passed over, and a word 5
        // ending in ':' moves tag and message one place on.
        switch (number) {
        case 0: date += monthDigits(word) + '/'; break;
        case 1: date += (word.toInt() < 10 ? "0" : "") + word + ' '; break;
        case 2: date += word; break;
        case 3: date = word + '/' + date; break;
        case 5:
            if (word.endsWith(':'))
                colonForm = true;
            else
                shown = TagShown(word);
            break;
        case 6:
            if (colonForm)
                shown = TagShown(word);
            else
                message = rest;
            break;
        case 7:
            if (colonForm)
                message = rest;
            break;
        default: break;
        }
        ++number;
        start = -1;
    }
    if (!shown)
        return std::nullopt;
    // Text up to the last '@' is cut, so "x@Disk full" leaves "Disk full"; without one the message
    // stays whole. The number 0 is filled in by Load.
    const qsizetype at = message.lastIndexOf('@');
    return Row {0, date, at < 0 ? message : message.mid(at + 1)};
}

QList<SystemLogFile::Row> SystemLogFile::Load(const QString &workFolder)
{
    QList<Row> rows;
    for (int index = Files - 1; index >= 0; --index) {
        // Only the files the host wrote: whatever else took a log's name (a FIFO would hold the viewer for
        // ever, a link would show another file) is passed over as a file the recorder did not send.
        QByteArray bytes;
        // The name is joined straight on, so workFolder has to end in a '/'.
        if (platform::RegularFile::read(workFolder + QStringLiteral("lumolog%1.log").arg(index), MaxFileBytes, bytes)
            != platform::RegularFile::Status::Ok)
            continue;
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        while (!file.atEnd()) {
            // An overlong line comes in several pieces, each parsed as a line of its own.
            const QByteArray line = file.readLine(MaxLineRead + 1);
            // An empty read means no progress, and going on could loop for ever.
            if (line.isEmpty())
                break;
            if (auto row = ParseLine(line)) {
                row->number = int(rows.size()) + 1;
                rows.append(*row);
            }
        }
    }
    // Rows numbered 1, 2, 3 come out as 3, 2, 1 and keep their numbers.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

QByteArray SystemLogFile::Report(const QList<Row> &rows, const QDateTime &now)
{
    QByteArray out = "Current Time : " + now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")).toLatin1() + "\n\n";
    out += "Total Log Numbers : " + QByteArray::number(rows.size()) + "\n\n";
    // No line end is added here, because the message still carries the one from the file.
    for (const Row &row : rows)
        out += row.dateTime + "  " + row.message;
    return out;
}

} // namespace corvo
