/*
 * Works out a log view's day range, kind boxes and texts without touching a window. The range and
 * box functions return a changed copy, so the caller has to store the result. TimeText and
 * FieldText turn raw entry fields into strings; ExportText lays out finished rows below a heading
 * made from the range and boxes. Nothing is kept between calls.
 */
#include "client/search/LogViewRules.h"

#include "client/net/LogData.h"

#include <QStringDecoder>

#include <cstring>

namespace LogViewRules {

namespace {
bool tooFar(const QDate &a, const QDate &b)
{
    return qAbs(a.daysTo(b)) > 10;
}
} // namespace

Range PickStart(Range range, const QDate &picked)
{
    if (!picked.isValid())
        return range;
    range.start = picked;
    // Ten days apart is still accepted: with a start of 1 March, an end of 11 March stays, while
    // 12 March is 11 days off and becomes 10 March. A missing end is filled the same way.
    if (!range.end.isValid() || tooFar(range.start, range.end))
        range.end = range.start.addDays(9);
    return range;
}

Range PickEnd(Range range, const QDate &picked)
{
    if (!picked.isValid())
        return range;
    range.end = picked;
    if (!range.start.isValid() || tooFar(range.start, range.end))
        range.start = range.end.addDays(-9);
    return range;
}

Boxes ClickAll(Boxes b)
{
    // The kinds decide and b.all is not read: with just setup on, everything goes off; with all
    // four off, everything goes on.
    const bool any = b.system || b.setup || b.network || b.event;
    b.all = b.system = b.setup = b.network = b.event = !any;
    return b;
}

Boxes ClickKind(Boxes b)
{
    b.all = b.system && b.setup && b.network && b.event;
    return b;
}

int KindBits(const Boxes &b)
{
    // The bits do not follow the order of the fields. System and network together give 0x09, no
    // kind gives 0.
    return (b.system ? 0x01 : 0) | (b.event ? 0x02 : 0) | (b.setup ? 0x04 : 0) | (b.network ? 0x08 : 0);
}

QString TimeText(const LOG_DATA &e)
{
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(e.wYear, 4, 10, QLatin1Char('0'))
        .arg(e.btMonth, 2, 10, QLatin1Char('0'))
        .arg(e.btDay, 2, 10, QLatin1Char('0'))
        .arg(e.btHour, 2, 10, QLatin1Char('0'))
        .arg(e.btMinute, 2, 10, QLatin1Char('0'))
        .arg(e.btSecond, 2, 10, QLatin1Char('0'));
}

QString FieldText(const char *field, int size)
{
    // The search ends at size, so a field filled without a NUL is taken whole.
    const char *end = static_cast<const char *>(std::memchr(field, 0, size_t(size)));
    const int length = end ? int(end - field) : size;
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder(QByteArrayView(field, length));
}

namespace {
// At most `bytes` bytes of UTF-8, never ending inside a character, padded with blanks.
QByteArray fixedUtf8(const QString &text, int bytes)
{
    QByteArray out;
    for (const QChar *p = text.constData(), *e = p + text.size(); p < e;) {
        // A surrogate pair is converted as one, since neither half is a character by itself.
        const int units = (p->isHighSurrogate() && p + 1 < e) ? 2 : 1;
        const QByteArray ch = QString(p, units).toUtf8();
        // In 15 bytes, two-byte characters stop at seven (14 bytes) and one blank fills the rest.
        if (out.size() + ch.size() > bytes)
            break;
        out += ch;
        p += units;
    }
    return out + QByteArray(bytes - out.size(), ' ');
}
} // namespace

QByteArray ExportText(const QByteArray &deviceName, const Range &range, const Boxes &boxes, const QList<Row> &rows)
{
    QByteArray out("\xEF\xBB\xBF");
    out += "Device Name   : ";
    const int nul = deviceName.indexOf('\0');
    out += deviceName.left(qMin(nul < 0 ? deviceName.size() : nul, 64));
    out += "\r\n";
    out += "Time range    : ";
    out += QStringLiteral("%1/%2/%3 ~ %4/%5/%6")
               .arg(range.start.year(), 4, 10, QLatin1Char('0'))
               .arg(range.start.month(), 2, 10, QLatin1Char('0'))
               .arg(range.start.day(), 2, 10, QLatin1Char('0'))
               .arg(range.end.year(), 4, 10, QLatin1Char('0'))
               .arg(range.end.month(), 2, 10, QLatin1Char('0'))
               .arg(range.end.day(), 2, 10, QLatin1Char('0'))
               .toLatin1();
    out += "\r\n";
    out += "Search option : ";
    QList<QByteArray> kinds;
    if (boxes.system)
        kinds << "System";
    if (boxes.setup)
        kinds << "Setup";
    if (boxes.network)
        kinds << "Network";
    if (boxes.event)
        kinds << "Event";
    out += kinds.join(" / ");
    out += "\r\n\r\n\r\n";
    out += "NUM   | TIME                | USER               | DATA                    ";
    out += "\r\n";
    out += QByteArray(109, '-') + "\r\n";
    for (int i = 0; i < rows.size(); ++i) {
        // Row 7 becomes 07; row 100 keeps its three digits and shifts its line by one place.
        out += QByteArray::number(i + 1).rightJustified(2, '0');
        out += "    | ";
        out += rows[i].time.toUtf8();
        out += " | ";
        out += fixedUtf8(rows[i].user, 15);
        out += "    | ";
        out += rows[i].data.toUtf8();
        out += "\r\n";
    }
    return out;
}

} // namespace LogViewRules
