// The camera pages over an image fixture: each action changes exactly the bytes it should.
#include "tests/plumosetup/pages/PageFixture.h"
#include "plumosetup/pages/CDialogSetupCamera.h"
#include "plumosetup/pages/CDialogSetupCameraPTZ.h"
#include "plumosetup/pages/CDialogSetupCameraScreen.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "tests/tools/Shots.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace PageFixture;

// Every case gets a fresh Editor, so one case's writes cannot hide another's. Changed offsets must
// be listed in the case, and listed offsets must hold their value.
TEST(CameraPages, RowsWriteTheirBytesOnly)
{
    struct Case {
        const char* name;
        std::function<void(CDialogSetupCamera&)> action;
        // Image offset to the byte value it must hold after the action.
        std::map<int, int> expected;
    };
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    // Names take 32 bytes per channel from 8544, two bytes a character with the low byte first. CH
    // 3 has index 2, so its name starts at 8544 + 64 = 8608. Sixteen characters fill the field
    // with no terminator, so Q to T are dropped.
    std::map<int, int> longName, shortName;
    for (int i = 0; i < 16; ++i) {
        longName[8544 + 32 * 2 + 2 * i] = 'A' + i;
        longName[8544 + 32 * 2 + 2 * i + 1] = 0;
    }
    // CH 2 starts at 8576: a, b and c land on 8576, 8578 and 8580, and the other 29 bytes must be
    // zero so nothing of a longer old name survives.
    for (int i = 0; i < 32; ++i)
        shortName[8544 + 32 * 1 + i] = i < 6 && i % 2 == 0 ? "abc"[i / 2] : 0;
    const auto hideBits = [] {
        const QByteArray f = fixture();
        std::map<int, int> m;
        // CH 3 is bit 2 of this byte; the OR keeps the bits of the other channels as the fixture
        // has them.
        m[12168] = quint8(f[12168]) | 0b100;
        return m;
    };
    const Case cases[] = {
        {"20-character name on CH 3 keeps 16 units",
         [&](CDialogSetupCamera& p) {
             // Row 0 picks the channel that the later rows write to, so it has to come first.
             p.OnValueChanged(p.ValueControl(0), 2);
             p.ValueControl(1)->SetText(twenty);
             p.OnTextChanged(p.ValueControl(1));
         },
         longName},
        {"3-character name on CH 2 is zero-padded",
         [&](CDialogSetupCamera& p) {
             p.OnValueChanged(p.ValueControl(0), 1);
             p.ValueControl(1)->SetText(QStringLiteral("abc"));
             p.OnTextChanged(p.ValueControl(1));
         },
         shortName},
        {"Screen Hide ON on CH 3",
         [](CDialogSetupCamera& p) {
             p.OnValueChanged(p.ValueControl(0), 2);
             p.ValueControl(2)->SelectChoice(1);
             p.OnValueChanged(p.ValueControl(2), 1);
         },
         hideBits()},
    };
    for (const Case& c : cases) {
        Editor e;
        CDialogSetupCamera* page = e.open<CDialogSetupCamera>(0);
        ASSERT_TRUE(page);
        c.action(*page);
        auto got = e.changes();
        // Bytes that were already equal to the new value do not show up; compare what did change.
        for (auto it = got.begin(); it != got.end(); ++it)
            EXPECT_TRUE(c.expected.count(it->first)) << c.name << ": stray write at " << it->first;
        // Read from the image and not from the differences, so a byte that already held its value
        // is checked too.
        for (const auto& [offset, value] : c.expected)
            EXPECT_EQ(quint8(e.menu->Parser().Image()[offset]), value) << c.name << " at " << offset;
        EXPECT_TRUE(e.menu->Parser().IsModified()) << c.name;
    }
}

// The steps build on each other: the change time written first is still counted among the
// differences after the defaults are applied.
TEST(CameraPages, SharedTimeDefaultsAndPtz)
{
    Editor e;
    CDialogSetupCamera* page = e.open<CDialogSetupCamera>(0);
    page->OnValueChanged(page->ValueControl(0), 1);
    page->ValueControl(6)->SelectChoice(4);
    page->OnValueChanged(page->ValueControl(6), 4);
    // The choice index is stored as it is: index 4, shown as 10 Sec, gives byte 4.
    EXPECT_EQ(quint8(e.menu->Parser().Image()[12136]), 4);
    page->OnValueChanged(page->ValueControl(0), 0);
    EXPECT_EQ(page->ValueControl(6)->SelectedIndex(), 4) << "the change time is shared";
    EXPECT_EQ(page->ValueControl(6)->centreButton()->text(), QStringLiteral("10 Sec"));

    // "Default" on CH 4.
    page->OnValueChanged(page->ValueControl(0), 3);
    page->RowButton(3)->click();
    ASSERT_TRUE(page->ScreenPage());
    EXPECT_TRUE(page->ScreenPage()->isVisible());
    // The parent's own Previous button is hidden while the sub-page is up.
    EXPECT_FALSE(page->PreviousButton()->isVisible());
    EXPECT_EQ(page->ScreenPage()->HeaderText(), QStringLiteral("Setup - Camera - Screen Control"));
    page->ScreenPage()->RowButton(5)->click();
    // The offsets are 32 apart, one CH 4 byte in each of five settings, and all go to 50.
    for (int offset : {9571, 9603, 9635, 9667, 9699})
        EXPECT_EQ(quint8(e.menu->Parser().Image()[offset]), 50) << offset;
    EXPECT_EQ(e.changes().size(), 6u) << "the five bytes and the change time";

    // PTZ: a stored 0 shows "1"; reverse rows only for channels 0..3; "Test" is not offered.
    QByteArray image = e.menu->Parser().Image();
    image[10524 + 5] = 0;
    // Loading must also clear the modified state left by the edits above, or the check after the
    // reverse row below would fail.
    e.menu->SetSetupData(image);
    e.menu->OpenPage(0);
    page = e.open<CDialogSetupCamera>(0);
    page->OnValueChanged(page->ValueControl(0), 5);
    page->RowButton(4)->click();
    CDialogSetupCameraPTZ* ptz = page->PtzPage();
    ASSERT_TRUE(ptz);
    // The stored value is the index plus one, so 0 has no choice of its own and falls back to the
    // first.
    EXPECT_EQ(ptz->ValueControl(1)->centreButton()->text(), QStringLiteral("1"));
    EXPECT_FALSE(ptz->RowButton(3)->isEnabled());
    EXPECT_FALSE(ptz->RowButton(9)->isVisible());
    // Calls the handler directly although the row is disabled for index 5: the handler itself must
    // refuse the write.
    ptz->OnValueChanged(ptz->ValueControl(3), 1);
    EXPECT_FALSE(e.menu->Parser().IsModified()) << "no reverse flag written for CH 6";
    // The top of the range: index 254 is stored as 255, which still fits the byte.
    ptz->OnValueChanged(ptz->ValueControl(1), 254);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[10524 + 5]), 255);
}

TEST(CameraPages, OpeningResetsTheChannel)
{
    Editor e;
    CDialogSetupCamera* page = e.open<CDialogSetupCamera>(0);
    page->OnValueChanged(page->ValueControl(0), 5);
    EXPECT_EQ(page->Channel(), 5);
    // The page object is kept between openings, so the channel goes back to 0 only if opening
    // resets it.
    e.menu->OpenPage(0);
    e.menu->OpenPage(1003);
    EXPECT_EQ(page->Channel(), 0);
    EXPECT_EQ(page->ValueControl(0)->centreButton()->text(), QStringLiteral("CH 1"));
    SaveShot(page, QStringLiteral("plumo_camera.png"));
}
