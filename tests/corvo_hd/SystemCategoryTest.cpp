/*
 * Checks the system category dialog and its General, Date/Time, Account, Disk and Alarm pages by
 * calling their handlers and reading back the widgets, the model and the saved file. A
 * PickerRunner::Scripted queue stands in for the user: its steps fill in pickers, its answers
 * close message boxes, and its messages list keeps the texts shown, so a step or answer has to be
 * queued before the call that needs it. Restart and NTP requests go to a Host window as events,
 * which the test records and, for NTP, answers itself.
 */
#include "corvo_hd/panel/HostRequest.h"
#include "corvo_hd/system/CConfig_Account_Confirm.h"
#include "corvo_hd/system/CConfig_Account_Perm.h"
#include "corvo_hd/system/CConfig_Account_Perm_Client.h"
#include "corvo_hd/system/CConfig_Account_User.h"
#include "corvo_hd/system/CConfig_System.h"
#include "corvo_hd/system/CConfig_System_Account.h"
#include "corvo_hd/system/CConfig_System_AlarmOut.h"
#include "corvo_hd/system/CConfig_System_DateTime.h"
#include "corvo_hd/system/CConfig_System_Disk.h"
#include "corvo_hd/system/CConfig_System_General.h"
#include "corvo_hd/system/CDlgStorageInit.h"
#include "corvo_hd/system/DateTimeRules.h"
#include "corvo_hd/widgets/CConfig_Number.h"
#include "corvo_hd/widgets/CEditExt.h"
#include "corvo_hd/widgets/CImageButton.h"

#include "PanelFixture.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QProgressBar>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace corvo;

namespace {

template <typename Picker> Picker &as(PickerDialog &d) { return static_cast<Picker &>(d); }

// A top-level window of a host, counting the requests it receives.
class Host : public QWidget
{
public:
    explicit Host(const QString &title) { setWindowTitle(title); }
    QList<int> codes;
    bool event(QEvent *e) override
    {
        // The code is copied out here because Qt deletes a posted event after delivery; other
        // events go on to QWidget.
        if (e->type() == HostRequestEvent::EventType) {
            codes << static_cast<HostRequestEvent *>(e)->code();
            return true;
        }
        return QWidget::event(e);
    }
};

PickerRunner::Scripted::Step typeUser(const QString &id, const QString &password)
{
    // The step runs after this function has returned, so it holds copies of the strings.
    return [id, password](PickerDialog &d) {
        auto &u = as<CConfig_Account_User>(d);
        u.idEdit->setText(id);
        u.passwordEdit->setText(password);
        u.confirmEdit->setText(password);
        return PickerDialog::Ok;
    };
}

PickerRunner::Scripted::Step confirmWith(const QString &password)
{
    return [password](PickerDialog &d) {
        as<CConfig_Account_Confirm>(d).password->setText(password);
        return PickerDialog::Ok;
    };
}

void setStorage(ConfigPanelState &state, int disks)
{
    state.storageInfo = QByteArray(ConfigPanelState::StorageInfoSize, '\0');
    state.storageInfo[21] = char(disks);
}

} // namespace

TEST(SystemAccounts, AddPermissionsAndDelete)
{
    PanelFixture fx;
    fx.state.model.sysinfo.maxChan = 8;
    CConfig_System dialog(fx.state);
    fx.state.model.sysinfo.maxChan = 8;
    CConfig_System_Account *page = dialog.account;
    PickerRunner::Scripted script;

    // A user in the empty client slot 3.
    fx.state.model.clientUsers[2].id = QStringLiteral("NONE");
    page->SetAccountMode(AccountRules::Client);
    script.answer(QMessageBox::Yes).then(typeUser(QStringLiteral("op3"), QStringLiteral("1234")));
    // Slots are passed counting from 1, so OnId(3) fills clientUsers[2]. The question comes first
    // and the user picker second.
    page->OnId(3);
    EXPECT_EQ(script.messages, QStringList{"Are you sure you want to make account ?"});
    const auto &c = fx.state.model.clientUsers[2];
    EXPECT_EQ(c.id, QStringLiteral("op3"));
    EXPECT_EQ(c.passwd, QStringLiteral("QmkNuz7W/Pn8U"));
    // A new client may view and back up on all eight channels, one bit per channel: 0xFF = 255.
    // The ptz and play masks start at 0.
    EXPECT_EQ((std::array{c.perm, c.view, c.backup, c.ptz, c.play}), (std::array{2, 255, 255, 0, 0}));
    EXPECT_EQ(page->id[2]->text(), QStringLiteral("op3"));

    // ADMIN2 of the recorder: the administrator confirms first; the listed admin is "admin" (slot 0).
    AccountRules::Store(fx.state.model, AccountRules::Recorder, 0, QStringLiteral("admin"), QStringLiteral("password"));
    page->SetAccountMode(AccountRules::Recorder);
    // Three steps for one OnId call: a wrong password keeps the confirmation going with an emptied
    // field, and the right one leads on to the user picker.
    script.then(confirmWith(QStringLiteral("wrong")))
        .then([](PickerDialog &d) {
            auto &confirm = as<CConfig_Account_Confirm>(d);
            EXPECT_TRUE(confirm.password->text().isEmpty()) << "a wrong password is emptied";
            EXPECT_EQ(confirm.id->count(), 2);
            confirm.password->setText(QStringLiteral("password"));
            return PickerDialog::Ok;
        })
        .then(typeUser(QStringLiteral("boss"), QStringLiteral("abcdefghi")));
    page->OnId(2);
    EXPECT_EQ(fx.state.model.dvrUsers[1].id, QStringLiteral("boss"));
    EXPECT_EQ(fx.state.model.dvrUsers[1].perm, 135);

    // One listed administrator (slot 0 empty) and its password confirms.
    fx.state.model.dvrUsers[0].id = QStringLiteral("NONE");
    script.then([](PickerDialog &d) {
        auto &confirm = as<CConfig_Account_Confirm>(d);
        EXPECT_EQ(confirm.id->count(), 1);
        EXPECT_EQ(confirm.password->maxLength(), 8);
        EXPECT_EQ(confirm.password->echoMode(), QLineEdit::Password);
        // Nine characters were typed when this account was made, and the first eight confirm it,
        // matching the field's limit of 8.
        confirm.password->setText(QStringLiteral("abcdefgh"));
        return PickerDialog::Ok;
    });
    script.answer(QMessageBox::Yes);
    page->OnDel(2);
    EXPECT_EQ(fx.state.model.dvrUsers[1].id, QStringLiteral("NONE"));

    // Permissions of a recorder user: 135 shows ON, ON, ON and returns 7.
    fx.state.model.dvrUsers[3].perm = 135;
    // 135 is 128 + 7. The three lists show the low bits 1, 2 and 4 as ON, and OK rebuilds perm
    // from the lists, 1 + 2 + 4 = 7, which drops the 128.
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_Account_Perm>(d);
        for (QComboBox *l : p.list)
            EXPECT_EQ(l->currentText(), QStringLiteral("ON"));
        return PickerDialog::Ok;
    });
    page->OnPerm(4);
    EXPECT_EQ(fx.state.model.dvrUsers[3].perm, 7);

    // DEL on "USER2" after Yes.
    fx.state.model.dvrUsers[3].id = QStringLiteral("u2");
    script.answer(QMessageBox::Yes);
    page->OnDel(4);
    EXPECT_EQ(page->id[3]->text(), QStringLiteral("NONE"));
    const int asked = int(script.messages.size());
    page->OnDel(4); // empty: nothing asked
    EXPECT_EQ(script.messages.size(), asked);
}

TEST(SystemAccounts, ClientPermissionsFollowTheChannelCount)
{
    PickerRunner::Scripted script;
    CConfig_Account_Perm_Client four(4);
    // With four channels the usable mask is 0x0F. On OK 0xFFFF becomes 0x0F, and play's 0x30,
    // which is channels 5 and 6, becomes 0.
    four.view = 0xFFFF;
    four.play = 0x30;
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_Account_Perm_Client>(d);
        // The box for channel 5 is disabled but still checked, so what was stored stays visible
        // until OK removes it.
        EXPECT_FALSE(p.box[0][4]->isEnabled());
        EXPECT_TRUE(p.box[0][4]->isChecked());
        p.OnAll(CConfig_Account_Perm_Client::Backup);
        return PickerDialog::Ok;
    });
    PickerRunner::Run(four);
    EXPECT_EQ(four.view, 0x0F) << "channels 5 to 16 are cleared";
    EXPECT_EQ(four.play, 0);
    EXPECT_EQ(four.backup, 0x0F);
    EXPECT_EQ(four.perm, 2);
}

TEST(SystemCategory, RestartTable)
{
    // Runs the same ladder under two fixture numbers: with 101 a granted restart also closes the
    // dialog and drops its edits, with 1 the dialog stays open and keeps them.
    for (const int hosted : {101, 1}) {
        PanelFixture fx(hosted);
        Host host(hosted > 100 ? QStringLiteral("HD_CORVO") : QStringLiteral("Tessar_PRO"));
        PickerRunner::Scripted script;
        CConfig_System dialog(fx.state);
        const int buzzer = fx.state.model.general.buzzer;

        setStorage(fx.state, 0);
        dialog.OnRestart();
        // Delivers whatever was posted to the host, so an empty codes list means that no request
        // was sent rather than one still waiting.
        QCoreApplication::processEvents();
        EXPECT_TRUE(host.codes.isEmpty()) << "no disk: nothing";

        setStorage(fx.state, 1);
        fx.state.model.network.csReboot = 0;
        dialog.OnRestart();
        QCoreApplication::processEvents();
        EXPECT_TRUE(host.codes.isEmpty());
        // One message after two refusals: the missing disk is passed over silently, the missing
        // permission is explained.
        EXPECT_EQ(script.messages, QStringList{"You do not have permission to restart."});

        fx.state.model.network.csReboot = 1;
        fx.state.model.general.buzzer = buzzer + 1;
        dialog.OnRestart();
        QCoreApplication::processEvents();
        EXPECT_EQ(host.codes, QList<int>{HostRequestEvent::Restart});
        if (hosted > 100) {
            EXPECT_EQ(dialog.result(), CategoryDialog::Cancel) << "closed as CLOSE";
            EXPECT_EQ(fx.state.model.general.buzzer, buzzer) << "edits gone";
        } else {
            EXPECT_EQ(dialog.result(), 0) << "stays open";
            EXPECT_EQ(fx.state.model.general.buzzer, buzzer + 1);
        }
    }
}

TEST(SystemGeneral, PickersTogglesAndCommit)
{
    PanelFixture fx;
    CConfig_System dialog(fx.state);
    CConfig_System_General *page = dialog.general;
    auto &g = fx.state.model.general;
    EXPECT_EQ(page->keyTone->text(), QStringLiteral("80")) << "a stored value other than 0/1 shows as its number";
    EXPECT_EQ(page->language->currentIndex(), -1);

    // 90 seconds shows as whole minutes, 90 / 60 = 1. The picker's OK then stores that minute as
    // 60 seconds, so the extra 30 are lost even when nothing is changed in the picker.
    g.maxMenuTimeoutSec = 90;
    page->LoadCells();
    EXPECT_EQ(page->menuTimeout->text(), QStringLiteral("1 MIN"));
    PickerRunner::Scripted script;
    // From 80, neither ON nor OFF, a click goes to OFF. That text is not yet in the model, so the
    // reload after the picker's OK brings back 80.
    page->keyTone->click();
    EXPECT_EQ(page->keyTone->text(), QStringLiteral("OFF"));
    script.thenOk();
    page->OnMenuTimeout();
    EXPECT_EQ(g.maxMenuTimeoutSec, 60);
    EXPECT_EQ(page->keyTone->text(), QStringLiteral("80")) << "a picker's OK drops uncommitted toggles";

    g.playbackProtectDay = 0;
    page->LoadCells();
    EXPECT_EQ(page->forcedDeletion->text(), QStringLiteral("OFF"));
    script.then([](PickerDialog &d) {
        auto &n = as<CConfig_NumberS>(d);
        EXPECT_EQ(n.title, QStringLiteral("PLAYBACK PROTECT - DAY"));
        n.dayBox->setChecked(false);
        n.bar->setValue(7);
        return PickerDialog::Ok;
    });
    page->OnForcedDeletion();
    EXPECT_EQ(page->forcedDeletion->text(), QStringLiteral("7 DAY"));
    // The commit must skip fields the page cannot express: language has no selected entry, index
    // -1, and buzzer holds 80, so both keep their stored numbers.
    page->CommitToModel();
    EXPECT_EQ(g.playbackProtectDay, 7);
    EXPECT_EQ(g.playbackProtectDayMode, 0);
    EXPECT_EQ(g.language, 62) << "kept, never -1";
    EXPECT_EQ(g.buzzer, 80);
}

TEST(SystemDateTime, FormatsClockAndNtp)
{
    // Now() gives a reference to the shared clock function, so it is replaced here and put back at
    // the end; later tests would otherwise see a stopped clock.
    const auto savedNow = DateTimeRules::Now();
    const qint64 now = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)).toSecsSinceEpoch();
    DateTimeRules::Now() = [now] { return now; };
    PanelFixture fx;
    fx.state.model.clockOffset = 0;
    CConfig_System dialog(fx.state);
    CConfig_System_DateTime *page = dialog.dateTime;
    auto &g = fx.state.model.general;
    // dateFormat 28 in the file: the template caption stays, the date shows day first.
    EXPECT_EQ(page->dateFormat->text(), QStringLiteral("ASIA   YYYY / MM / DD"));
    EXPECT_EQ(page->date->text(), QStringLiteral("04/03/2026"));
    EXPECT_EQ(page->time->text(), QStringLiteral("05:06:07"));
    // Three clicks go once round the formats. The caption ends where it began, but the date now
    // follows it, year first.
    for (int i = 0; i < 3; ++i)
        page->OnDateFormat();
    EXPECT_EQ(page->dateFormat->text(), QStringLiteral("ASIA   YYYY / MM / DD"));
    EXPECT_EQ(page->date->text(), QStringLiteral("2026/03/04"));
    // The click moves the caption from ASIA to US. Format 3 has no caption, so the refresh leaves
    // US in place, and the commit stores the caption's number, 1.
    g.dateFormat = 3;
    page->OnDateFormat();
    page->RefreshFromModel();
    EXPECT_EQ(page->dateFormat->text(), QStringLiteral("US   MM / DD / YYYY")) << "format 3 leaves the caption";
    page->CommitToModel();
    EXPECT_EQ(g.dateFormat, 1);
    EXPECT_EQ(g.timeDateEnable, 81) << "kept";

    // Under the transfer tool NTP needs no host.
    page->OnNtp();
    EXPECT_EQ(page->ntp->text(), QStringLiteral("ON"));
    page->OnNtp();
    EXPECT_EQ(page->ntp->text(), QStringLiteral("OFF"));
    DateTimeRules::Now() = savedNow;
}

TEST(SystemDateTime, NtpUnderAnotherHost)
{
    PanelFixture fx(1);
    CConfig_System dialog(fx.state);
    CConfig_System_DateTime *page = dialog.dateTime;
    PickerRunner::Scripted script;
    page->OnNtp();
    EXPECT_EQ(page->ntp->text(), QStringLiteral("OFF")) << "no host window";

    Host host(QStringLiteral("Tessar_PRO"));
    for (const int result : {0, 5}) {
        // OnNtp waits for its answer inside the call, so the reply is queued on the event loop
        // beforehand. It clears hostWaitFlag and sets ntpResult before Answer is called: 0 turns
        // NTP on, 5 leaves it OFF.
        QTimer::singleShot(0, [&fx, result] {
            fx.state.model.hostWaitFlag = 0;
            fx.state.model.ntpResult = result;
            HostWait::Answer();
        });
        page->OnNtp();
        EXPECT_EQ(page->ntp->text(), result == 0 ? QStringLiteral("ON") : QStringLiteral("OFF")) << result;
        if (result == 0)
            page->OnNtp(); // back to OFF
    }
    // Two requests for three calls made with a host: switching NTP off sends none.
    EXPECT_EQ(host.codes, (QList<int>{HostRequestEvent::NtpSync, HostRequestEvent::NtpSync}));

    const auto limit = CConfig_System_DateTime::NtpWaitLimit();
    // No reply is queued this time. The limit, a shared value reached by reference, is cut to 1 ms
    // to keep the wait short, and it is restored straight after.
    CConfig_System_DateTime::NtpWaitLimit() = std::chrono::milliseconds(1);
    page->OnNtp();
    CConfig_System_DateTime::NtpWaitLimit() = limit;
    EXPECT_EQ(page->ntp->text(), QStringLiteral("OFF"));
    EXPECT_EQ(fx.state.model.hostWaitFlag, 0);
    // The list holds just the timeout's text, so neither the absent host nor result 5 showed a
    // message.
    EXPECT_EQ(script.messages, QStringList{HostWait::NoAnswerText()});
}

TEST(SystemDisk, TableAndPopup)
{
    PanelFixture fx;
    QByteArray &block = fx.state.storageInfo;
    block[20] = 1;
    block[21] = 2;
    // Capacities are little-endian 16-bit numbers, 12 bytes apart: the first disk at 28, the
    // second at 28 + 12 = 40. Byte 21 is the disk count, and with byte 20 set to 1 the row with
    // index 1 reads REC.
    qToLittleEndian<qint16>(500, block.data() + 28);
    qToLittleEndian<qint16>(1000, block.data() + 40);
    CConfig_System dialog(fx.state);
    dialog.OnSide(CConfig_System::Disk);
    EXPECT_EQ(dialog.currentPage(), dialog.disk);
    EXPECT_TRUE(dialog.tab1->isHidden());
    EXPECT_EQ(dialog.disk->size[0]->text(), QStringLiteral("500GB"));
    EXPECT_EQ(dialog.disk->status[1]->text(), QStringLiteral("REC"));
    EXPECT_FALSE(dialog.disk->install[0]->isEnabled());

    QWidget panel;
    CDlgStorageInit popup(&panel);
    PickerRunner::Scripted script;
    // Progress 0 disables the panel, and each tick, called by hand here, adds one percent. -1
    // reports failure and must enable the panel again, or the user could not go on working in it.
    popup.SetProgress(0);
    EXPECT_FALSE(panel.isEnabled());
    for (int i = 0; i < 3; ++i)
        popup.OnTimer();
    EXPECT_EQ(popup.percent->text(), QStringLiteral("3 %"));
    popup.SetProgress(-1);
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_EQ(script.messages, QStringList{"Initialize Fail"});
}

TEST(SystemAlarm, ShownOutputsAndSignalAll)
{
    PanelFixture fx;
    CConfig_System dialog(fx.state);
    fx.state.model.alarmOutCount = 2;
    fx.state.model.alarm[0].power = 1;
    fx.state.model.alarm[1].power = 0;
    dialog.OnSide(CConfig_System::Alarm);
    CConfig_System_AlarmOut *page = dialog.alarm;
    EXPECT_TRUE(page->value[2]->isHidden());
    // From ON, OFF the first call brings output 2 to ON and the second turns output 1 OFF, so a
    // mixed state becomes ON first.
    page->OnSignalAll();
    EXPECT_EQ(page->value[1]->text(), QStringLiteral("ON"));
    page->OnSignalAll();
    EXPECT_EQ(page->value[0]->text(), QStringLiteral("OFF"));
    page->CommitToModel();
    // After the commit the two outputs beyond alarmOutCount hold -1, not an ON or OFF state.
    EXPECT_EQ(fx.state.model.alarm[2].power, -1);
    EXPECT_EQ(fx.state.model.alarm[3].power, -1);
}

// Every page: SAVE writes exactly the edit; CLOSE restores the model; other sections stay.
TEST(SystemCategory, SaveWritesOnlyTheEditAndCloseRestores)
{
    PanelFixture fx;
    {
        CConfig_System first(fx.state);
        ASSERT_TRUE(first.OnSave()); // the writer's own forms, once
    }
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_System dialog(fx.state);
        // These edits exist as widget text, so OnSave has to commit the pages, including those
        // that were not opened, before it writes.
        dialog.general->backupConfirm->setText(QStringLiteral("ON"));
        dialog.dateTime->dateDisplay->setText(QStringLiteral("ON"));
        dialog.alarm->value[0]->click();
        PickerRunner::Scripted script;
        script.answer(QMessageBox::Yes).then(typeUser(QStringLiteral("op"), QStringLiteral("s3cret")));
        dialog.account->SetAccountMode(AccountRules::Recorder);
        dialog.account->OnId(4);
        ASSERT_TRUE(dialog.OnSave());
    }
    QStringList changed = fx.diffSince(base);
    // Sorting puts the < lines with old values ahead of the > lines with new ones, which fixes the
    // order for the comparison. The file counts from 0, so slot 4 is id3.
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"<backupConfirm=79", "<id3=NONE", "<passwd3=NONE", "<power0=0", "<timeDateEnable=81",
                                    ">backupConfirm=1", ">id3=op", ">passwd3=" + AccountRules::Crypt(QStringLiteral("s3cret")), ">power0=1",
                                    ">timeDateEnable=1"}));
    EXPECT_FALSE(fx.temp().contains("s3cret"));

    const QString saved = fx.snapshot("saved.ini");
    {
        CConfig_System dialog(fx.state);
        dialog.general->keyTone->setText(QStringLiteral("ON"));
        PickerRunner::Scripted script;
        script.answer(QMessageBox::Yes).then(typeUser(QStringLiteral("x"), QStringLiteral("y")));
        // The picker's OK puts the new account into the model at once, so OnClose has to take it
        // out again.
        dialog.account->OnId(6);
        dialog.OnClose();
    }
    EXPECT_TRUE(fx.diffSince(saved).isEmpty());
    EXPECT_EQ(fx.state.model.clientUsers[5].id, QStringLiteral("NONE")) << "CLOSE restored the accounts";
}

TEST(SystemCategory, SidesTabsAndScreenshot)
{
    PanelFixture fx;
    CConfig_System dialog(fx.state);
    EXPECT_EQ(dialog.currentPage(), dialog.general);
    dialog.OnTab(1);
    EXPECT_EQ(dialog.currentPage(), dialog.dateTime);
    // Choosing a side goes back to its first tab: the second was open, yet Account starts on DVR.
    // Both account tabs use the same page object and differ in its mode.
    dialog.OnSide(CConfig_System::Account);
    EXPECT_EQ(dialog.tab1->text(), QStringLiteral("DVR"));
    EXPECT_EQ(dialog.currentPage(), dialog.account);
    EXPECT_EQ(dialog.account->mode(), AccountRules::Recorder);
    EXPECT_EQ(dialog.account->id[0]->text(), QStringLiteral("admin"));
    dialog.OnTab(1);
    EXPECT_EQ(dialog.account->mode(), AccountRules::Client);
    dialog.OnSide(CConfig_System::General);
    EXPECT_EQ(dialog.tab2->text(), QStringLiteral("DATE / TIME"));
    EXPECT_FALSE(dialog.tab1->isHidden());
    SaveShot(&dialog, QStringLiteral("system-general.png"));
    dialog.OnTab(1);
    SaveShot(&dialog, QStringLiteral("system-datetime.png"));
    dialog.OnSide(CConfig_System::Account);
    SaveShot(&dialog, QStringLiteral("system-account.png"));
    dialog.OnSide(CConfig_System::Disk);
    SaveShot(&dialog, QStringLiteral("system-disk.png"));
    dialog.OnSide(CConfig_System::Alarm);
    SaveShot(&dialog, QStringLiteral("system-alarm.png"));
}

int main(int argc, char **argv)
{
    // Has to exist before the first widget, so it comes ahead of the tests.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
