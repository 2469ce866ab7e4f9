#include "FormsApp.h"

#include "fastrig_common/ScheduleGridModel.h"
#include "fastrig_common/forms/ScheduleSetup.h"

#include <QComboBox>
#include <QDir>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Friday 18:00 is row 19 of column 6, Tuesday 08:00 row 9 of column 3.
TEST(FastrigSchedule, DraggedRectangleEitherWay)
{
    for (bool reverse : {false, true}) {
        ScheduleGridModel model(ScheduleGridModel::H264Modes());
        model.Load(QByteArray(168, '\x01'));
        if (reverse) {
            model.SetAnchor(9, 3);
            model.PaintTo(19, 6, 2);
        } else {
            model.SetAnchor(19, 6);
            model.PaintTo(9, 3, 2);
        }
        int painted = 0;
        for (int r = 1; r <= 24; ++r)
            for (int c = 1; c <= 7; ++c) {
                const bool in = r >= 9 && r <= 19 && c >= 3 && c <= 6;
                EXPECT_EQ(model.Code(r, c), in ? 2 : 1) << r << "," << c;
                painted += in;
            }
        EXPECT_EQ(painted, 44);
        EXPECT_EQ(model.Colour(10, 4), 0x00C000);
        // Byte 24 * day + hour: Thursday (day 4) 12:00.
        EXPECT_EQ(model.Schedule()[24 * 4 + 12], '\x02');
    }
}

TEST(FastrigSchedule, UnknownCodesSurviveUnlessPainted)
{
    ScheduleGridModel model(ScheduleGridModel::H264Modes());
    QByteArray stored(168, '\0');
    stored[0] = 9;
    stored[1] = 9;
    model.Load(stored);
    EXPECT_EQ(model.Colour(1, 1), -1); // shown unpainted
    model.Paint(2, 1, 3);
    EXPECT_EQ(model.Schedule()[0], '\x09');
    EXPECT_EQ(model.Schedule()[1], '\x03');
    EXPECT_EQ(model.Stored(2, 1), 9);
}

TEST(FastrigSchedule, DialogListShowsTheStoredMode)
{
    ensureFormsApp();
    QByteArray stored(168, '\0'); // all Manual
    ScheduleSetup dialog(ScheduleGridModel::H264Modes(), stored, {});
    dialog.Grid_Schedule()->setCurrentCell(5, 2);
    dialog.Menu_RecMode_Click(1); // painted Continuous since the dialog opened
    EXPECT_EQ(dialog.Model().Code(5, 2), 1);
    dialog.show();
    dialog.OpenModeList();
    EXPECT_EQ(dialog.Combo_Schedule()->currentIndex(), 0); // the stored Manual, not the painted colour
    dialog.CloseModeList(true);
    EXPECT_EQ(dialog.Model().Code(5, 2), 0);
    QDir().mkpath(QStringLiteral("/tmp/fastrig-shots"));
    dialog.grab().save(QStringLiteral("/tmp/fastrig-shots/schedule.png"));
}

} // namespace
