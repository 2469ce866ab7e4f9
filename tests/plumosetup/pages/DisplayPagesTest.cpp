// The display page and its spot sub-page over the image fixture.
#include "plumosetup/pages/CDialogSetupDisplay.h"
#include "plumosetup/pages/CDialogSetupDisplaySpot.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "tests/plumosetup/pages/PageFixture.h"

#include <QCheckBox>

#include <gtest/gtest.h>

using namespace PageFixture;

// Rec Icon shares its byte with other options, so each write must change bit 3 alone.
TEST(DisplayPages, OptionBitsAndResolution)
{
    Editor e;
    auto* page = e.open<CDialogSetupDisplay>(4);
    ASSERT_TRUE(page);
    const quint8 before = quint8(fixture()[12132]);
    // The bit must start set, or choosing Red Only would change nothing and the next check would
    // prove nothing.
    ASSERT_EQ(before & 0x08, 0x08) << "the fixture starts with R / G / B";
    page->OnValueChanged(page->ValueControl(5), 0); // Rec Icon Red Only
    // Comparing the whole map also rules out writes anywhere else in the image.
    EXPECT_EQ(e.changes(), (std::map<int, int> {{12132, before & ~0x08}}));
    page->OnValueChanged(page->ValueControl(5), 1);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[12132]), before);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[12132]) & 0xE0, before & 0xE0) << "bits 5..7 kept";
    EXPECT_FALSE(page->ValueControl(3)->centreButton()->isEnabled());
    EXPECT_FALSE(page->RowButton(4)->isEnabled());

    // Switching the language and back sets the row texts again; the arrow must return on rows 4
    // and 7 and stay off row 6.
    e.menu->SetLanguage(1);
    e.menu->SetLanguage(0);
    EXPECT_TRUE(page->RowButton(7)->text().endsWith(QString::fromUtf8("  ▶")));
    EXPECT_TRUE(page->RowButton(4)->text().endsWith(QString::fromUtf8("  ▶")));
    EXPECT_FALSE(page->RowButton(6)->text().contains(QString::fromUtf8("▶")));
}

// Checks the number of box rows for each recorder size first, then the stored bytes on 8 channels.
TEST(DisplayPages, SpotChannelsModeAndTime)
{
    struct Case {
        int channels;
        int boxRows;
    };
    // Four boxes go in a row, so 4, 8 and 16 channels need 1, 2 and 4 rows.
    for (const Case& c : {Case {4, 1}, Case {8, 2}, Case {16, 4}}) {
        Editor e(c.channels);
        auto* page = e.open<CDialogSetupDisplay>(4);
        page->RowButton(7)->click();
        CDialogSetupDisplaySpot* spot = page->SpotPage();
        ASSERT_TRUE(spot);
        EXPECT_TRUE(spot->isVisible());
        int rows = 0;
        // Rows past the channel count have no control, so ValueControl returns null for them.
        for (int row = 0; row < 4; ++row)
            rows += spot->ValueControl(row) != nullptr;
        EXPECT_EQ(rows, c.boxRows) << c.channels;
    }

    Editor e(8);
    auto* page = e.open<CDialogSetupDisplay>(4);
    page->RowButton(7)->click();
    CDialogSetupDisplaySpot* spot = page->SpotPage();
    spot->OnValueChanged(spot->ValueControl(4), 0); // single screen: boxes usable
    // Channel index 5 would be row 1, box 1. Setting every box, ticked or not, makes the result
    // independent of the fixture.
    for (int ch = 0; ch < 8; ++ch)
        spot->ValueControl(ch / 4)->SetChecked(ch % 4, ch == 1 || ch == 2);
    spot->OnCheckChanged(spot->ValueControl(0), 1);
    // Channel indexes 1 and 2 give bits 2 + 4 = 6; the three bytes that follow must be zero.
    EXPECT_EQ(quint8(e.menu->Parser().Image()[10088]), 6);
    EXPECT_EQ(e.menu->Parser().Image().mid(10089, 3), QByteArray(3, '\0'));

    spot->ValueControl(4)->SelectChoice(1);
    spot->OnValueChanged(spot->ValueControl(4), 1);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[10087]), 1);
    // Choice 1 in row 4 locks both the channel boxes and the time row.
    EXPECT_FALSE(spot->ValueControl(0)->box(0)->isEnabled());
    EXPECT_FALSE(spot->ValueControl(5)->centreButton()->isEnabled());

    // The time is stored as the index plus 3, so 0 gives 3 and 12 gives 15. The handler is called
    // directly, so the write happens even with the row's button disabled.
    spot->OnValueChanged(spot->ValueControl(5), 0);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[10092]), 3);
    spot->OnValueChanged(spot->ValueControl(5), 12);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[10092]), 15);
}
