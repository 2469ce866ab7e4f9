#include "client/search/TimeTableModel.h"

#include <benchmark/benchmark.h>

namespace {

// A full day of 16 channels with mixed kinds and a shown selection over half the day: the rebuild that
// every load, range pick and zoom step pays. Target: under 5 ms.
void BM_TimeTableRebuild16Channels(benchmark::State &state)
{
    TimeTableModel model;
    model.SetChannelInfo(16, 0xFFFF);
    TIMESTRUCT day{};
    day.wYear = 2014;
    day.btMonth = 3;
    day.btDay = 5;
    RECORD_TABLE rec{};
    for (int i = 0; i < RECORD_TABLE::kWireSize; ++i)
        rec.abtRecord[i] = quint8((i / 37) % 6);
    model.SetRecordTable(day, rec.abtRecord);
    model.selectionShown = true;
    model.selectionStart = day;
    model.selectionStart.btHour = 6;
    model.selectionEnd = day;
    model.selectionEnd.btHour = 18;
    model.currentMinute = 700;
    for (auto _ : state) {
        model.Rebuild(1000, 180);
        benchmark::DoNotOptimize(model.dayImage.constBits());
    }
}
BENCHMARK(BM_TimeTableRebuild16Channels)->Unit(benchmark::kMillisecond);

} // namespace
