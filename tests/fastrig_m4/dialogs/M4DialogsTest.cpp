/*
 * Operates the M4 zone, email and schedule dialogs as a user would and compares the stored bytes
 * before and after. The zone and email dialogs work on the event record they are given: Cancel
 * must leave it unchanged, and OK must write just the edited fields. The schedule dialog takes a
 * copy of the hours and hands back the edited one.
 */
#include "tests/fastrig_common/forms/FormsApp.h"
#include "tests/fastrig_m4/M4Fixture.h"
#include "tests/fastrig_common/forms/FormChecks.h"

#include "fastrig_common/ScheduleGridModel.h"
#include "fastrig_common/forms/ScheduleSetup.h"
#include "fastrig_m4/dialogs/EmailAddressSetting.h"
#include "fastrig_m4/dialogs/MotionDetectionZoneForm.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Goes over the full grid of 12 by 12, whose 144 cells take 18 bytes of the event record.
int markedCells(const MotionDetectionZoneForm &d)
{
    int n = 0;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            n += d.IsMarked(r, c);
    return n;
}

// Drags from (r0, c0) to (r1, c1) as the mouse would leave the grid: the rectangle selected, the far corner current.
void drag(QTableWidget *grid, int r0, int c0, int r1, int c1)
{
    grid->setCurrentCell(r0, c0);
    grid->setRangeSelected(QTableWidgetSelectionRange(qMin(r0, r1), qMin(c0, c1), qMax(r0, r1), qMax(c0, c1)), true);
    // NoUpdate moves the current cell and keeps the selection; the plain call would reduce it to
    // that one cell.
    grid->setCurrentCell(r1, c1, QItemSelectionModel::NoUpdate);
}

TEST(M4ZoneDialog, MarksByDoubleClickAndMenuAndStoresOnlyOnOk)
{
    ensureFormsApp();
    M4Settings s = defaultM4(8);
    M4EventRecord &ev = s.event();
    ev.Fill(ev.ZoneAt(2), 18, 0);
    // Bit 0 of byte 0 is the cell at row 0, column 0, so the dialog must open with exactly one
    // mark.
    ev.SetU8(ev.ZoneAt(2), 0x01);
    const QByteArray before = ev.bytes();

    {
        MotionDetectionZoneForm d(ev, 2, 1, 0, false);
        EXPECT_EQ(markedCells(d), 1);
        EXPECT_TRUE(d.IsMarked(0, 0));
        EXPECT_EQ(d.Grid_Detection()->rowCount(), 12);
        EXPECT_EQ(d.Grid_Detection()->columnCount(), 12);
        drag(d.Grid_Detection(), 2, 3, 0, 0); // lower right to upper left
        d.Menu_Select_Click();
        // Rows 0 to 2 by columns 0 to 3 make 12 cells. The one already marked stays marked, so the
        // menu sets cells and does not toggle them, unlike the double click below.
        EXPECT_EQ(markedCells(d), 12);
        EXPECT_EQ(d.Grid_Detection()->currentRow(), 0);
        EXPECT_EQ(d.Grid_Detection()->currentColumn(), 0);
        d.Grid_Detection()->setCurrentCell(5, 5);
        d.Grid_Detection_DblClick();
        EXPECT_TRUE(d.IsMarked(5, 5));
        d.Grid_Detection_DblClick();
        EXPECT_FALSE(d.IsMarked(5, 5));
        d.reject(); // Cancel writes nothing
    }
    EXPECT_EQ(ev.bytes(), before);

    MotionDetectionZoneForm d(ev, 2, 1, 0, false);
    drag(d.Grid_Detection(), 0, 0, 11, 11);
    d.Menu_Select_Click();
    // Clears the last two of the 144 cells, leaving 142. They are bits 6 and 7 of byte 17, which
    // is why that byte is stored as 0x3F.
    drag(d.Grid_Detection(), 11, 10, 11, 11);
    d.Menu_Cancel_Click();
    EXPECT_EQ(markedCells(d), 142);
    d.show();
    SaveShot(&d, QStringLiteral("m4-zone.png"));
    d.cmdDetectionSave_Click();
    EXPECT_EQ(ev.Bytes(ev.ZoneAt(2), 18), QByteArray(17, '\xFF') + QByteArray(1, '\x3F'));
    // The other seven channels are untouched.
    QByteArray expected = before;
    expected.replace(ev.ZoneAt(2), 18, ev.Bytes(ev.ZoneAt(2), 18));
    EXPECT_EQ(ev.bytes(), expected);
}

TEST(M4EmailDialog, AddressesStayInTheDialogUntilOk)
{
    ensureFormsApp();
    M4Settings s = defaultM4(4);
    M4EventRecord &ev = s.event();
    const int email = ev.EmailAt();
    ev.SetText(email + 136, 32, QStringLiteral("abc"));
    const QByteArray before = ev.bytes();
    {
        EmailAddressSetting d(ev, 1, 0, false);
        d.show();
        EXPECT_EQ(d.txtEmailAddress_Send()->text(), QStringLiteral("abc"));
        d.txtEmailAddress_Receive(1)->setFocus();
        // Typed through key events, since the field has to drop % and & as they are entered.
        QTest::keyClicks(d.txtEmailAddress_Receive(1), QStringLiteral("a%b&c@d.e_f"));
        EXPECT_EQ(d.txtEmailAddress_Receive(1)->text(), QStringLiteral("abc@d.e_f"));
        // Moving the focus away completes the edit in that field; even then nothing may reach the
        // record before OK.
        d.txtEmailAddress_Receive(2)->setFocus();
        d.reject();
    }
    EXPECT_EQ(ev.bytes(), before); // Cancel keeps the stored addresses

    EmailAddressSetting d(ev, 1, 0, false);
    d.show();
    d.txtEmailAddress_Receive(0)->setText(QStringLiteral("one@x.org"));
    d.txtEmailAddress_Send()->clear();
    d.txtEmailAddress_Receive(0)->setFocus();
    SaveShot(&d, QStringLiteral("m4-email.png"));
    QTest::keyClick(d.txtEmailAddress_Receive(0), Qt::Key_Return); // Enter does what OK does
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The text is padded with zeros to its 32 bytes, and the cleared sender below leaves nothing
    // of the old address behind.
    EXPECT_EQ(ev.Bytes(email + 4, 32), QByteArray("one@x.org") + QByteArray(23, '\0'));
    EXPECT_EQ(ev.Bytes(email + 136, 32), QByteArray(32, '\0'));
}

TEST(M4ScheduleDialog, FiveModesAndUnknownCodesKept)
{
    ensureFormsApp();
    QByteArray stored(168, '\x01');
    // The hours are stored day by day, 24 to a day, so this is index 77. No mode has the code 9,
    // and it must come back unchanged.
    stored[24 * 3 + 5] = 9; // Wednesday 05:00
    ScheduleSetup d(ScheduleGridModel::M4Modes(), stored, {});
    EXPECT_EQ(d.Combo_Schedule()->count(), 5);
    EXPECT_EQ(d.Combo_Schedule()->itemText(4), QStringLiteral("Motion + Sensor"));
    // Row 0 and column 0 of the grid are headings, so cell (1, 1) is the first hour of the first
    // day, byte 0 of the schedule.
    d.Grid_Schedule()->setCurrentCell(1, 1);
    d.Menu_RecMode_Click(4);
    QByteArray expected = stored;
    expected[0] = 4;
    EXPECT_EQ(d.Schedule(), expected);
    EXPECT_EQ(ScheduleGridModel::M4Modes().at(3).rgb, 0xFFFF00u); // yellow Sensor
}

} // namespace
