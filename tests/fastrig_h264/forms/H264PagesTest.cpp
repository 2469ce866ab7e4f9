/*
 * Checks the settings pages at two levels: the page logic classes directly on an H264Settings, and
 * the whole window with its boxes, menus and message boxes. Settings are one shared store: a test
 * changes bytes in a section, lets the logic or window refresh from them, then makes choices or
 * commits boxes and reads the bytes back. Bytes written directly bypass the checks and become
 * visible only after a Refresh or CtrlValueSetting. Refusals are recognised by their message
 * numbers, collected by Messages for bare logic or by MessageScript for real boxes.
 */
#include "tests/fastrig_common/forms/FormsApp.h"
#include "tests/fastrig_h264/forms/H264Window.h"
#include "tests/fastrig_common/forms/FormChecks.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_h264/H264Settings.h"
#include "fastrig_h264/forms/CameraPage.h"
#include "fastrig_h264/forms/EventPageLogic.h"
#include "fastrig_h264/forms/MainForm.h"
#include "fastrig_h264/forms/NetworkPage.h"
#include "fastrig_h264/forms/RecordPage.h"
#include "fastrig_h264/forms/RecordPageLogic.h"
#include "fastrig_h264/forms/SystemPage.h"
#include "fastrig_h264/forms/SystemPageLogic.h"
#include "tests/tools/FifoRelease.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Collects message numbers in place of message boxes. The sink captures this, so the object is
// declared before the logic that uses it and must outlive it.
struct Messages
{
    QList<int> shown;
    std::function<void(int)> sink() { return [this](int id) { shown.append(id); }; }
};

// Reads a rate index, not a rate: each entry holds one byte per resolution from field on, and r
// picks the resolution. Index 9 means 15 frames and index 10 means 30.
int fpsAt(const H264Settings &s, int entry, int field, int r)
{
    return s.record.U8(s.record.ChannelAt(entry) + field + r);
}

// The loop runs up to and including channels(), because the ALL entry sits right after the last
// channel: on 16 channels, entries 0 to 16 are written. No budget is checked here.
void setAllRates(H264Settings &s, int r, int index)
{
    for (int e = 0; e <= s.channels(); ++e)
        s.record.SetU8(s.record.ChannelAt(e) + RecordSection::Fps + r, quint8(index));
}

TEST(FastrigH264Budget, SixteenChannelNtsc)
{
    H264Settings s(15, 0);
    Messages m;
    RecordPageLogic logic(s, m.sink());
    // "360 x 240": budget 480; the ALL entry offers every rate and 16 x 30 fits.
    s.record.SetU8(RecordSection::Resolution, 1);
    // On this 16-channel model entries 0 to 15 are the channels, so 16 selects ALL and a rate
    // chosen there counts sixteen times.
    s.record.SetU8(RecordSection::RecordChannel, 16);
    logic.Refresh();
    EXPECT_EQ(logic.view().fpsItems.size(), 11);
    EXPECT_EQ(logic.view().max, QStringLiteral("480"));
    EXPECT_TRUE(logic.CheckRecordFrameRate(10));
    EXPECT_EQ(logic.view().current, QStringLiteral("480"));
    EXPECT_TRUE(m.shown.isEmpty());

    // "720 x 240": budget 240; the ALL entry offers 0..15 only.
    logic.ChooseResolution(0);
    // The one item missing against the list above is 30, since 16 x 30 = 480 would pass the budget
    // of 240.
    EXPECT_EQ(logic.view().fpsItems.size(), 10);
    EXPECT_EQ(logic.view().fpsItems.last(), QStringLiteral("15"));
    setAllRates(s, 0, 9); // 16 x 15 = 240: equal to the budget passes
    // Leaves ALL for a single channel, so the next check changes one rate while the other fifteen
    // still count at 15 each.
    logic.ChooseEntry(0);
    EXPECT_EQ(logic.view().current, QStringLiteral("240"));
    EXPECT_TRUE(m.shown.isEmpty());
    // The total is 15 x 15 + 30 = 255, over 240. The check returns false and reports 287, but the
    // chosen index stays in the settings and the total shown includes it, so a caller cannot rely
    // on a refusal to undo the choice.
    EXPECT_FALSE(logic.CheckRecordFrameRate(10)); // channel 1 at 30: 255
    EXPECT_EQ(m.shown, QList<int> {287});
    EXPECT_EQ(logic.view().current, QStringLiteral("255"));
    EXPECT_EQ(fpsAt(s, 0, RecordSection::Fps, 0), 10); // kept
    // A rate of 0 counts nothing.
    EXPECT_TRUE(logic.CheckRecordFrameRate(0));
    // Fifteen channels at 15 remain: 15 x 15 = 225.
    EXPECT_EQ(logic.view().current, QStringLiteral("225"));
}

TEST(FastrigH264Budget, ApplyAllCopiesOnlyFromTheAllEntry)
{
    H264Settings s(12, 0);
    Messages m;
    RecordPageLogic logic(s, m.sink());
    RecordSection &rec = s.record;
    rec.SetU8(RecordSection::Resolution, 2);
    // Entry 4 is the ALL entry of a 4-channel model. It gets values that differ from those of the
    // channels, so that a copy can be told from leftovers.
    const int all = rec.ChannelAt(4);
    rec.SetU8(all + RecordSection::Quality, 3);
    rec.SetU8(all + RecordSection::QualityEvent, 1);
    rec.SetU8(all + RecordSection::RecordMode, 4);
    rec.SetBytes(all + RecordSection::Schedule, QByteArray(168, '\x02'));
    for (int c = 0; c < 4; ++c) {
        // Each channel gets its own values under resolutions 0 and 1, for example 1 and 2 on
        // channel 0 and 4 and 5 on channel 3. With resolution 2 selected, ApplyAll must leave them
        // alone.
        rec.SetU8(rec.ChannelAt(c) + RecordSection::Fps + 0, quint8(c + 1)); // other resolutions stay
        rec.SetU8(rec.ChannelAt(c) + RecordSection::Fps + 1, quint8(c + 2));
    }
    rec.SetU8(RecordSection::RecordChannel, 1); // a channel: nothing is copied
    logic.Refresh();
    logic.ApplyAll();
    // Still 0 although ALL holds 3, because channel 1 was the selected entry when ApplyAll ran.
    EXPECT_EQ(rec.U8(rec.ChannelAt(0) + RecordSection::Quality), 0);

    logic.ChooseEntry(4);
    // These two calls store rate indexes 5 and 3 in the ALL entry under resolution 2; ApplyAll
    // then carries them to the channels.
    logic.CheckRecordFrameRate(5);
    logic.CheckEventFrameRate(3);
    logic.ApplyAll();
    for (int c = 0; c < 4; ++c) {
        const int ch = rec.ChannelAt(c);
        EXPECT_EQ(rec.U8(ch + RecordSection::Quality), 3);
        EXPECT_EQ(rec.U8(ch + RecordSection::QualityEvent), 1);
        EXPECT_EQ(rec.U8(ch + RecordSection::RecordMode), 4);
        EXPECT_EQ(rec.U8(ch + RecordSection::Fps + 2), 5);
        EXPECT_EQ(rec.U8(ch + RecordSection::FpsEvent + 2), 3);
        EXPECT_EQ(rec.U8(ch + RecordSection::Fps + 0), c + 1);
        EXPECT_EQ(rec.U8(ch + RecordSection::Fps + 1), c + 2);
        EXPECT_EQ(rec.Bytes(ch + RecordSection::Schedule, 168), QByteArray(168, '\x02'));
    }
    EXPECT_TRUE(m.shown.isEmpty());
}


TEST(FastrigH264Pages, CommitOfCameraAndRecordPages)
{
    Window w(15, 0);
    MessageScript script;
    CameraPage *camera = w.main->cameraPage();
    camera->txtCameraName()->setText(QString());
    // 300 does not fit the single byte that holds the id, so it is refused with 270. 255 is the
    // largest that fits and passes below.
    camera->txtPTZID()->setText(QStringLiteral("300"));
    EXPECT_FALSE(w.main->CtrlValueCommit());
    EXPECT_EQ(camera->txtCameraName()->text(), QStringLiteral("CH-01")); // refilled, and the commit went on
    EXPECT_EQ(script.texts(), QStringList {w.text(270)});
    camera->txtPTZID()->setText(QStringLiteral("255"));
    EXPECT_TRUE(w.main->CtrlValueCommit());
    EXPECT_EQ(w.main->Settings().camera.U8(w.main->Settings().camera.PtzAt(0) + CameraSection::PtzId), 255);

    // Record page: the record total over its budget, the event total within it: one 287.
    w.main->Menu_Click(1);
    RecordSection &rec = w.main->Settings().record;
    rec.SetU8(RecordSection::Resolution, 0);
    setAllRates(w.main->Settings(), 0, 10); // 16 x 30 = 480 > 240
    for (int e = 0; e <= 16; ++e)
        rec.SetU8(rec.ChannelAt(e) + RecordSection::FpsEvent, 1);
    rec.SetU8(RecordSection::RecordChannel, 0);
    QStringList before = script.texts();
    // Drawing the page may itself report the exceeded budget, so the messages are counted again
    // before the commit; otherwise that one could be mistaken for the commit's own 287.
    w.main->CtrlValueSetting();
    const int refreshMessages = int(script.texts().size() - before.size());
    EXPECT_LE(refreshMessages, 1);
    before = script.texts();
    EXPECT_FALSE(w.main->CtrlValueCommit());
    EXPECT_EQ(script.texts().mid(before.size()), QStringList {w.text(287)});
    EXPECT_EQ(w.main->recordPage()->Current()->text(), QStringLiteral("480"));

    // The playback page has nothing to commit.
    w.main->Menu_Click(3);
    EXPECT_TRUE(w.main->CtrlValueCommit());
}

TEST(FastrigH264Pages, NetworkPageBoxesAndLists)
{
    Window w(15, 0);
    MessageScript script;
    w.main->Menu_Click(5);
    NetworkPage *page = w.main->networkPage();
    NetworkSection &net = w.main->Settings().network;
    // DHCP hides the address frame and the DNS address; the hidden PPPoE port is still committed and refused.
    page->Combo_NetworkType()->setCurrentIndex(1);
    emit page->Combo_NetworkType()->activated(1);
    EXPECT_FALSE(page->Box(NetworkPageLogic::DnsAddress)->isVisibleTo(page));
    EXPECT_FALSE(page->Frame(0)->isVisibleTo(page));
    EXPECT_TRUE(page->Frame(1)->isVisibleTo(page));
    EXPECT_EQ(net.U8(NetworkSection::NetworkTypeCopy), 1);
    net.SetU32(NetworkSection::PppoePort, 10000); // from a recorder: shown as it is, refused when committed
    w.main->CtrlValueSetting();
    EXPECT_EQ(page->Box(NetworkPageLogic::PppoePort)->text(), QStringLiteral("10000"));
    page->Box(NetworkPageLogic::DhcpPort)->setText(QStringLiteral("9999"));
    // The boxes are committed in a fixed order and the first refusal ends the commit. The PPPoE
    // port comes before the DHCP port, so 9999 is not reached and 80 stays stored.
    EXPECT_FALSE(w.main->CtrlValueCommit());
    EXPECT_EQ(script.texts(), QStringList {w.text(270)});
    EXPECT_EQ(net.U32(NetworkSection::PppoePort), 10000u);
    EXPECT_EQ(net.U32(NetworkSection::DhcpPort), 80u); // after the refusal: not stored
    // A write stops at the refusal: nothing is sent.
    w.main->Menu_DownLoad_Click();
    EXPECT_EQ(w.main->Engine().Running(), TransferEngine::Kind::None);

    // With the PPPoE port valid, the commit gets as far as the gateway, which has only three parts
    // and is refused with 271.
    page->Box(NetworkPageLogic::PppoePort)->setText(QStringLiteral("8080"));
    page->Box(NetworkPageLogic::Gateway)->setText(QStringLiteral("192.168.1"));
    EXPECT_FALSE(w.main->CtrlValueCommit());
    EXPECT_EQ(script.texts().last(), w.text(271));
    // 9999 is 0x270F, held in four bytes with the high byte first. It was stored because the DHCP
    // port comes before the gateway; a failed commit does not roll back what it already stored.
    EXPECT_EQ(net.Bytes(NetworkSection::DhcpPort, 4), QByteArray::fromHex("0000270F")); // earlier boxes stored
    page->Box(NetworkPageLogic::Gateway)->setText(QString()); // an emptied box shows the stored address
    EXPECT_TRUE(w.main->CtrlValueCommit());
    EXPECT_EQ(page->Box(NetworkPageLogic::Gateway)->text(), QStringLiteral("192.168.1.1"));

    // The JPEG rate of the ALL entry goes to every entry at once.
    NetworkPageLogic logic(w.main->Settings(), nullptr);
    logic.Refresh();
    logic.ChooseJpegChannel(16);
    logic.ChooseJpegFps(4);
    for (int e = 0; e <= 16; ++e)
        EXPECT_EQ(net.U8(NetworkSection::JpegFps + e), 4);
    // The dual codec on ALL at 15 fps, budget 240 at "720 x 240": the total shows 240.
    logic.ChooseDualResolution(0);
    logic.ChooseDualEntry(16);
    // Index 9 is 15 frames, and 16 x 15 = 240 equals the budget, which still passes.
    EXPECT_TRUE(logic.CheckDualFrameRate(9));
    EXPECT_EQ(logic.view().dualCurrent, QStringLiteral("240"));
}

TEST(FastrigH264Pages, EventMasksAndAllEntries)
{
    H264Settings s(15, 0);
    EventPageLogic logic(s);
    EventSection &ev = s.event;
    logic.Refresh();
    logic.ChooseMotionChannel(15);
    logic.ChooseEventPopup(1);
    // Channel 15 is bit 15 of a two-byte mask held high byte first: 1 << 15 = 0x8000, so the bytes
    // are 80 00.
    EXPECT_EQ(ev.Bytes(ev.EventPopupAt(), 2), QByteArray::fromHex("8000"));
    logic.ChooseEventPopup(0);
    EXPECT_EQ(ev.Bytes(ev.EventPopupAt(), 2), QByteArray::fromHex("0000"));

    logic.ChooseAlarmSensorEntry(16); // ALL
    logic.ChooseAlarmSensor(1);
    EXPECT_EQ(ev.U8(ev.AlarmSensorAt(16)), 1);
    EXPECT_EQ(ev.U8(ev.AlarmSensorAt(0)), 0); // a choice on ALL goes to its own element only
    // Leaving the list is what spreads the value, and only when ALL is the selected entry. The
    // motion list below goes through the same steps on entry 0 and leaves its neighbour untouched.
    logic.LeaveAlarmSensor();
    for (int e = 0; e <= 16; ++e)
        EXPECT_EQ(ev.U8(ev.AlarmSensorAt(e)), 1);
    logic.ChooseAlarmMotionEntry(0);
    logic.ChooseAlarmMotion(1);
    logic.LeaveAlarmMotion(); // not on ALL: only element 0
    EXPECT_EQ(ev.U8(ev.AlarmMotionAt(0)), 1);
    EXPECT_EQ(ev.U8(ev.AlarmMotionAt(1)), 0);

    logic.ChooseSensor(2);
    // Here 16 is not the ALL entry but a value of its own, stored as it is for sensor 2.
    logic.ChooseChannelLink(16); // "NONE"
    EXPECT_EQ(ev.U8(ev.ChannelLinkAt(2)), 16);
    EXPECT_EQ(ev.U8(ev.SensorSelectedAt()), 2);

    H264Settings four(12, 0);
    EventPageLogic small(four);
    // Set to 1 beforehand, so that an ignored choice of 0 can be told from a stored one.
    four.event.SetU8(four.event.MatrixEventPopupAt(), 1);
    small.ChooseMatrixPopup(0); // disabled on 4 channels: nothing stored
    EXPECT_EQ(four.event.U8(four.event.MatrixEventPopupAt()), 1);
}

TEST(FastrigH264Pages, SystemAccountsAndCommit)
{
    Window w(12, 0);
    MessageScript script;
    SystemPageLogic &logic = w.main->systemLogic();
    SystemSection &sys = w.main->Settings().system;
    EXPECT_EQ(logic.view().users, (QStringList {"ADMIN", "USER_1", "USER_2", "USER_3", "USER_4", "USER_5"}));
    EXPECT_FALSE(logic.view().rightsEnabled); // the first user is locked

    // A successful add returns 0 and also selects the new user. The six default accounts take
    // indexes 0 to 5, so BOB gets 6 and the calls that follow act on him.
    EXPECT_EQ(logic.AddUser(QStringLiteral("BOB"), QStringLiteral("pass1")), 0);
    EXPECT_EQ(logic.view().users.last(), QStringLiteral("BOB"));
    EXPECT_EQ(logic.UserIndex(), 6);
    EXPECT_TRUE(logic.view().rightsEnabled);
    EXPECT_TRUE(logic.view().allChannels);
    EXPECT_EQ(logic.view().rights, (std::array<int, 5> {1, 1, 1, 1, 0}));
    EXPECT_EQ(logic.view().networkAccess, 0);
    logic.ChooseRight(SystemPageLogic::Backup, 0); // the new user, not the one shown before
    // Reading both users shows that the right was cleared for BOB at index 6 and not for ADMIN at
    // index 0.
    EXPECT_EQ(sys.U8(SystemSection::UserAt(6) + SystemSection::Backup), 0);
    EXPECT_EQ(sys.U8(SystemSection::UserAt(0) + SystemSection::Backup), 1);

    // "ALL" on a 4-channel recorder sets all 16 bits.
    logic.PressChannel(16, true);
    // The flag works the opposite way to the stored bit: true takes channels away and false grants
    // them. Pressing 16 with true clears the mask, with false it sets the low 16 bits, 00 00 FF
    // FF, and pressing 2 with true removes that one channel again.
    EXPECT_EQ(sys.Bytes(SystemSection::UserAt(6) + SystemSection::ChannelMask, 4), QByteArray::fromHex("00000000"));
    logic.PressChannel(16, false);
    EXPECT_EQ(sys.Bytes(SystemSection::UserAt(6) + SystemSection::ChannelMask, 4), QByteArray::fromHex("0000FFFF"));
    logic.PressChannel(2, true);
    EXPECT_FALSE(logic.view().allChannels);
    EXPECT_FALSE(logic.view().channels[2]);

    struct Case { const char *name; int result; int message; };
    // The failure codes are negative and each has its own message: -1 for a name already in the
    // list, -5 for names that are refused although no such user exists.
    const Case adds[] = {{"USER_2", -1, 321}, {"SYSTEM", -5, 323}, {"UNKNOWN7", -5, 323}};
    for (const Case &c : adds) {
        EXPECT_EQ(logic.AddUser(QLatin1String(c.name), QStringLiteral("abcd")), c.result) << c.name;
        EXPECT_EQ(script.texts().last(), w.text(c.message)) << c.name;
    }
    EXPECT_EQ(logic.DeleteUser(QStringLiteral("ADMIN")), -4);
    EXPECT_EQ(script.texts().last(), w.text(326));
    EXPECT_EQ(logic.DeleteUser(QStringLiteral("NOBODY")), -3);
    EXPECT_EQ(script.texts().last(), w.text(325));
    // Seven accounts exist by now, so thirteen more bring the list to 20, and the next add is
    // refused with -2 for want of room.
    for (int i = 0; i < 13; ++i)
        logic.AddUser(QStringLiteral("U%1").arg(i), QStringLiteral("abcd"));
    EXPECT_EQ(logic.AddUser(QStringLiteral("LAST"), QStringLiteral("abcd")), -2);
    EXPECT_EQ(script.texts().last(), w.text(322));

    // The page commit: the name is stored before a short password is refused.
    w.main->Menu_Click(6);
    SystemPage *page = w.main->systemPage();
    page->txtDVRName()->setText(QStringLiteral("GATE DVR"));
    page->txtSystemPassword()->setText(QStringLiteral("abc"));
    EXPECT_FALSE(w.main->CtrlValueCommit());
    EXPECT_EQ(script.texts().last(), w.text(286));
    EXPECT_EQ(sys.Text(SystemSection::DvrName, 13), QStringLiteral("GATE DVR"));
    // 256 does not fit the one-byte id, so the commit fails and the stored 1 stays; 255 is the
    // highest id accepted.
    EXPECT_FALSE(logic.CommitDvrId(QStringLiteral("256")));
    EXPECT_EQ(script.texts().last(), w.text(270));
    EXPECT_EQ(sys.U8(SystemSection::DvrId), 1);
    EXPECT_TRUE(logic.CommitDvrId(QStringLiteral("255")));
    EXPECT_EQ(sys.U8(SystemSection::DvrId), 255);
    logic.ChooseLanguage(QStringLiteral("SLOVAK"));
    EXPECT_EQ(sys.U8(SystemSection::Language1), 'L');
    EXPECT_EQ(sys.U8(SystemSection::Language2), 'L');
}

TEST(FastrigH264Pages, FilesThroughTheWindow)
{
    Window w(12, 1);
    MessageScript script;
    // Save and Open both take their path from w.chosen, so it is set before each menu call.
    w.chosen = w.dir.filePath("site.zvx");
    w.main->Menu_Save_Click();
    EXPECT_EQ(script.texts(), QStringList {w.text(265)});
    EXPECT_EQ(script.titles(), QStringList {w.text(266)}); // the confirmation's own title
    QFile saved(w.chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_EQ(bytes.size(), 3006);
    // The file starts with two numbers, low byte first: 0C 00 is model code 12 and 01 00 is video
    // type 1, as the window was opened with.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("0C000100"));
    // The mask looks at four permission bits and only the owner's read bit may be set: the saved
    // file is closed to group and others and is read-only for its owner too.
    EXPECT_EQ(saved.permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadOwner);

    // An older layout is told by its length.
    const QString older = w.dir.filePath("older.zvx");
    {
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first 2990 of the 3006 bytes just saved, 16 fewer, with the header unchanged.
        f.write(bytes.left(2990));
    }
    const QFile::Permissions olderPermissions = QFile(older).permissions();
    w.chosen = older;
    w.main->Menu_Open_Click();
    // The one message is still the confirmation of the save, so opening the shorter file said
    // nothing.
    EXPECT_EQ(script.texts().size(), 1) << script.texts().join('|').toStdString();
    EXPECT_EQ(QFile(older).permissions(), olderPermissions); // opening never changes permissions
    EXPECT_EQ(w.main->windowTitle(), QStringLiteral("Fastrig_H264 - FHD-0412(PAL)"));

    // A file of another channel count is refused: 307, nothing changes.
    const QString wrong = w.dir.filePath("wrong.zvx");
    {
        QFile f(wrong);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 0F 00 names model code 15, a 16-channel model, while the window is on the 4-channel
        // model 12.
        f.write(QByteArray::fromHex("0F000000") + QByteArray(4082, '\0'));
    }
    // A marker written straight into the settings: it would be gone if a refused file had been
    // loaded even in part.
    w.main->Settings().camera.SetCameraName(0, QStringLiteral("KEEP"));
    w.chosen = wrong;
    w.main->Menu_Open_Click();
    EXPECT_EQ(script.texts().last(), w.text(307));
    EXPECT_EQ(w.main->Settings().modelCode(), 12);
    EXPECT_EQ(w.main->Settings().videoType(), 1);
    EXPECT_EQ(w.main->Settings().camera.CameraName(0), QStringLiteral("KEEP"));

    // A FIFO chosen (or typed) as the file: told at once, nothing changes (the window waited on it for ever).
    {
        FifoRelease fifo(w.dir.filePath("fifo.zvx"));
        ASSERT_TRUE(fifo.made());
        w.chosen = w.dir.filePath("fifo.zvx");
        w.main->Menu_Open_Click();
        EXPECT_FALSE(fifo.released()) << "the window waited on the FIFO";
        EXPECT_EQ(script.texts().last().toStdString(), "The settings file could not be read: not a regular file");
        EXPECT_EQ(w.main->Settings().camera.CameraName(0), QStringLiteral("KEEP"));
    }

    // A file whose record entry is SCHEDULE opens no schedule dialog while opening.
    int scheduleDialogs = 0;
    // A separate logic object with a counting callback in place of the schedule dialog. Mode 6 is
    // SCHEDULE: refreshing onto an entry in that mode while blocked must not call it, and choosing
    // the mode once the block is lifted must call it exactly once, which shows that the counter
    // works.
    RecordPageLogic logic(w.main->Settings(), nullptr, [&](int) { ++scheduleDialogs; });
    logic.SetScheduleBlocked(true);
    RecordSection &rec = w.main->Settings().record;
    rec.SetU8(rec.ChannelAt(0) + RecordSection::RecordMode, 6);
    rec.SetU8(RecordSection::RecordChannel, 0);
    logic.Refresh();
    EXPECT_EQ(scheduleDialogs, 0);
    logic.SetScheduleBlocked(false);
    logic.ChooseMode(6);
    EXPECT_EQ(scheduleDialogs, 1);
}

// Every page at the window's own size shows its texts whole (the record page with its event frame shown).
TEST(FastrigH264Pages, NoPageCutsItsTexts)
{
    Window w(21, 0);
    MessageScript script;
    w.main->show();
    // The names follow the menu's page numbers, 0 to 6. They serve the screenshot names and tell
    // which page failed, so the order must match the menu.
    const char *names[] = {"camera", "record", "event", "playback", "display", "network", "system"};
    for (int page = 0; page < 7; ++page) {
        w.main->Menu_Click(page);
        if (page == 1) {
            // The mode is changed in the logic only; ShowView is needed to bring the widgets in
            // line with it before the frame is checked.
            w.main->recordLogic().ChooseMode(5); // CONT.+EVENT shows the event frame
            w.main->recordPage()->ShowView();
            EXPECT_TRUE(w.main->recordPage()->ContEventRecordSetup()->isVisibleTo(w.main->recordPage()));
        }
        // Lets pending layout and paint events run, so that the screenshot and the clipping check
        // see the page as finally laid out.
        QApplication::processEvents();
        SaveShot(w.main.get(), QStringLiteral("h264-%1.png").arg(QLatin1String(names[page])));
        EXPECT_EQ(ClippedTexts(w.main.get()).join(QLatin1String(" | ")).toStdString(), "") << names[page];
    }
}

} // namespace
