// The record page and its schedule over the image fixture.
#include "plumosetup/pages/CDialogSetupRecord.h"
#include "plumosetup/pages/CDialogSetupRecordShedule.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "tests/plumosetup/pages/PageFixture.h"
#include "tests/tools/Shots.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace PageFixture;

namespace {

// Takes a fresh fixture and overwrites single bytes, given as offset and value. Offsets must lie
// inside the 65536-byte image, and if an offset is repeated the last value wins.
QByteArray withBytes(std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray image = fixture();
    for (const auto& [offset, value] : bytes)
        image[offset] = char(value);
    return image;
}

}

TEST(RecordPages, SpeedsFollowTheResolution)
{
    Editor e(4, 4);
    // For channel 0, byte 48 is the resolution and byte 80 the speed. Resolution 0 on camera class
    // 4 offers 16 speeds, so the stored 9 is a valid index.
    e.menu->SetSetupData(withBytes({{48, 0}, {80, 9}, {12300, 0}}));
    auto* page = e.open<CDialogSetupRecord>(1);
    CControlSetupItem* speed = page->ValueControl(4);
    EXPECT_EQ(speed->ChoiceCount(), 16);
    EXPECT_EQ(speed->SelectedIndex(), 9) << "the stored speed";
    page->ValueControl(2)->SelectChoice(1);
    // A new resolution rebuilds the speed list and selects its last entry: index 30 of 31 here,
    // then 15 of 16 on the way back. The stored 9 is not selected again, although it would fit
    // both lists.
    page->OnValueChanged(page->ValueControl(2), 1); // 1280x720
    EXPECT_EQ(speed->ChoiceCount(), 31);
    EXPECT_EQ(speed->SelectedIndex(), 30);
    page->ValueControl(2)->SelectChoice(0);
    page->OnValueChanged(page->ValueControl(2), 0);
    EXPECT_EQ(speed->ChoiceCount(), 16);
    EXPECT_EQ(speed->SelectedIndex(), 15);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[80]), 9) << "rebuilding the speeds writes nothing";

    // With camera class 3 the same resolution index 0 offers 31 speeds instead of 16, so the list
    // depends on the class as well as on the resolution.
    Editor three(4, 3);
    auto* p3 = three.open<CDialogSetupRecord>(1);
    p3->OnValueChanged(p3->ValueControl(2), 0);
    EXPECT_EQ(p3->ValueControl(4)->ChoiceCount(), 31);
}

TEST(RecordPages, ApplyAllEventRowsAndReset)
{
    Editor e(4, 1);
    auto* page = e.open<CDialogSetupRecord>(1);
    // Row 5 gets 4 and the other six rows get 1, so a value that lands in the wrong array can be
    // told apart.
    for (int row = 2; row <= 8; ++row)
        page->ValueControl(row)->SelectChoice(row == 5 ? 4 : 1);
    page->RowButton(0)->click();
    const auto changes = e.changes();
    for (const auto& [offset, value] : changes) {
        // The six arrays start at 48 and lie 32 bytes apart, so their starts leave remainder 16,
        // and four channels give remainders 16 to 19. The seventh array, for row 5, starts at
        // 12300 and lies outside this pattern.
        const bool perChannel = (offset >= 48 && offset < 224 && offset % 32 >= 16 && offset % 32 < 20)
            || (offset >= 12300 && offset < 12304);
        EXPECT_TRUE(perChannel) << "stray write at " << offset;
    }
    // changes() omits a byte whose new value equals the fixture's, so the loop above can find
    // stray writes but not missing ones. The target bytes are therefore read here too.
    for (int array : {48, 80, 112, 144, 176, 208})
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_EQ(quint8(e.menu->Parser().Image()[array + ch]), 1) << array << "+" << ch;
    EXPECT_EQ(quint8(e.menu->Parser().Image()[12303]), 4);
    EXPECT_EQ(e.menu->Parser().Image().mid(52, 12), fixture().mid(52, 12)) << "channels 4..15 untouched";

    // Choice 4 of row 5 brings up the event rows, and choice 2 hides them again.
    page->OnValueChanged(page->ValueControl(5), 4);
    EXPECT_TRUE(page->RowButton(6)->isVisible());
    EXPECT_TRUE(page->ValueControl(8)->isVisible());
    page->OnValueChanged(page->ValueControl(5), 2);
    EXPECT_FALSE(page->RowButton(6)->isVisible());

    // Each opening shows and writes the first channel, the chooser included.
    page->OnValueChanged(page->ValueControl(1), 3);
    e.menu->OpenPage(0);
    // 1004 is the id of page index 1. The test goes on using the old pointer, so it relies on the
    // menu keeping the page object while another page is open.
    e.menu->OpenPage(1004);
    EXPECT_EQ(page->Channel(), 0);
    EXPECT_EQ(page->ValueControl(1)->SelectedIndex(), 0);
}

TEST(RecordPages, ScheduleDrags)
{
    Editor e(4, 4);
    QByteArray image = fixture();
    // A channel's schedule takes 216 bytes, of which the first 7 * 24 hold one byte per hour.
    // Channel 1 starts at 384 + 216 = 600.
    const int ch = 1, base = 384 + 216 * ch;
    image.replace(base, 7 * 24, QByteArray(7 * 24, '\0'));
    image[base + 24 * 2 + 10] = 7; // Tuesday 10:00
    e.menu->SetSetupData(image);
    auto* page = e.open<CDialogSetupRecord>(1);
    page->OnValueChanged(page->ValueControl(1), ch);
    // OnItemClick receives the control without an index, so the choice must be selected first.
    page->ValueControl(5)->SelectChoice(5);
    page->OnItemClick(page->ValueControl(5));
    CDialogSetupRecordShedule* schedule = page->SchedulePage();
    ASSERT_TRUE(schedule);
    ASSERT_TRUE(schedule->isVisible());
    EXPECT_EQ(schedule->ValueControl(0)->GetText(), QStringLiteral("CH 2"));
    EXPECT_EQ(schedule->HeaderText(), QStringLiteral("Setup - Record - Schedule Recording"));
    schedule->RowButton(4)->click(); // " Motion Recording"
    EXPECT_EQ(schedule->Mode(), 2);

    ScheduleDragModel& model = schedule->Model();
    // Row and column 0 of the grid are not hour cells, hence the + 1 on both zero-based indexes.
    const auto centre = [&](int day, int hour) { return model.cellRect(day + 1, hour + 1).center(); };
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(schedule, Qt::LeftButton, {}, from);
        QTest::mouseMove(schedule, to);
        QTest::mouseRelease(schedule, Qt::LeftButton, {}, to);
    };
    drag(centre(1, 8), centre(3, 17));
    int twos = 0;
    for (int d = 0; d < 7; ++d)
        for (int h = 0; h < 24; ++h)
            twos += quint8(e.menu->Parser().Image()[base + 24 * d + h]) == 2;
    // Both ends of the drag count: days 1 to 3 and hours 8 to 17 give 3 * 10 = 30 cells.
    EXPECT_EQ(twos, 30);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[base + 24 * 2 + 10]), 2) << "a cell holding 7 becomes 2";
    EXPECT_TRUE(e.menu->Parser().IsModified());
    SaveShot(schedule, QStringLiteral("plumo_schedule.png"));
    // Repeating the drag over cells that already hold the current mode clears them to 0. The first
    // drag met a mix of 0 and 7 and filled the range instead.
    drag(centre(1, 8), centre(3, 17));
    EXPECT_EQ(e.menu->Parser().Image().mid(base, 7 * 24), QByteArray(7 * 24, '\0'));

    // A release left of and above the grid is clamped to the first day and hour.
    EXPECT_EQ(model.range(centre(2, 3), QPoint(0, 0)), QRect(QPoint(0, 0), QPoint(2, 3)));
    EXPECT_EQ(e.menu->Parser().Image().left(base), fixture().left(base)) << "nothing before the schedule";
}
