/*
 * Marks the reserved bytes of an H264 settings image, walks the main window through its seven
 * pages and checks that commits without edits change nothing. The marks go in before the window
 * loads its controls, so a section rebuilt from controls alone would lose them. A byte comparison
 * brackets each commit, and a last look at the marks also covers loading and page changes.
 */
#include "tests/fastrig_common/forms/ReservedMarks.h"
#include "tests/fastrig_h264/forms/H264Window.h"

#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_h264/H264Settings.h"

#include <gtest/gtest.h>

namespace {

// The bytes the recorder reserves, by section, as the settings image lays them out.
ReservedMarks reservedOf(H264Settings &s)
{
    const int n = s.channels();
    ReservedMarks m;
    m.Add(s.camera, "camera", 1, 1);
    // Three per-channel tables follow the first three bytes: entries of 16 bytes, then two tables
    // with entries of 8. With n = 4 they start at 3, 67 and 99, and the nine-byte mark after them
    // at 131.
    for (int c = 0; c < n; ++c) {
        m.Add(s.camera, "camera", 3 + 16 * c + 13, 2);
        m.Add(s.camera, "camera", 3 + 16 * n + 8 * c + 7, 1);
        m.Add(s.camera, "camera", 3 + 24 * n + 8 * c + 6, 2);
    }
    m.Add(s.camera, "camera", 3 + 32 * n, 9);
    m.Add(s.record, "record", 4 + 177 * (n + 1), 8);
    for (auto [at, length] : {std::pair {51 * n + 5, 31}, {52 * n + 37, 1}, {53 * n + 41, 31}, {55 * n + 79, 31},
                              {55 * n + 111, 3}, {57 * n + 219, 31}, {57 * n + 501, 4}, {57 * n + 573, 74}})
        m.Add(s.event, "event", at, length);
    // The three bytes marked at 55 * n + 111 end exactly at this base, as the 31 marked at 57 * n
    // + 219 end at the email base.
    const int ftp = 55 * n + 114;
    m.Add(s.event, "event", ftp + 45, 3);
    m.Add(s.event, "event", ftp + 71, 31);
    const int email = 57 * n + 250;
    m.Add(s.event, "event", email + 135, 1);
    m.Add(s.event, "event", email + 181, 3);
    m.Add(s.event, "event", email + 221, 30);
    m.Add(s.playback, "playback", 3, 5);
    m.Add(s.network, "network", 29, 3);
    m.Add(s.network, "network", 101, 3);
    m.Add(s.network, "network", 4 * n + 180, 7);
    for (auto [at, length] : {std::pair {13, 11}, {788, 6}, {796, 2}, {835, 1}, {838, 2}, {840, 4}, {845, 2},
                              {857, 7}, {865, 1}, {867, 5}})
        m.Add(s.system, "system", at, length);
    // Twenty slots of 38 bytes span offsets 24 to 783; the eight-byte mark closes its slot, at 54
    // to 61 for slot 0.
    for (int slot = 0; slot < 20; ++slot) {
        m.Add(s.system, "system", 24 + 38 * slot + 19, 1);
        m.Add(s.system, "system", 24 + 38 * slot + 30, 8);
    }
    return m;
}

QList<QByteArray> sections(const H264Settings &s)
{
    return {s.camera.bytes(), s.record.bytes(), s.event.bytes(), s.playback.bytes(),
            s.display.bytes(), s.network.bytes(), s.system.bytes()};
}

// A recorder's reserved bytes survive the refresh of every page and the commit each page runs before a write:
// committing a page nobody edited changes no byte at all.
TEST(FastrigH264Commit, PagesKeepEveryByteTheyDoNotEdit)
{
    for (int model : {12, 14, 15}) {
        Window w(model);
        MessageScript script;
        H264Settings &s = w.main->Settings();
        const ReservedMarks marks = reservedOf(s);
        // Guards the last check: with too few marks, an empty list of changes would prove little.
        ASSERT_GT(marks.Count(), 300);
        marks.Apply();
        w.main->CtrlValueSetting();
        w.main->show();
        for (int page = 0; page < 7; ++page) {
            w.main->Menu_Click(page);
            // Taken after the page change, so a difference below comes from the commit alone.
            const QList<QByteArray> before = sections(s);
            EXPECT_TRUE(w.main->CtrlValueCommit()) << "model " << model << " page " << page;
            const QList<QByteArray> after = sections(s);
            for (int k = 0; k < 7; ++k)
                EXPECT_EQ(after[k].toHex().toStdString(), before[k].toHex().toStdString())
                    << "model " << model << " page " << page << " section " << k;
        }
        EXPECT_EQ(marks.Changed().join(QLatin1Char(' ')).toStdString(), "") << "model " << model;
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
