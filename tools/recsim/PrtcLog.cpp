/*
 * Fills a fixed log in the constructor, oldest entry first, and answers queries from it without
 * changing it. A query filters the entries by time and kind, then packs the matches into pages of
 * 32-byte little-endian records.
 */
#include "tools/recsim/PrtcLog.h"

namespace {
constexpr int kKinds = 41;
constexpr quint32 kSpacing = 5400;
constexpr int kEntrySize = 32;

// Overwrites bytes in place, lowest first, so the array must already be large enough.
void putLe(QByteArray& out, qsizetype at, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        out[at + i] = char(value >> (8 * i));
}
}

PrtcLog::PrtcLog(quint32 newestSecond, const quint8 firmware[4])
{
    // Every kind once, then a second login and network login of other users on other channels.
    QList<quint16> kinds;
    for (int k = 1; k <= kKinds; ++k)
        kinds.append(quint16(k));
    kinds << 7 << 19 << 1 << 3;
    const int count = int(kinds.size());
    for (int i = 0; i < count; ++i) {
        Entry e;
        e.kind = kinds[i];
        // With 45 entries the first lies 44 * 5400 = 237600 seconds before the newest, so
        // newestSecond must be at least that or the subtraction wraps.
        e.second = newestSecond - quint32(count - 1 - i) * kSpacing;
        e.channel = quint8(i % 4);
        e.user = quint32(i % 4);
        if (e.kind == 17) {
            for (int b = 0; b < 4; ++b)
                e.value[b] = firmware[b];
        } else if (e.kind == 19 || e.kind == 20) {
            e.value[0] = 127;
            e.value[3] = quint8(1 + i % 4);
        }
        m_entries.append(e);
    }
}

QList<PrtcLog::Page> PrtcLog::pages(quint32 firstSecond, int days, quint64 kindMask, int perPage) const
{
    // 64-bit arithmetic keeps a range that ends past the 32-bit second limit from wrapping.
    const quint64 end = quint64(firstSecond) + quint64(days) * 86400;
    QList<const Entry*> chosen;
    for (const Entry& e : m_entries)
        if (e.second >= firstSecond && e.second < end && ((kindMask >> (e.kind - 1)) & 1))
            chosen.append(&e);
    QList<Page> out;
    perPage = std::max(perPage, 1);
    // The isEmpty test forces one pass without matches, giving an empty page and keeping
    // out.last() valid below. 45 matches at 20 per page give 20, 20 and 5.
    for (qsizetype at = 0; at < chosen.size() || out.isEmpty(); at += perPage) {
        Page page;
        page.count = quint32(std::min<qsizetype>(perPage, std::max<qsizetype>(chosen.size() - at, 0)));
        page.payload = QByteArray(qsizetype(page.count) * kEntrySize, '\0');
        for (quint32 i = 0; i < page.count; ++i) {
            const Entry& e = *chosen[at + i];
            const qsizetype base = qsizetype(i) * kEntrySize;
            putLe(page.payload, base, e.second, 4);
            putLe(page.payload, base + 4, e.kind, 2);
            page.payload[base + 6] = char(e.channel);
            for (int b = 0; b < 4; ++b)
                page.payload[base + 12 + b] = char(e.value[b]);
            putLe(page.payload, base + 16, e.user, 4);
        }
        out.append(page);
    }
    out.last().last = true;
    return out;
}
