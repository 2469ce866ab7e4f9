#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

struct LOG_DATA;

// The recorder log viewer's rules without a window: the day range, the kind boxes, the row texts and the
// export file.
namespace LogViewRules {

struct Range
{
    QDate start;
    QDate end;
};
// The picked day becomes the start (end); a range of more than 10 days apart, either way, moves the other
// end to 9 days from it. An invalid day (a cancelled dialog) changes nothing.
Range PickStart(Range range, const QDate &picked);
Range PickEnd(Range range, const QDate &picked);

struct Boxes
{
    bool all = true, system = true, setup = true, network = true, event = true;
};
// After a click on All: all off when any kind is on, else all on. After a click on a kind: All follows.
Boxes ClickAll(Boxes boxes);
Boxes ClickKind(Boxes boxes);
// System 0x01, Event 0x02, Setup 0x04, Network 0x08.
int KindBits(const Boxes &boxes);

// "yyyy/MM/dd hh:mm:ss" of an entry; the user and log texts as UTF-8 up to the first NUL, bad bytes replaced.
QString TimeText(const LOG_DATA &entry);
QString FieldText(const char *field, int size);

struct Row
{
    QString time, user, data;
};
// The export file: UTF-8 with BOM, CRLF, fixed columns; the user column is 15 bytes, padded with blanks and
// cut on a character boundary.
QByteArray ExportText(const QByteArray &deviceName, const Range &range, const Boxes &boxes, const QList<Row> &rows);

} // namespace LogViewRules
