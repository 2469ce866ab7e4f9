/*
 * Checks the conversion rules for network settings and then the pages of the network dialog that
 * use them. The page tests write values into the fixture's model, refresh the page, act on its
 * controls and look at the model again. The tests separate three stages: what a control shows,
 * what is in the model and what is in the file. Some actions reach the model at once, others wait
 * for a commit, and CLOSE puts the model back. Pickers and messages are answered by a script
 * object, which has to be in place before the action.
 */
#include "corvo_hd/network/CConfig_Network.h"
#include "corvo_hd/network/CConfig_Network_Client.h"
#include "corvo_hd/network/CConfig_Network_Email_Address.h"
#include "corvo_hd/network/CConfig_Network_Email_Server.h"
#include "corvo_hd/network/CConfig_Network_Ethernet.h"
#include "corvo_hd/network/CConfig_Network_NetFrame.h"
#include "corvo_hd/network/CConfig_Network_Serial.h"
#include "corvo_hd/network/CConfig_Network_ddns.h"
#include "corvo_hd/network/IpAddressEdit.h"
#include "corvo_hd/network/NetworkRules.h"
#include "corvo_hd/widgets/CConfig_PTZ_Port.h"
#include "corvo_hd/widgets/CConfig_Rec.h"
#include "corvo_hd/widgets/CConfig_Time.h"
#include "corvo_hd/widgets/CImageButton.h"

#include "PanelFixture.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

using namespace corvo;

namespace {

// An unchecked cast: the caller has to know which picker its action opens.
template <typename Picker> Picker &as(PickerDialog &d) { return static_cast<Picker &>(d); }

} // namespace

TEST(NetworkRulesTest, AddressesPortsAndTimes)
{
    quint32 control = 0;
    ASSERT_TRUE(IpAddressEdit::Parse(QStringLiteral("192.168.1.1"), control));
    // The control holds the address as 0xC0A80101. With flag 0 the model has the bytes reversed,
    // 0x0101A8C0 = 16885952. With flag 1 the order stays and only the sign changes: 3232235777 -
    // 4294967296 = -1062731519.
    EXPECT_EQ(NetworkRules::ToModel(control, 0), 16885952);
    EXPECT_EQ(NetworkRules::ToModel(control, 1), -1062731519);
    EXPECT_EQ(NetworkRules::ToControl(16885952, 0), control);
    EXPECT_EQ(NetworkRules::ToControl(-1062731519, 1), control);
    ASSERT_TRUE(IpAddressEdit::Parse(QStringLiteral("10.0.0.5"), control));
    // Here the two orders are 0x0500000A and 0x0A000005, both small enough to stay positive.
    EXPECT_EQ(NetworkRules::ToModel(control, 0), 83886090);
    EXPECT_EQ(NetworkRules::ToModel(control, 1), 167772165);
    EXPECT_EQ(IpAddressEdit::Text(NetworkRules::ToControl(0, 0)), QStringLiteral("0.0.0.0"));
    // Each part must fit a byte, and there must be four of them.
    EXPECT_FALSE(IpAddressEdit::Parse(QStringLiteral("1.2.3.256"), control));
    EXPECT_FALSE(IpAddressEdit::Parse(QStringLiteral("1.2.3"), control));

    // Leading digits count and the rest is ignored; an empty text is port 0.
    EXPECT_EQ(NetworkRules::Port(QStringLiteral("8080x")), 8080);
    EXPECT_EQ(NetworkRules::Port(QString()), 0);
    // Times are stored as decimal hhmmss without leading zeros: 70000 is filled up to 070000 and
    // read as 07:00:00.
    EXPECT_EQ(NetworkRules::TimeText(70000), QStringLiteral("07:00:00"));
    EXPECT_EQ(NetworkRules::TimeValue(QStringLiteral("07:00:00")), 70000);
    EXPECT_EQ(NetworkRules::TimeValue(QStringLiteral("23:59:59")), 235959);

    QStringList many;
    for (int i = 0; i < 99; ++i)
        many << QStringLiteral("s%1").arg(i);
    // A list this long is not shortened but replaced as a whole by NONE, just like an empty one.
    EXPECT_EQ(NetworkRules::UsableList(many, false), QStringList{"NONE"});
    EXPECT_EQ(NetworkRules::UsableList({}, true), QStringList{"NONE"});
    EXPECT_EQ(NetworkRules::IndexOf({"a", "b", "a"}, QStringLiteral("a")), 0);
}

TEST(NetworkPages, SerialCodesBothWays)
{
    for (const int swap : {0, 1}) {
        PanelFixture fx;
        fx.state.model.cpuTypeSwap = swap;
        CConfig_Network dialog(fx.state);
        // Set again because building the dialog may load the model anew, and the codes below are
        // only valid for this setting.
        fx.state.model.cpuTypeSwap = swap;
        CConfig_Network_Serial *page = dialog.serial;
        auto &n = fx.state.model.network;
        // The same line, 57600-8E2, has different codes under each setting, so both tables are
        // tried.
        const SerialCodes e57600 = swap ? SerialCodes{16, 768, 4096, 1024} : SerialCodes{4097, 48, 256, 64};
        page->setCodes(CConfig_Network_Serial::Rs232, e57600);
        page->setCodes(CConfig_Network_Serial::Rs485, {77, 5, 768, 9}); // none of them known
        // setCodes changes only the stored codes, so the page has to be refreshed before its texts
        // are read.
        page->RefreshFromModel();
        EXPECT_EQ(page->line[0]->text(), QStringLiteral("57600-8E2"));
        // Unknown codes are shown as 4800-8N1. That is only a display text: the commit below must
        // not write it over the stored codes.
        EXPECT_EQ(page->line[1]->text(), QStringLiteral("4800-8N1"));
        page->CommitToModel();
        EXPECT_EQ(page->codes(CConfig_Network_Serial::Rs232), e57600) << swap;
        EXPECT_EQ((std::array{n.baudRate485, n.dataBit485, n.parity485, n.stopBit485}), (std::array{77, 5, 768, 9}))
            << "a port nobody edited keeps its codes";
    }
    PanelFixture fx;
    CConfig_Network dialog(fx.state);
    fx.state.model.cpuTypeSwap = 0;
    // Starts without parity, so that the picker changes one field only.
    dialog.serial->setCodes(CConfig_Network_Serial::Rs232, {4097, 48, 0, 0});
    dialog.serial->RefreshFromModel();
    PickerRunner::Scripted script;
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_PTZ_Port>(d);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("PORT"));
        p.list[2]->setCurrentIndex(1);
        // Setting the index from code does not emit activated in Qt, so the signal a user's choice
        // would send is emitted by hand.
        emit p.list[2]->activated(1);
        return PickerDialog::Ok;
    });
    dialog.serial->OnPort(CConfig_Network_Serial::Rs232);
    EXPECT_EQ(dialog.serial->line[0]->text(), QStringLiteral("57600-8E1"));
    // A confirmed port picker reaches the model at once, without a commit.
    EXPECT_EQ(fx.state.model.network.parity232, 256);
    // "NONE" greys the port at once; the model changes on commit.
    dialog.serial->OnModeChanged(CConfig_Network_Serial::Rs232, 0);
    EXPECT_FALSE(dialog.serial->line[0]->isEnabled());
    EXPECT_EQ(fx.state.model.network.rs232Mode, 1);
}

TEST(NetworkPages, DdnsListAndRouterIp)
{
    PanelFixture fx;
    // Set before the dialog is built, since the list box is filled by then.
    fx.state.lists.ddnsServers = {"NONE", "dyn.example", "dyn.example", "other.example"};
    CConfig_Network dialog(fx.state);
    CConfig_Network_ddns *page = dialog.ddns;
    auto &n = fx.state.model.network;
    EXPECT_EQ(page->server->currentIndex(), 1) << "the first of two equal names";
    EXPECT_EQ(page->password->echoMode(), QLineEdit::Password);

    n.ddnsServer = QStringLiteral("gone.example");
    page->RefreshFromModel();
    // The stored name is not in the list, so nothing is selected, rather than some other server.
    EXPECT_EQ(page->server->currentIndex(), -1);
    page->CommitToModel();
    EXPECT_EQ(n.ddnsServer, QStringLiteral("gone.example")) << "a stored server not in the list stays";

    // Any value like 2 counts as ON. The first click makes it a plain 1, which leaves the text
    // alone, and only the second switches to OFF.
    n.ddnsPIR = 2;
    page->RefreshFromModel();
    EXPECT_EQ(page->routerIp->text(), QStringLiteral("ON"));
    page->OnRouterIp();
    EXPECT_EQ(page->routerIp->text(), QStringLiteral("ON"));
    EXPECT_EQ(n.ddnsPIR, 1);
    page->OnRouterIp();
    EXPECT_EQ(page->routerIp->text(), QStringLiteral("OFF"));

    QStringList many;
    for (int i = 0; i < 99; ++i)
        many << QStringLiteral("s%1").arg(i);
    fx.state.lists.ddnsServers = many;
    page->RefreshFromModel();
    EXPECT_EQ(page->server->count(), 1);
    // The refresh replaces the oversized list in the shared state too, not only in the list box.
    EXPECT_EQ(fx.state.lists.ddnsServers, QStringList{"NONE"});
}

// Walks through the refusals one after another: each wrong value stops the save with one message
// and is put right before the next is tried, so the last message always belongs to the value just
// set.
TEST(NetworkPages, ClientAndEthernetRefusals)
{
    PanelFixture fx;
    CConfig_Network dialog(fx.state);
    PickerRunner::Scripted script;
    CConfig_Network_Client *client = dialog.client;
    // Above 65535, the highest TCP port.
    client->tcpPort->setText(QStringLiteral("70000"));
    EXPECT_FALSE(dialog.OnSave());
    EXPECT_TRUE(script.messages.last().startsWith(QStringLiteral("QVD PORT (TCP)")));
    client->tcpPort->setText(QStringLiteral("8080"));
    client->begin[0]->setValue(0xC0A80164); // 192.168.1.100 after an end of 1.168.192.1 in the fixture
    // The begin address ends in 100 and the end address in 1, so the range runs backwards and is
    // refused.
    client->end[0]->setValue(0xC0A80101);
    EXPECT_FALSE(dialog.OnSave());
    EXPECT_TRUE(script.messages.last().startsWith(QStringLiteral("BEGIN ADDRESS 1")));
    client->end[0]->setValue(0xC0A801FF);

    CConfig_Network_Ethernet *eth = dialog.ethernet;
    eth->address[0]->setValue(0);
    EXPECT_FALSE(dialog.OnSave());
    EXPECT_TRUE(script.messages.last().startsWith(QStringLiteral("IP ADDRESS")));
    eth->OnDhcp();
    EXPECT_EQ(eth->dhcp->text(), QStringLiteral("ON"));
    EXPECT_FALSE(eth->address[0]->isEnabled());
    // One message for each of the three refusals; switching DHCP adds none.
    EXPECT_EQ(script.messages.size(), 3);
    ASSERT_TRUE(dialog.OnSave()) << script.messages.last().toStdString();
    EXPECT_EQ(fx.state.model.network.csTcpPort, 8080);
    EXPECT_EQ(fx.state.model.network.DHCP, 1);
    EXPECT_EQ(fx.state.model.network.ipAddr, 0) << "0.0.0.0 with DHCP on is accepted";
}

TEST(NetworkPages, EmailPages)
{
    PanelFixture fx;
    CConfig_Network dialog(fx.state);
    auto &n = fx.state.model.network;
    CConfig_Network_Email_Address *page = dialog.emailAddress;
    n.emailFrom = 70000;
    page->RefreshFromModel();
    EXPECT_EQ(page->from->text(), QStringLiteral("07:00:00"));
    // 2 shows as ON and enables the schedule, but the time fields stay off until a click has
    // turned it into 1.
    n.sendEmailOn = 2;
    page->RefreshFromModel();
    EXPECT_EQ(page->sendMail->text(), QStringLiteral("ON"));
    EXPECT_TRUE(page->schedule->isEnabled());
    EXPECT_FALSE(page->from->isEnabled()) << "the window opens only for exactly 1";
    page->OnSendMail();
    EXPECT_EQ(page->sendMail->text(), QStringLiteral("ON"));
    EXPECT_EQ(n.sendEmailOn, 1);
    EXPECT_TRUE(page->from->isEnabled());
    page->OnSendMail();
    EXPECT_EQ(page->sendMail->text(), QStringLiteral("OFF"));
    EXPECT_FALSE(page->schedule->isEnabled());
    EXPECT_FALSE(page->from->isEnabled());
    EXPECT_FALSE(page->to->isEnabled());

    // A time pick keeps recipients typed before it.
    page->address[4]->setText(QStringLiteral("new@site.example"));
    PickerRunner::Scripted script;
    // Queued before OnTime, which opens the picker and takes its answer in the same call.
    script.then([](PickerDialog &d) {
        as<CConfig_Time>(d).picker->setTime(QTime(9, 15, 30));
        return PickerDialog::Ok;
    });
    // false picks the end of the window: 09:15:30 is stored in emailTo as 91530.
    page->OnTime(false);
    EXPECT_EQ(n.emailTo, 91530);
    EXPECT_EQ(page->address[4]->text(), QStringLiteral("new@site.example"));

    CConfig_Network_Email_Server *server = dialog.emailServer;
    // Only 1 means SMTP SERVER. 2 shows as DVR SYSTEM, so the first click stores 0 without a
    // visible change and the second stores 1.
    n.useSMTP = 2;
    server->RefreshFromModel();
    EXPECT_EQ(server->mailServer->text(), QStringLiteral("DVR SYSTEM"));
    server->OnMailServer();
    EXPECT_EQ(server->mailServer->text(), QStringLiteral("DVR SYSTEM"));
    EXPECT_EQ(n.useSMTP, 0);
    server->OnMailServer();
    EXPECT_EQ(server->mailServer->text(), QStringLiteral("SMTP SERVER"));
    EXPECT_EQ(n.useSMTP, 1);
    // isHidden tells whether the field itself was hidden, so it can be asked although the dialog
    // was never shown.
    EXPECT_TRUE(server->edit[0]->isHidden());
    EXPECT_EQ(server->edit[4]->text(), QStringLiteral("dvr-login")) << "the hidden login passes through";
    EXPECT_EQ(server->edit[5]->echoMode(), QLineEdit::Password);
}

TEST(NetworkPages, NetFrameChangesAreDroppedOnReshow)
{
    PanelFixture fx;
    CConfig_Network dialog(fx.state);
    dialog.OnSide(CConfig_Network::NetFrame);
    CConfig_Network_NetFrame *page = dialog.netFrame;
    EXPECT_TRUE(dialog.tab1->isHidden());
    EXPECT_EQ(page->fps[0]->text(), QStringLiteral("23"));
    PickerRunner::Scripted script;
    int opened = -1;
    script.then([&opened](PickerDialog &d) {
        auto &p = as<CConfig_Rec>(d);
        // Noted before the choice is made: this is the rate the picker was opened with.
        opened = p.frameRate;
        p.fpsList->setCurrentIndex(7);
        // Emitted by hand, as a change from code does not count as a user's choice.
        emit p.fpsList->activated(7);
        return PickerDialog::Ok;
    });
    page->OnFpsAll();
    EXPECT_EQ(opened, 1) << "the smallest of the cameras";
    EXPECT_EQ(page->fps[3]->text(), QStringLiteral("7.5"));
    // List index 7 is rate code 8, shown as 7.5. It must reach the last camera, not only the four
    // on the page.
    EXPECT_EQ(fx.state.model.network.netFrameFPS[15], 8);
    // Leaving the page and coming back loads it again, and the rates that were never saved are
    // lost.
    dialog.OnSide(CConfig_Network::Network);
    dialog.OnSide(CConfig_Network::NetFrame);
    EXPECT_EQ(page->fps[0]->text(), QStringLiteral("23"));
    // Three pages of four move the first row to index 12, so the fourth row is camera 16.
    page->scrollChannels(ChannelPager::PageDown, 0);
    page->scrollChannels(ChannelPager::PageDown, 0);
    page->scrollChannels(ChannelPager::PageDown, 0);
    EXPECT_EQ(page->camera[3]->text(), QStringLiteral("16")) << "the last cameras are reached";
    SaveShot(&dialog, QStringLiteral("network-netframe.png"));

    fx.state.model.sysinfo.maxChan = 0;
    script.then([&opened](PickerDialog &d) {
        opened = as<CConfig_Rec>(d).frameRate;
        return PickerDialog::Cancel;
    });
    page->OnFpsAll();
    // With no cameras there is no smallest rate to find, and the picker opens with 99.
    EXPECT_EQ(opened, 99);
}

TEST(NetworkCategory, EnterEscSaveAndClose)
{
    PanelFixture fx;
    {
        // A first save brings the file into the form the dialog writes, so later differences come
        // from the edits alone.
        CConfig_Network first(fx.state);
        ASSERT_TRUE(first.OnSave());
    }
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_Network dialog(fx.state);
        // Shown because the test sends real key presses and asks whether the dialog is still open
        // afterwards.
        dialog.show();
        // Enter in Ethernet commits the page but writes only the system information.
        dialog.ethernet->hostName->setText(QStringLiteral("dvr-hall"));
        QTest::keyClick(dialog.ethernet->hostName, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(fx.state.model.network.hostname, QStringLiteral("dvr-hall"));
        EXPECT_TRUE(fx.diffSince(base).isEmpty()) << fx.diffSince(base).join('|').toStdString();
        dialog.ethernet->hostName->setText(QStringLiteral("dvr-porch"));
        // Esc must neither close the dialog nor put back the old name.
        QTest::keyClick(dialog.ethernet->hostName, Qt::Key_Escape);
        EXPECT_EQ(dialog.ethernet->hostName->text(), QStringLiteral("dvr-porch")) << "Esc leaves the controls";
        EXPECT_TRUE(dialog.isVisible());
        dialog.OnSide(CConfig_Network::Email);
        dialog.emailAddress->address[3]->setText(QStringLiteral("x@site.example"));
        SaveShot(&dialog, QStringLiteral("network-email.png"));
        dialog.OnSide(CConfig_Network::Network);
        SaveShot(&dialog, QStringLiteral("network-ethernet.png"));
        dialog.OnTab(1);
        SaveShot(&dialog, QStringLiteral("network-client.png"));
        dialog.OnSide(CConfig_Network::Serial);
        SaveShot(&dialog, QStringLiteral("network-serial.png"));
        // Saves what was typed on pages that are no longer in front as well.
        ASSERT_TRUE(dialog.OnSave());
    }
    QStringList changed = fx.diffSince(base);
    changed.sort();
    // Only the last host name gets into the file; dvr-hall was committed to the model by Enter but
    // never written.
    EXPECT_EQ(changed, (QStringList{"<address3=", "<hostname=dvr-lobby", ">address3=x@site.example", ">hostname=dvr-porch"}));

    const QString saved = fx.snapshot("saved.ini");
    {
        CConfig_Network dialog(fx.state);
        dialog.client->OnReboot(); // into the model at once
        EXPECT_EQ(fx.state.model.network.csReboot, 0);
        // The change is already in the model, so closing has to undo it there as well as leave the
        // file alone.
        dialog.OnClose();
    }
    EXPECT_EQ(fx.state.model.network.csReboot, 1) << "CLOSE restores the model";
    EXPECT_TRUE(fx.diffSince(saved).isEmpty());
}

// The application takes Qt's own options from the arguments first, then the test library takes its
// own. No page can be built before the application exists.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
