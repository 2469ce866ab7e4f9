// The play page and the network pages over the image fixture.
#include "plumosetup/pages/AddressText.h"
#include "plumosetup/pages/CDialogSetupNetwork.h"
#include "plumosetup/pages/CDialogSetupNetworkDual.h"
#include "plumosetup/pages/CDialogSetupNetworkNetType.h"
#include "plumosetup/pages/CDialogSetupPlay.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "tests/plumosetup/pages/PageFixture.h"

#include <gtest/gtest.h>

using namespace PageFixture;

// The handlers are called directly with an index, and the image is read back after each step. The
// visibility checks depend on Editor showing its top window, because isVisible() is false for a
// child of a hidden window.
TEST(PlayPage, ChannelsAllAndStartPoint)
{
    Editor e(4);
    QByteArray image = fixture();
    // With four channels the choices run from 0 to 4, ALL being the last. A stored 9 lies outside
    // that range and must fall back to ALL in the display alone.
    image[14692] = 9;
    e.menu->SetSetupData(image);
    auto* page = e.open<CDialogSetupPlay>(3);
    EXPECT_EQ(page->ValueControl(0)->ChoiceCount(), 5);
    EXPECT_EQ(page->ValueControl(0)->centreButton()->text(), QStringLiteral("ALL"));
    EXPECT_FALSE(page->ValueControl(2)->isVisible());
    EXPECT_FALSE(e.menu->Parser().IsModified()) << "a stored 9 shows ALL without a write";

    page->OnValueChanged(page->ValueControl(0), 0);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[14692]), 0);
    EXPECT_TRUE(page->ValueControl(2)->isVisible());
    // ALL sits at index 4 on this recorder but is stored as 255, not as its index.
    page->OnValueChanged(page->ValueControl(0), 4);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[14692]), 255);
    EXPECT_FALSE(page->RowButton(2)->isVisible());
    // The fixture holds 70 at 14693 and 77 at 14694, so the 6 proves a write, and the 77 proves
    // that hiding row 2 did not clear its byte.
    page->OnValueChanged(page->ValueControl(1), 6);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[14693]), 6);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[14694]), quint8(fixture()[14694])) << "audio untouched";
}

TEST(NetworkPages, AddressesPortsAndType)
{
    struct Case {
        const char* text;
        std::array<quint8, 4> bytes;
    };
    for (const Case& c : {Case {"10.1.300", {10, 1, 255, 0}}, Case {"-5.1.1.1", {0, 1, 1, 1}},
                          Case {"192.168.0.1", {192, 168, 0, 1}}, Case {"", {0, 0, 0, 0}},
                          Case {"1.x.3.4", {1, 0, 0, 0}}, Case {"99999999999999.2", {255, 2, 0, 0}}})
        EXPECT_EQ(AddressText::parse(QString::fromLatin1(c.text)), c.bytes) << c.text;

    Editor e(4);
    QByteArray image = fixture();
    image[9729] = 1; // DHCP
    image[9746] = char(0xFF);
    image[9747] = char(0xFF);
    e.menu->SetSetupData(image);
    auto* area = e.open<CDialogSetupNetwork>(5);
    area->RowButton(0)->click();
    auto* type = static_cast<CDialogSetupNetworkNetType*>(area->SubPage(1003));
    ASSERT_TRUE(type);
    EXPECT_FALSE(type->RowButton(6)->isVisible()) << "DHCP hides the addresses";
    type->ValueControl(3)->SelectChoice(0);
    type->OnValueChanged(type->ValueControl(3), 0);
    EXPECT_TRUE(type->ValueControl(6)->isVisible());
    type->ValueControl(6)->SetText(QStringLiteral("10.1.300"));
    type->OnTextChanged(type->ValueControl(6));
    // The explicit length keeps the final zero byte, which would otherwise end the literal.
    EXPECT_EQ(e.menu->Parser().Image().mid(9734, 4), QByteArray("\x0A\x01\xFF\x00", 4));

    // Port 65535 stepped forward is 0, stored as such.
    CControlSetupItem* port = type->ValueControl(1);
    EXPECT_EQ(port->SelectedIndex(), 65535);
    port->forwardButton()->click();
    // Work queued by the click has to run before the text and the image are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(port->centreButton()->text(), QStringLiteral("0"));
    EXPECT_EQ(e.menu->Parser().Image().mid(9746, 2), QByteArray(2, '\0'));
}

TEST(NetworkPages, DualStream)
{
    Editor e(4);
    QByteArray image = fixture();
    for (int ch = 0; ch < 16; ++ch) {
        // Channels 0 to 4 get 0, 1, 2, 0, 1, so copying channel 2 visibly changes its neighbours,
        // while channel 4 keeps a value different from the copied one.
        image[7296 + ch] = char(ch % 3);
        image[7328 + ch] = 2;
        image[7360 + ch] = 1;
    }
    e.menu->SetSetupData(image);
    auto* area = e.open<CDialogSetupNetwork>(5);
    area->RowButton(1)->click();
    auto* dual = static_cast<CDialogSetupNetworkDual*>(area->SubPage(1004));
    ASSERT_TRUE(dual);
    dual->ValueControl(1)->SelectChoice(2);
    dual->OnValueChanged(dual->ValueControl(1), 2); // CH 3: resolution 2
    EXPECT_EQ(dual->ValueControl(2)->centreButton()->text(), QStringLiteral("720x480"));
    EXPECT_EQ(dual->ValueControl(4)->ChoiceCount(), 4) << "NONE, 1, 2, 3";
    EXPECT_FALSE(e.menu->Parser().IsModified());
    // Choosing a channel just loads its values; this button writes the shown ones to the four
    // channels. The first array goes from 0, 1, 2, 0 to 2, 2, 2, 2.
    dual->RowButton(0)->click();
    for (int ch = 0; ch < 4; ++ch) {
        EXPECT_EQ(quint8(e.menu->Parser().Image()[7296 + ch]), 2);
        EXPECT_EQ(quint8(e.menu->Parser().Image()[7328 + ch]), 2);
        EXPECT_EQ(quint8(e.menu->Parser().Image()[7360 + ch]), 1);
    }
    EXPECT_EQ(quint8(e.menu->Parser().Image()[7296 + 4]), 1) << "channels above the count untouched";
}
