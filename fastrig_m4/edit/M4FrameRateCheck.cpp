#include "fastrig_m4/edit/M4FrameRateCheck.h"

#include "fastrig_m4/M4RecordRecord.h"

namespace M4FrameRateCheck {

namespace {
int rateOf(const QList<int> &rates, int index) { return index > 0 && index < rates.size() ? rates[index] : 0; }
int rateAt(const M4RecordRecord &rec, int entry, int resolution)
{
    return rec.U8(rec.EntryAt(entry) + M4RecordRecord::FrameRate + resolution);
}
} // namespace

Result Check(M4RecordRecord &rec, int entry, int resolution, int chosen, const QList<int> &rates, int budget)
{
    Result r;
    const int n = rec.channels();
    if (entry < 0 || entry > n || resolution < 0 || resolution > 2)
        return r;
    const int at = M4RecordRecord::FrameRate + resolution;
    if (chosen >= 0 && chosen <= 255)
        rec.SetU8(rec.EntryAt(entry) + at, quint8(chosen));
    const int index = rateAt(rec, entry, resolution);
    if (entry < n) {
        for (int c = 0; c < n; ++c)
            r.current += rateOf(rates, rateAt(rec, c, resolution));
        r.ok = r.current <= budget;
        return r;
    }
    const int v = rateOf(rates, index);
    if (n * v <= budget) {
        for (int c = 0; c < n; ++c)
            rec.SetU8(rec.EntryAt(c) + at, quint8(index));
        r.current = n * v;
        return r;
    }
    // k channels at v and n - k at the rate below fill the budget exactly. A rate from a file or a recorder that
    // even one below cannot fit (not in the all-channels list) leaves every channel one below.
    const int below = rateOf(rates, index - 1);
    const int k = v > below ? qBound(0, (budget - n * below) / (v - below), n) : 0;
    for (int c = 0; c < n; ++c)
        rec.SetU8(rec.EntryAt(c) + at, quint8(c < k ? index : index - 1));
    r.current = budget;
    return r;
}

} // namespace M4FrameRateCheck
