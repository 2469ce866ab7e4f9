#pragma once

#include <QList>

class M4RecordRecord;

// The record page's frame-rate budget test: the rate chosen for the shown entry is stored, and the running total
// over the channels is tested against the budget of the resolution. A channel choice over the budget stays
// stored and is refused; a choice for all channels never is: when n times the rate is more than the budget, the
// budget is split, the lower-numbered channels taking the rate and the rest the rate one below.
namespace M4FrameRateCheck {

struct Result
{
    bool ok = true;
    int current = 0; // what the "Current" label shows: the channel total, or on "ALL" at most the budget
};

// `rates`: the frames per second of the single-channel list's items by index; a stored index outside it counts
// 0. `chosen` < 0 (nothing chosen in the list) stores nothing.
Result Check(M4RecordRecord &record, int entry, int resolution, int chosen, const QList<int> &rates, int budget);

} // namespace M4FrameRateCheck
