/*
 * Checks how a week's recording schedule is painted, first on ScheduleGridModel alone and then
 * through the ScheduleSetup dialog with real mouse events. A schedule is 168 bytes, 24 hours for
 * each of 7 days, while grid cells count from 1, so hour h of day d sits at row h + 1, column d +
 * 1. The dialog tests act on widgets and read the outcome back through Model(). The last two tests
 * tell the loaded bytes apart from the painted ones.
 */
#include "FormsApp.h"
#include "tests/fastrig_common/forms/FormChecks.h"

#include "fastrig_common/ScheduleGridModel.h"
#include "fastrig_common/forms/ScheduleSetup.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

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
                painted += model.Code(r, c) == 2;
            }
        // Rows 9 to 19 are 11 and columns 3 to 6 are 4, both ends included: 11 * 4 = 44 cells.
        EXPECT_EQ(painted, 44);
        EXPECT_EQ(model.Colour(10, 4), 0x00C000);
        // Byte 24 * day + hour: Thursday (day 4) 12:00.
        EXPECT_EQ(model.Schedule()[24 * 4 + 12], '\x02');
    }
}

// The operator drags a rectangle with the mouse, right-clicks inside it and picks a mode from the pop-up menu:
// the whole rectangle takes the mode, whichever way it was dragged.
TEST(FastrigSchedule, DraggedRectangleThenPopUpPaintsItAll)
{
    ensureFormsApp();
    for (bool reverse : {false, true}) {
        ScheduleSetup dialog(ScheduleGridModel::H264Modes(), QByteArray(168, '\x01'), {});
        dialog.show();
        // The window must be up first: windowHandle() is null for a widget without a native
        // window, and the cell centres need a finished layout.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget *grid = dialog.Grid_Schedule();
        // Events go through the window, as the window system delivers them (a right button there opens menus).
        QWindow *window = dialog.windowHandle();
        auto centre = [&](int row, int column) {
            return grid->viewport()->mapTo(&dialog, grid->visualItemRect(grid->item(row, column)).center());
        };
        QPoint from = centre(19, 6); // Friday 18:00
        QPoint to = centre(9, 3);    // Tuesday 08:00
        if (reverse)
            std::swap(from, to);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        // The pointer moves in quarters of the way, the fourth ending exactly on `to`, so the grid
        // sees a drag and not a jump.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window, from + (to - from) * step / 4);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        QTest::mouseClick(window, Qt::RightButton, {}, centre(12, 4));
        auto *menu = dialog.findChild<QMenu *>(QStringLiteral("Menu_Schedule"));
        ASSERT_TRUE(menu);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        QAction *motion = menu->actions().at(2);
        ASSERT_EQ(motion->text(), QStringLiteral("Motion"));
        // The pop-up is a window of its own, so the click goes to its handle and in its own
        // coordinates, not through the dialog's.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(motion).center());
        int painted = 0;
        for (int r = 1; r <= 24; ++r)
            for (int c = 1; c <= 7; ++c) {
                const bool in = r >= 9 && r <= 19 && c >= 3 && c <= 6;
                EXPECT_EQ(dialog.Model().Code(r, c), in ? 2 : 1) << r << "," << c << (reverse ? " reverse" : "");
                painted += dialog.Model().Code(r, c) == 2;
            }
        EXPECT_EQ(painted, 44);
        EXPECT_EQ(grid->item(10, 4)->background().color(), QColor(0x00, 0xC0, 0x00));
    }
}

// A code that has no colour must come back unchanged from cells nobody painted. Both test cells
// hold 9; row 2, column 1 is byte 24 * 0 + 1, so painting it turns byte 1 into 3 while byte 0
// stays 9.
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
    // The loaded value stays readable beside the painted one.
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
    // Closing with true takes the list's choice into the current cell, so the untouched Manual
    // entry replaces the painted 1 with 0.
    dialog.CloseModeList(true);
    EXPECT_EQ(dialog.Model().Code(5, 2), 0);
    SaveShot(&dialog, QStringLiteral("schedule.png"));
}

} // namespace
