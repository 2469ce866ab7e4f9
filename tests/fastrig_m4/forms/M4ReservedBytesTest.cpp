/*
 * Fills the reserved bytes of each settings record with marks, then loads, shows and commits the
 * pages and checks that the marks are still there. The offsets are written out by hand from the
 * channel count, so a change to a record's layout has to be repeated here.
 */
#include "tests/fastrig_common/forms/ReservedMarks.h"
#include "tests/fastrig_m4/forms/M4Window.h"

#include "fastrig_m4/M4Settings.h"

#include <gtest/gtest.h>

namespace {

// The bytes the recorder reserves, by record, in their packed form.
ReservedMarks reservedOf(M4Settings &s)
{
    const int n = s.channels();
    ReservedMarks m;
    // Arguments are the record, its name for messages, the offset and the length.
    m.Add(s.camera(), "camera", 1, 1);
    for (int c = 0; c < n; ++c) {
        m.Add(s.camera(), "camera", 3 + 16 * c + 13, 2);
        m.Add(s.camera(), "camera", 3 + 16 * n + 8 * c + 7, 1);
    }
    // The tail starts 18 bytes later on 16 channels: at 469, against 115 on 4 channels.
    m.Add(s.camera(), "camera", (n == 16 ? 21 : 3) + 28 * n, 9);
    m.Add(s.record(), "record", 3, 1);
    // n + 1 entries of 173 bytes, the extra one being ALL; with 4 channels the tail starts at 869.
    m.Add(s.record(), "record", 4 + 173 * (n + 1), 8);
    for (auto [at, length] : {std::pair {21 * n + 2, 2}, {23 * n + 9, 3}, {23 * n + 13, 3}, {25 * n + 276, 4},
                              {25 * n + 344, 8}})
        m.Add(s.event(), "event", at, length);
    m.Add(s.event(), "event", 23 * n + 16 + 45, 3);
    m.Add(s.event(), "event", 23 * n + 16 + 70, 2);
    m.Add(s.event(), "event", 23 * n + 88 + 2 * n + 3, 1);
    m.Add(s.event(), "event", 25 * n + 92 + 133, 3);
    // Ends right where the four bytes at 25 * n + 276 begin.
    m.Add(s.event(), "event", 25 * n + 92 + 181, 3);
    m.Add(s.playback, "playback", 3, 5);
    m.Add(s.display, "display", 6, 6);
    for (auto [at, length] : {std::pair {2, 2}, {11, 1}, {19, 1}, {29, 3}, {101, 3}, {172, 8}})
        m.Add(s.network, "network", at, length);
    for (auto [at, length] : {std::pair {13, 3}, {23, 1}, {39, 1}, {42, 2}, {44, 4}, {49, 2}, {62, 2}, {65, 7}})
        m.Add(s.system, "system", at, length);
    return m;
}

QList<QByteArray> records(M4Settings &s)
{
    // The position here is the record number k in the failure message below.
    return {s.camera().bytes(), s.record().bytes(), s.event().bytes(), s.playback.bytes(),
            s.display.bytes(), s.network.bytes(), s.system.bytes()};
}

// A recorder's reserved bytes survive the refresh of every page and the commit each page runs before a write:
// committing a page nobody edited changes no byte at all.
TEST(FastrigM4Commit, PagesKeepEveryByteTheyDoNotEdit)
{
    for (int channels : {4, 8, 16}) {
        M4Window w(channels);
        M4Settings &s = w.main->Settings();
        const ReservedMarks marks = reservedOf(s);
        // Must come before the pages load, so that they read the marked records.
        marks.Apply();
        w.main->CtrlValueSetting();
        w.main->show();
        MessageScript script;
        for (int page = 0; page < MainForm::kPages; ++page) {
            w.main->Menu_Click(page);
            // Taken after the click, so a difference can come only from the commit.
            const QList<QByteArray> before = records(s);
            EXPECT_TRUE(w.main->CtrlValueCommit()) << channels << " channels, page " << page;
            const QList<QByteArray> after = records(s);
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(after[k].toHex().toStdString(), before[k].toHex().toStdString())
                    << channels << " channels, page " << page << ", record " << k;
        }
        // Also covers loading and page changes, which the before and after comparison cannot see.
        EXPECT_EQ(marks.Changed().join(QLatin1Char(' ')).toStdString(), "") << channels << " channels";
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
