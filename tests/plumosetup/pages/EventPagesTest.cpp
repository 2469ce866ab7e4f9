// The event page and its motion, sensor and alarm sub-pages over the image fixture.
#include "plumosetup/pages/CDialogSetupEvent.h"
#include "plumosetup/pages/CDialogSetupEventAlarm.h"
#include "plumosetup/pages/CDialogSetupEventEmailPrefer.h"
#include "plumosetup/pages/CDialogSetupEventMotion.h"
#include "plumosetup/pages/CDialogSetupEventSensor.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupMessages.h"
#include "tests/plumosetup/pages/PageFixture.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace PageFixture;

namespace {

// The only bytes changed, each with the value it must now hold.
void expectOnly(Editor& e, const std::map<int, int>& expected, const char* what)
{
    // The first pass catches writes outside the list. The second reads the image itself, so an
    // expected byte equal to the fixture is still checked.
    for (const auto& [offset, value] : e.changes())
        EXPECT_TRUE(expected.count(offset)) << what << ": stray write at " << offset;
    for (const auto& [offset, value] : expected)
        EXPECT_EQ(quint8(e.menu->Parser().Image()[offset]), value) << what << " at " << offset;
}

}

// Each case opens a page, picks a channel or sensor if it needs one, changes one row and checks
// the whole image.
TEST(EventPages, ValueRowsTable)
{
    const QByteArray f = fixture();
    // 0x24 covers bit 2, the third sensor, and bit 5, CH 6, the two bits the flag cases below set.
    const auto cleared = [&](int offset) { return quint8(f[offset]) & ~0x24; };
    struct Case {
        const char* what;
        int row;      // Event row whose sub-page to open, -1 for the event page itself
        int selector; // sub-page row 0 choice first (channel or sensor), -1 none
        // Row to change on the opened page, and the choice index to give it.
        int valueRow;
        int index;
        std::map<int, int> expected;
    };
    // Times are stored as the choice index. The relay list starts at 0 s, so 60 s is index 12,
    // while motion pop-down reaches 60 s at index 11. Sensitivity is the index plus one, so 36
    // stores 37, in one byte per channel from 10816.
    const Case cases[] = {
        {"post-alarm 30 s", -1, -1, 3, 5, {{9972, 5}}},
        {"relay 60 s", 2, -1, 9, 12, {{12166, 12}}},
        {"relay 0 s", 2, -1, 9, 0, {{12166, 0}}},
        {"sensor pop-down 65 s", 1, -1, 4, 12, {{13440, 12}}},
        {"motion pop-down 60 s", 0, -1, 4, 11, {{13404, 11}}},
        {"third sensor N / C", 1, 2, 1, 1, {{10732, cleared(10732) | 0x04}}},
        {"third sensor pop-up ON", 1, 2, 3, 1, {{13436, cleared(13436) | 0x04}}},
        {"sensitivity 37 on CH 6", 0, 5, 1, 36, {{10816 + 5, 37}}},
        {"pop-up ON on CH 6", 0, 5, 3, 1, {{13400, cleared(13400) | 0x20}}},
    };
    for (const Case& c : cases) {
        Editor e(8);
        // Start every bit of interest cleared so the write shows.
        QByteArray image = fixture();
        for (int offset : {10732, 13436, 13400})
            image[offset] = char(quint8(image[offset]) & ~0x24);
        e.menu->SetSetupData(image);
        auto* event = e.open<CDialogSetupEvent>(2);
        CDialogSetupBase* page = event;
        if (c.row >= 0) {
            event->RowButton(c.row)->click();
            // Sub-page ids follow the row that opens them, counted from kFirstRowId.
            page = event->SubPage(CDialogSetupBase::kFirstRowId + c.row);
            ASSERT_TRUE(page) << c.what;
            ASSERT_TRUE(page->isVisible()) << c.what;
        }
        // The selector decides which channel or sensor the value row writes, so it is set before
        // it.
        if (c.selector >= 0)
            page->OnValueChanged(page->ValueControl(0), c.selector);
        page->OnValueChanged(page->ValueControl(c.valueRow), c.index);
        std::map<int, int> expected = c.expected;
        // Bits were cleared above: those bytes differ from the fixture anyway.
        for (int offset : {10732, 13436, 13400})
            if (!expected.count(offset))
                expected[offset] = quint8(image[offset]);
        expectOnly(e, expected, c.what);
    }
}

// Covers state that outlives one visit to a sub-page, then the writes that span several channels.
TEST(EventPages, OpeningsResetAndZonesComeBack)
{
    Editor e(8);
    auto* event = e.open<CDialogSetupEvent>(2);
    event->RowButton(0)->click();
    auto* motion = event->MotionPage();
    ASSERT_TRUE(motion);
    // Moves off the first channel so that a missing reset on the next opening would show.
    motion->OnValueChanged(motion->ValueControl(0), 4);
    postSetupMessage(event, SetupMsg::WM_PAGE_BACK, 0, motion);
    // The message is posted, so the page has gone back only after events are processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(motion->isVisible());
    EXPECT_TRUE(event->PreviousButton()->isVisible());
    event->RowButton(0)->click();
    // Both are checked because a reset of only one would show one channel and write to another.
    EXPECT_EQ(motion->Channel(), 0);
    EXPECT_EQ(motion->ValueControl(0)->SelectedIndex(), 0) << "shown and written channel agree";

    // Zones: one channel, then every channel below the count.
    e.menu->SetMotionZones(2, QByteArray(80, '\xFF'));
    // Zones take 80 bytes per channel from 10848, so channel index 2 starts 160 bytes in.
    EXPECT_EQ(e.menu->Parser().Image().mid(10848 + 160, 80), QByteArray(80, '\xFF'));
    EXPECT_TRUE(e.menu->Parser().IsModified());
    // 255 stands for every channel: on 8 channels that is 8 * 80 = 640 bytes, and the 640 after
    // them must stay as in the fixture.
    e.menu->SetMotionZones(255, QByteArray(80, '\x11'));
    EXPECT_EQ(e.menu->Parser().Image().mid(10848, 640), QByteArray(640, '\x11'));
    EXPECT_EQ(e.menu->Parser().Image().mid(10848 + 640, 640), fixture().mid(10848 + 640, 640));

    // Alarm "Apply all channels" for motion outputs on 8 channels.
    event->RowButton(2)->click();
    auto* alarm = static_cast<CDialogSetupEventAlarm*>(event->SubPage(1005));
    // Only the control is set here; clicking row 5 copies its choice to the byte of each channel.
    alarm->ValueControl(4)->SelectChoice(1);
    alarm->RowButton(5)->click();
    for (int ch = 0; ch < 8; ++ch)
        EXPECT_EQ(quint8(e.menu->Parser().Image()[10832 + ch]), 1);
    // The eight bytes past the channel count must not be touched by the copy.
    EXPECT_EQ(e.menu->Parser().Image().mid(10840, 8), fixture().mid(10840, 8));
}

// Walks the e-mail pages in one Editor, so each sub-page is closed with a back message before its
// parent opens the next.
TEST(EmailPages, AddressesPortContentAndPassword)
{
    Editor e(8);
    QByteArray image = fixture();
    // The port is two bytes, low byte first: 25 + 0 * 256 = 25.
    image[13206] = 25;
    image[13207] = 0;
    image[13202] = char(0xFB); // every content bit but video loss
    // An empty field makes the typed text the whole value and lets the zero padding be checked
    // exactly.
    image.replace(12818, 128, QByteArray(128, '\0'));
    e.menu->SetSetupData(image);
    auto* event = e.open<CDialogSetupEvent>(2);

    event->RowButton(4)->click();
    CDialogSetupBase* addresses = event->SubPage(1007);
    ASSERT_TRUE(addresses);
    // Real key presses go through the edit box, so this also tests that typing reaches the image
    // without a direct handler call.
    QTest::keyClicks(addresses->ValueControl(2)->edit(), QStringLiteral("a@b"));
    QCoreApplication::processEvents();
    std::map<int, int> recipient2;
    // Two bytes a character: a, @ and b go to 12818, 12820 and 12822, and the rest of the 128
    // bytes stay zero.
    for (int i = 0; i < 128; ++i)
        recipient2[12818 + i] = i < 6 && i % 2 == 0 ? "a@b"[i / 2] : 0;
    // The bytes seeded above may differ from the fixture too, so they are added to the allowed
    // changes.
    expectOnly(e, [&] {
        std::map<int, int> m = recipient2;
        m[13206] = 25;
        m[13207] = 0;
        m[13202] = 0xFB;
        return m;
    }(), "recipient 2");
    // 70 characters keep 63 and a terminating zero unit.
    addresses->ValueControl(6)->SetText(QString(70, QLatin1Char('x')));
    addresses->OnTextChanged(addresses->ValueControl(6));
    // The field has 128 bytes, or 64 units. The 63rd character sits at 62 * 2 = 124 and the last
    // unit, at 126, is kept for the terminator, unlike camera names, which may fill their field.
    EXPECT_EQ(quint8(e.menu->Parser().Image()[12562 + 124]), 'x');
    EXPECT_EQ(e.menu->Parser().Image().mid(12562 + 126, 2), QByteArray(2, '\0'));

    postSetupMessage(event, SetupMsg::WM_PAGE_BACK, 0, addresses);
    QCoreApplication::processEvents();
    event->RowButton(5)->click();
    auto* prefer = static_cast<CDialogSetupEventEmailPrefer*>(event->SubPage(1008));
    ASSERT_TRUE(prefer);
    EXPECT_EQ(prefer->ValueControl(3)->SelectedIndex(), 24) << "port 25";
    // The index is the port less one, so 586 means 587, stored as 75 + 2 * 256. This needs the
    // high byte, which port 25 left at zero.
    prefer->OnValueChanged(prefer->ValueControl(3), 586);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[13206]) | (quint8(e.menu->Parser().Image()[13207]) << 8), 587);
    prefer->OnValueChanged(prefer->ValueControl(0), 7);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[12433]), 7);

    prefer->RowButton(1)->click();
    CDialogSetupBase* options = prefer->SubPage(1004);
    ASSERT_TRUE(options);
    options->OnValueChanged(options->ValueControl(6), 1); // Video loss YES
    // Video loss is bit 2: 0xFB | 0x04 = 0xFF, with the other content bits kept.
    EXPECT_EQ(quint8(e.menu->Parser().Image()[13202]), 0xFF);
    options->OnValueChanged(options->ValueControl(1), 22);
    options->OnValueChanged(options->ValueControl(2), 6);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[14689]), 22);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[14690]), 6);

    postSetupMessage(prefer, SetupMsg::WM_PAGE_BACK, 0, options);
    QCoreApplication::processEvents();
    prefer->RowButton(4)->click();
    // Ids are looked up within the parent page: 1007 here is a different page from the 1007 of the
    // event page.
    CDialogSetupBase* user = prefer->SubPage(1007);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->ValueControl(2)->edit()->echoMode(), QLineEdit::Password);
    user->ValueControl(2)->SetText(QString(40, QLatin1Char('p')));
    user->OnTextChanged(user->ValueControl(2));
    // This field holds 32 units with no terminator, so 40 characters are cut to 32. The
    // replacement widens each p to two bytes; its length is given because the text would otherwise
    // end at the zero.
    EXPECT_EQ(e.menu->Parser().Image().mid(13600, 64), QByteArray(32, 'p').replace("p", QByteArray("p\0", 2)));
}
