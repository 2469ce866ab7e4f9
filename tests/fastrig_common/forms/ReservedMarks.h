#pragma once

#include "fastrig_common/ByteRecord.h"

#include <QList>
#include <QStringList>

// Reserved bytes of a settings record, filled with a pattern no page, refresh or commit may write: a recorder keeps
// its own meaning in them, so they must come back exactly as they were read.
class ReservedMarks
{
public:
    void Add(ByteRecord &record, const QString &section, int offset, int length)
    {
        m_ranges.append({&record, section, offset, length});
    }
    void Apply() const
    {
        for (const Range &r : m_ranges)
            for (int k = 0; k < r.length; ++k)
                r.record->SetU8(r.offset + k, mark(r.offset + k));
    }
    // "section+offset" of every marked byte that no longer holds its mark.
    QStringList Changed() const
    {
        QStringList out;
        for (const Range &r : m_ranges)
            for (int k = 0; k < r.length; ++k)
                if (r.record->U8(r.offset + k) != mark(r.offset + k))
                    out.append(QStringLiteral("%1+%2").arg(r.section).arg(r.offset + k));
        return out;
    }
    int Count() const
    {
        int n = 0;
        for (const Range &r : m_ranges)
            n += r.length;
        return n;
    }

private:
    struct Range
    {
        ByteRecord *record;
        QString section;
        int offset;
        int length;
    };
    // Never 0 nor a plausible default.
    static quint8 mark(int offset) { return quint8(0xA5 ^ (offset & 0x3F)); }

    QList<Range> m_ranges;
};
