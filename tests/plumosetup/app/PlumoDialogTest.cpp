// PlumoSetup end to end against the recorder simulator: login, menu, image request, the apply
// question, the zone editor over live video, closing with unsent edits, refused logins.
#include "plumosetup/CClientMgr.h"
#include "plumosetup/CSetupParser.h"
#include "plumosetup/PlumoCommandLine.h"
#include "plumosetup/app/CPlumoSetupDlg.h"
#include "plumosetup/pages/CDialogSetupCamera.h"
#include "plumosetup/pages/CDialogSetupEvent.h"
#include "plumosetup/pages/CDialogSetupEventMotion.h"
#include "plumosetup/pages/CDialogSetupPlay.h"
#include "plumosetup/pages/CDialogSetupRecord.h"
#include "plumosetup/pages/CDialogSetupSysSet.h"
#include "plumosetup/pages/CDialogSetupSysSetPW.h"
#include "plumosetup/pages/CDialogSetupSysSetPwUser.h"
#include "plumosetup/pages/SetupPages.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/CDialogSetupMain.h"
#include "plumosetup/ui/SetupMessages.h"
#include "plumosetup/video/CPlumoScreenWnd.h"
#include "plumosetup/video/CVideoDispMgr.h"
#include "tests/plumosetup/app/PlumoSession.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QApplication>
#include <QMessageBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "tests/client/CaptionFit.h"
#include "tests/tools/Shots.h"

#include <gtest/gtest.h>

using namespace plumotest;

namespace {

// The account page of account 0 (the administrator), reached with the mouse from the menu.
CDialogSetupSysSetPwUser* openAccountPage(CDialogSetupMain& menu)
{
    menu.OpenPage(CDialogSetupMain::kFirstId + 6);
    auto* area = static_cast<CDialogSetupSysSet*>(menu.Page(6));
    if (!area)
        return nullptr;
    QTest::mouseClick(area->RowButton(1), Qt::LeftButton);
    auto* pw = static_cast<CDialogSetupSysSetPW*>(area->SubPage(1004));
    if (!pw)
        return nullptr;
    QTest::mouseClick(pw->RowButton(0), Qt::LeftButton);
    return pw->UserPage();
}

void typePassword(CDialogSetupSysSetPwUser* account, const QString& text)
{
    QLineEdit* edit = account->ValueControl(1)->edit();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QCoreApplication::processEvents(); // the edit's change reaches the page as a posted message
}

QByteArray passwordField(const QString& text)
{
    QByteArray field(32, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        field[2 * i] = char(text.at(i).unicode());
    return field;
}

}

class PlumoDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", "4", "--verbose", "--motion-period", "0"}, kPassword));
    }
    RecSimProcess sim;
};

TEST_F(PlumoDialog, LoginMenuApplyAndZones)
{
    SetupPages::Register();
    Session s(sim.port(), kPassword);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu() && s.dialog.Menu()->Parser().HasImage(); }));
    EXPECT_EQ(s.dialog.windowTitle(), QStringLiteral("RemoteSetup - Office"));
    EXPECT_TRUE(s.dialog.Menu()->isVisible());
    EXPECT_TRUE(s.dialog.Menu()->MenuButton(0)->isEnabled());
    EXPECT_EQ(s.dialog.Menu()->GetLanguage(), 0);

    // Leaving a page unchanged reloads the image and asks nothing.
    const int before = s.setupData;
    s.notify(SetupMsg::NOTIFY_LEAVE);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.setupData > before; }));
    EXPECT_TRUE(s.asked.isEmpty());

    // A changed image: the question, Yes, the recorder's answer shown, and its copy holds the byte.
    s.dialog.Menu()->Parser().SetByte(11008, 0x5A);
    s.answers = {CPlumoSetupDlg::Answer::Yes};
    s.notify(SetupMsg::NOTIFY_MODIFIED);
    s.notify(SetupMsg::NOTIFY_LEAVE);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == QStringLiteral("Settings applied."); }))
        << s.dialog.StatusText().toStdString();
    ASSERT_EQ(s.asked.size(), 1);
    EXPECT_EQ(s.asked[0], QStringLiteral("Settings have been changed. \nDo you want to apply?"));
    // The status line stands below the pages, shows its text whole, and is cleared by the next edit.
    auto* status = s.dialog.findChild<QLabel*>(QStringLiteral("statusText"));
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->geometry().intersects(s.dialog.Menu()->geometry()));
    EXPECT_EQ(status->text(), QStringLiteral("Settings applied."));
    // An edit on a page, with the mouse on a chooser: what the line said was applied no longer holds.
    s.dialog.Menu()->OpenPage(CDialogSetupMain::kFirstId + 3);
    auto* play = static_cast<CDialogSetupPlay*>(s.dialog.Menu()->Page(3));
    ASSERT_TRUE(play);
    QTest::mouseClick(play->ValueControl(1)->forwardButton(), Qt::LeftButton);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText().isEmpty(); }, 2000))
        << s.dialog.StatusText().toStdString();
    s.dialog.Menu()->OpenPage(0);
    const int sent = s.setupData;
    s.notify(SetupMsg::NOTIFY_LEAVE);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.setupData > sent; }));
    quint8 byte = 0;
    s.dialog.Menu()->Parser().GetByte(11008, &byte);
    EXPECT_EQ(byte, 0x5A) << "the recorder kept the image sent";

    // The zone editor over channel 2's live video.
    s.dialog.resize(700, 470);
    s.notify(SetupMsg::NOTIFY_ZONES, 2);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Video().DecodedCount() >= 10; }, 15000));
    CPlumoScreenWnd* window = s.dialog.Video().Window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(status->geometry().intersects(window->geometry()));
    EXPECT_FALSE(s.dialog.Menu()->isVisible());
    EXPECT_EQ(s.dialog.Video().GetShownChannel(), 2);
    EXPECT_EQ(s.dialog.Video().TargetSize(2), window->size());
    EXPECT_EQ(s.dialog.Video().GetZoneMask().at(0), char(0x5A)) << "the channel's zones from the image";
    TestLoop::waitFor([] { return false; }, 300);
    const QImage shot = s.dialog.grab().toImage();
    SaveShot(shot, QStringLiteral("plumo_zones.png"));
    const QColor centre = shot.pixelColor(window->geometry().center());
    EXPECT_GT(centre.red() + centre.green() + centre.blue(), 60) << "a live picture, not a black tile";

    s.notify(SetupMsg::NOTIFY_FULL_SET);
    TestLoop::waitFor([] { return false; }, 50);
    EXPECT_EQ(s.dialog.Video().GetZoneMask(), QByteArray(80, '\xFF'));
    s.notify(SetupMsg::NOTIFY_END);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu()->isVisible(); }));
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(TestLoop::waitFor([&] { return sim.errors().contains("live video 0 audio 0"); }, 5000));

    // The Camera page names the first camera as the recorder does.
    QTest::mouseClick(s.dialog.Menu()->MenuButton(0), Qt::LeftButton);
    auto* camera = static_cast<CDialogSetupCamera*>(s.dialog.Menu()->Page(0));
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->ValueControl(1)->edit()->text(), QStringLiteral("CAM 01"));
    CDialogSetupMain::SetPageFactory({});
}

// A recorder that logs in and then falls silent: the image it never sends is not waited for for ever; the
// status line says the recorder stopped answering. The client's clock runs ten times faster here.
TEST(PlumoDialogStall, SilentRecorderIsNoticed)
{
    app();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", "4", "--fault", "stall@0"}, kPassword));
    CPlumoSetupDlg dialog(target(sim.port()), kPassword);
    dialog.SetAsk([](const QString&, bool) { return CPlumoSetupDlg::Answer::No; });
    QStringList notes;
    dialog.SetTell([&](const QString& text) { notes.append(text); });
    dialog.SetClientClock([] { return QDateTime::currentMSecsSinceEpoch() / 100; });
    dialog.show();
    dialog.Start();
    const QString told = QStringLiteral("The recorder stopped answering: the connection was closed.");
    ASSERT_TRUE(TestLoop::waitFor([&] { return dialog.StatusText() == told; }, 10000))
        << dialog.StatusText().toStdString();
    EXPECT_TRUE(notes.isEmpty()) << "no edits were lost";
}

// A camera without signal sends nothing, and the recorder stays silent otherwise: the zone editor on it says
// "no picture" and the connection stays up however long it is open. The client's clock runs ten times faster.
TEST(PlumoDialogStall, ZoneEditorOnAChannelWithoutSignal)
{
    app();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", "4", "--video-loss", "4", "--motion-period", "0", "--verbose"},
                          kPassword));
    Session s(sim.port(), kPassword, [] { return QDateTime::currentMSecsSinceEpoch() / 100; });
    ASSERT_TRUE(s.waitForImage());
    s.notify(SetupMsg::NOTIFY_ZONES, 2);
    CPlumoScreenWnd* window = s.dialog.Video().Window();
    ASSERT_TRUE(TestLoop::waitFor([&] { return window->isVisible(); }));
    TestLoop::waitFor([] { return false; }, 3000); // thirty seconds of the client's clock
    EXPECT_TRUE(s.dialog.Connected()) << s.dialog.StatusText().toStdString();
    EXPECT_TRUE(s.told.isEmpty());
    EXPECT_EQ(s.dialog.Video().DecodedCount(), 0);
    const QImage shot = window->grab().toImage();
    SaveShot(shot, QStringLiteral("plumo_no_picture.png"));
    // The words, light grey, in the middle of the black tile (the grid is darker, the zones yellow).
    int light = 0;
    const QRect middle(shot.width() / 2 - 60, shot.height() / 2 - 15, 120, 30);
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            light += c.red() > 0xA0 && c.green() > 0xA0 && c.blue() > 0xA0;
        }
    EXPECT_GT(light, 20) << "\"no picture\" in the tile";
    s.notify(SetupMsg::NOTIFY_END);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu()->isVisible(); }));
    ASSERT_TRUE(TestLoop::waitFor([&] { return sim.errors().contains("live video 0 audio 0"); }, 5000));
    EXPECT_TRUE(s.dialog.StatusText().isEmpty()) << s.dialog.StatusText().toStdString();
}

// A connection that ends while edits wait to be applied tells the operator they are lost.
TEST(PlumoDialogStall, LostConnectionWithUnappliedEditsIsTold)
{
    app();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", "4", "--fault", "drop@2"}, kPassword));
    Session s(sim.port(), kPassword);
    ASSERT_TRUE(s.waitForImage());
    s.dialog.Menu()->Parser().SetByte(200, 7);
    ASSERT_TRUE(TestLoop::waitFor([&] { return !s.dialog.Connected(); }, 15000));
    EXPECT_EQ(s.told, QStringList {QStringLiteral("The connection to the recorder ended: the changes not applied are lost.")});
}

TEST_F(PlumoDialog, ClosingWithUnsentEditsAsks)
{
    Session s(sim.port(), kPassword);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu() && s.dialog.Menu()->Parser().HasImage(); }));
    s.dialog.Menu()->Parser().SetByte(200, 7);
    s.answers = {CPlumoSetupDlg::Answer::Cancel};
    s.dialog.close();
    EXPECT_TRUE(s.dialog.isVisible()) << "Cancel stays";
    s.answers = {CPlumoSetupDlg::Answer::Yes};
    s.dialog.close();
    EXPECT_TRUE(s.dialog.isVisible()) << "Yes waits for the recorder's answer";
    ASSERT_TRUE(TestLoop::waitFor([&] { return !s.dialog.isVisible(); }));
    EXPECT_EQ(s.dialog.StatusText(), QStringLiteral("Settings applied."));
    EXPECT_EQ(s.asked.size(), 2);
}

// The apply the close question starts may not reach the recorder: it refuses the image, falls silent, or the
// connection is lost. The window stays with the edits and says why; the next close asks about them again.
TEST(PlumoDialogClose, FailedApplyOnCloseKeepsTheWindowAndTheEdits)
{
    app();
    SetupPages::Register();
    enum class Then { Answer, Silence, LoseTheRecorder };
    const QString lost = QStringLiteral("The connection to the recorder ended: the changes not applied are lost.");
    struct Case {
        const char* what;
        QStringList args;
        Then then;
        QString status;
        QStringList told;
    };
    // Silent, the recorder is given up when the answer is overdue ("did not answer") and the connection a moment
    // later; either may come first, and both leave the same.
    const Case cases[] = {
        {"refused", {"--setup-result", "1"}, Then::Answer, "Settings not applied: the recorder answered 1.", {}},
        {"no answer", {"--fault", "stall@2"}, Then::Silence, CPlumoSetupDlg::EndStateText(END_SILENT), {lost}},
        {"connection lost", {"--fault", "stall@2"}, Then::LoseTheRecorder, CPlumoSetupDlg::EndStateText(END_FAILED), {lost}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecSimProcess sim;
        ASSERT_TRUE(sim.start(QStringList {"--profile", "prtc", "--channels", "4", "--verbose"} + c.args, kPassword));
        Session s(sim.port(), kPassword);
        ASSERT_TRUE(s.waitForImage());
        if (c.args.contains("stall@2")) {
            QString log;
            ASSERT_TRUE(TestLoop::waitFor([&] { return (log += sim.errors()).contains("fault: stalling"); }, 10000));
        }
        // Record -> Quality, one choice on, with the mouse.
        s.dialog.Menu()->OpenPage(CDialogSetupMain::kFirstId + 1);
        auto* record = static_cast<CDialogSetupRecord*>(s.dialog.Menu()->Page(1));
        ASSERT_TRUE(record);
        QTest::mouseClick(record->ValueControl(3)->forwardButton(), Qt::LeftButton);
        ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu()->Parser().IsModified(); }, 5000));
        const QByteArray edited = s.dialog.Menu()->Parser().Image();

        s.answers = {CPlumoSetupDlg::Answer::Yes};
        s.dialog.windowHandle()->close(); // the close box
        ASSERT_EQ(s.asked.size(), 1);
        if (c.then == Then::LoseTheRecorder)
            sim.kill();
        ASSERT_TRUE(TestLoop::waitFor([&] {
            return !s.dialog.isVisible() || (c.then == Then::Answer ? s.dialog.StatusText() == c.status : !s.dialog.Connected());
        }, 40000)) << s.dialog.StatusText().toStdString();
        EXPECT_TRUE(s.dialog.isVisible()) << "the window stays";
        EXPECT_EQ(s.dialog.StatusText(), c.status);
        EXPECT_EQ(s.told.join('|').toStdString(), c.told.join('|').toStdString());
        EXPECT_EQ(s.dialog.Menu()->Parser().Image(), edited) << "the edits stay in the editor";
        if (!s.dialog.Connected())
            continue;
        // Still connected: the next close asks about the same edits again; No closes without them.
        s.answers = {CPlumoSetupDlg::Answer::No};
        QTest::keyClick(&s.dialog, Qt::Key_Escape);
        EXPECT_EQ(s.asked.size(), 2);
        EXPECT_FALSE(s.dialog.isVisible());
    }
    CDialogSetupMain::SetPageFactory({});
}

// An apply started by leaving a page that the recorder refuses, or that is still unanswered when the window is
// closed, leaves its edits pending: the close asks about them or waits for the answer, and the window stays.
// The client's clock runs ten times faster here, so the silent recorder is given up within seconds.
TEST(PlumoDialogClose, PageApplyThatFailsKeepsItsEditsForTheClose)
{
    app();
    const QString lost = QStringLiteral("The connection to the recorder ended: the changes not applied are lost.");
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "refused");
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", "4", "--verbose", "--fault",
                               silent ? "stall@1" : "stall@3600", "--setup-result", silent ? "0" : "1"},
                              kPassword));
        Session s(sim.port(), kPassword, [] { return QDateTime::currentMSecsSinceEpoch() / 100; });
        ASSERT_TRUE(s.waitForImage());
        if (silent) {
            QString log;
            ASSERT_TRUE(TestLoop::waitFor([&] { return (log += sim.errors()).contains("fault: stalling"); }, 10000));
        }
        s.dialog.Menu()->Parser().SetByte(200, 7);
        s.answers = {CPlumoSetupDlg::Answer::Yes, CPlumoSetupDlg::Answer::Cancel};
        s.notify(SetupMsg::NOTIFY_MODIFIED);
        s.notify(SetupMsg::NOTIFY_LEAVE);
        if (silent) {
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.asked.size() == 1; }));
            s.dialog.windowHandle()->close(); // while the answer is awaited
            EXPECT_TRUE(s.dialog.isVisible());
            ASSERT_TRUE(TestLoop::waitFor([&] { return !s.dialog.Connected() || !s.dialog.isVisible(); }, 20000));
            EXPECT_TRUE(s.dialog.isVisible()) << "no answer came: the window stays";
            EXPECT_EQ(s.told.join('|').toStdString(), lost.toStdString());
        } else {
            ASSERT_TRUE(TestLoop::waitFor(
                [&] { return s.dialog.StatusText() == QStringLiteral("Settings not applied: the recorder answered 1."); }))
                << s.dialog.StatusText().toStdString();
            s.dialog.windowHandle()->close();
            EXPECT_EQ(s.asked.size(), 2) << "the close asks about the edits the recorder refused";
            EXPECT_TRUE(s.dialog.isVisible()) << "Cancel stays";
        }
        quint8 byte = 0;
        s.dialog.Menu()->Parser().GetByte(200, &byte);
        EXPECT_EQ(byte, 7);
    }
}

// A password typed on the account page but not confirmed is asked about on Apply and on closing, as when the
// account is left; confirmed, it reaches the recorder.
TEST_F(PlumoDialog, TypedPasswordIsAskedAboutOnApplyAndOnClose)
{
    SetupPages::Register();
    QStringList stored;
    QString typed;
    CDialogSetupSysSetPwUser::SetAsk([&](QWidget*, const QString& text) { stored.append(text); return true; });
    CDialogSetupSysSetPwUser::SetConfirm([&](QWidget*) { return std::optional<QString>(typed); });
    {
        Session s(sim.port(), kPassword);
        ASSERT_TRUE(s.waitForImage());
        CDialogSetupSysSetPwUser* account = openAccountPage(*s.dialog.Menu());
        ASSERT_TRUE(account);
        typed = QStringLiteral("4711");
        typePassword(account, typed);
        s.answers = {CPlumoSetupDlg::Answer::Yes};
        QTest::mouseClick(account->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == QStringLiteral("Settings applied."); }))
            << s.dialog.StatusText().toStdString();
        EXPECT_EQ(stored.size(), 1);
        EXPECT_EQ(s.asked.size(), 1) << "then the apply question";
        const int before = s.setupData;
        s.notify(SetupMsg::NOTIFY_LEAVE);
        ASSERT_TRUE(TestLoop::waitFor([&] { return s.setupData > before; }));
        EXPECT_EQ(s.dialog.Menu()->Parser().Image().mid(7904, 32), passwordField(typed)) << "the recorder has it";

        typed = QStringLiteral("0815");
        typePassword(account, typed);
        s.answers = {CPlumoSetupDlg::Answer::Yes};
        s.dialog.close();
        ASSERT_TRUE(TestLoop::waitFor([&] { return !s.dialog.isVisible(); }));
        EXPECT_EQ(stored.size(), 2);
        EXPECT_EQ(s.dialog.StatusText(), QStringLiteral("Settings applied."));
    }
    Session again(sim.port(), kPassword);
    ASSERT_TRUE(again.waitForImage());
    EXPECT_EQ(again.dialog.Menu()->Parser().Image().mid(7904, 32), passwordField(typed));
    CDialogSetupSysSetPwUser::SetConfirm({});
    CDialogSetupSysSetPwUser::SetAsk({});
    CDialogSetupMain::SetPageFactory({});
}

// On closing, "Store it now?" answered Yes and then a mistyped confirmation keep the window open with the page's
// note on the mismatch, and the typed password waits; confirmed on the next close, it reaches the recorder.
TEST_F(PlumoDialog, MistypedConfirmationOnCloseKeepsTheWindowOpen)
{
    SetupPages::Register();
    int storeQuestions = 0;
    QString confirmation;
    CDialogSetupSysSetPwUser::SetAsk([&](QWidget*, const QString&) { ++storeQuestions; return true; });
    CDialogSetupSysSetPwUser::SetConfirm([&](QWidget*) { return std::optional<QString>(confirmation); });
    const QString typed = QStringLiteral("2468");
    {
        Session s(sim.port(), kPassword);
        ASSERT_TRUE(s.waitForImage());
        CDialogSetupSysSetPwUser* account = openAccountPage(*s.dialog.Menu());
        ASSERT_TRUE(account);
        typePassword(account, typed);
        confirmation = QStringLiteral("2469");
        s.dialog.windowHandle()->close(); // as the window system closes it
        QCoreApplication::processEvents();
        EXPECT_EQ(storeQuestions, 1);
        EXPECT_TRUE(s.dialog.isVisible()) << "the close is cancelled";
        EXPECT_TRUE(s.asked.isEmpty()) << "no apply question while the password waits";
        EXPECT_TRUE(account->HasTypedPassword());
        auto* note = account->findChild<QLabel*>(QStringLiteral("passwordNote"));
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), QStringLiteral("The passwords do not match; nothing was stored."));
        SaveShot(&s.dialog, QStringLiteral("plumo_close_mismatch.png"));

        confirmation = typed;
        s.answers = {CPlumoSetupDlg::Answer::Yes};
        s.dialog.windowHandle()->close();
        ASSERT_TRUE(TestLoop::waitFor([&] { return !s.dialog.isVisible(); }));
        EXPECT_EQ(storeQuestions, 2);
        EXPECT_EQ(s.asked.size(), 1);
        EXPECT_EQ(s.dialog.StatusText(), QStringLiteral("Settings applied."));
    }
    Session again(sim.port(), kPassword);
    ASSERT_TRUE(again.waitForImage());
    EXPECT_EQ(again.dialog.Menu()->Parser().Image().mid(7904, 32), passwordField(typed));
    CDialogSetupSysSetPwUser::SetConfirm({});
    CDialogSetupSysSetPwUser::SetAsk({});
    CDialogSetupMain::SetPageFactory({});
}

// Zones drawn in the zone editor and not yet taken back with "End" count as unapplied edits when the window
// closes: Cancel stays in the editor, Yes puts them into the image and sends it.
TEST_F(PlumoDialog, ZonesDrawnInTheEditorAreAskedAboutOnClose)
{
    SetupPages::Register();
    auto channelZones = [](const CPlumoSetupDlg& dialog) {
        return dialog.Menu()->Parser().Image().mid(CSetupParser::kZones + 2 * CSetupParser::kZoneBytes,
                                                   CSetupParser::kZoneBytes);
    };
    QByteArray drawn;
    {
        Session s(sim.port(), kPassword);
        ASSERT_TRUE(s.waitForImage());
        const QByteArray before = channelZones(s.dialog);
        // The editor of channel 3, opened from the motion page's "Detection area".
        s.dialog.Menu()->OpenPage(CDialogSetupMain::kFirstId + 2);
        auto* event = static_cast<CDialogSetupEvent*>(s.dialog.Menu()->Page(2));
        ASSERT_TRUE(event);
        QTest::mouseClick(event->RowButton(0), Qt::LeftButton);
        CDialogSetupEventMotion* motion = event->MotionPage();
        ASSERT_TRUE(motion);
        QTest::mouseClick(motion->ValueControl(0)->forwardButton(), Qt::LeftButton);
        QTest::mouseClick(motion->ValueControl(0)->forwardButton(), Qt::LeftButton);
        ASSERT_TRUE(TestLoop::waitFor([&] { return motion->Channel() == 2; }));
        QTest::mouseClick(motion->RowButton(2), Qt::LeftButton);
        CPlumoScreenWnd* screen = s.dialog.Video().Window();
        ASSERT_TRUE(TestLoop::waitFor([&] { return screen && screen->isVisible(); }));
        ASSERT_EQ(s.dialog.Video().GetShownChannel(), 2);
        // A drag over the upper left quarter of the picture flips its cells.
        const QPoint from(screen->width() / 20, screen->height() / 20);
        const QPoint to(screen->width() / 2, screen->height() / 2);
        QTest::mousePress(screen, Qt::LeftButton, {}, from);
        QTest::mouseMove(screen, to);
        QTest::mouseRelease(screen, Qt::LeftButton, {}, to);
        drawn = s.dialog.Video().GetZoneMask();
        ASSERT_NE(drawn, before) << "the drag changed the zones";

        s.answers = {CPlumoSetupDlg::Answer::Cancel};
        s.dialog.windowHandle()->close();
        QCoreApplication::processEvents();
        ASSERT_EQ(s.asked.size(), 1) << "the close asks about the zones";
        EXPECT_TRUE(s.dialog.isVisible());
        EXPECT_TRUE(screen->isVisible()) << "Cancel stays in the editor";
        EXPECT_EQ(s.dialog.Video().GetZoneMask(), drawn);

        s.answers = {CPlumoSetupDlg::Answer::Yes};
        s.dialog.windowHandle()->close();
        ASSERT_TRUE(TestLoop::waitFor([&] { return !s.dialog.isVisible(); }));
        EXPECT_EQ(s.asked.size(), 2);
        EXPECT_EQ(s.dialog.StatusText(), QStringLiteral("Settings applied."));
    }
    Session again(sim.port(), kPassword);
    ASSERT_TRUE(again.waitForImage());
    EXPECT_EQ(channelZones(again.dialog), drawn) << "the recorder has the zones";
    CDialogSetupMain::SetPageFactory({});
}

// In Japanese and Korean the apply question's buttons and the status line speak the menu's language.
TEST_F(PlumoDialog, ApplyQuestionAndStatusInTheMenusLanguage)
{
    struct Case {
        int language;
        const char* name;
        QStringList buttons;
        QString applied;
    };
    const Case cases[] = {
        {1, "Japanese", {"はい", "いいえ"}, "設定を適用しました。"},
        {2, "Korean", {"예", "아니오"}, "설정이 적용되었습니다."},
    };
    Session s(sim.port(), kPassword);
    ASSERT_TRUE(s.waitForImage());
    s.dialog.SetAsk({}); // the real box, answered below with the mouse
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.dialog.Menu()->SetLanguage(c.language);
        QStringList shown;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            answer.stop();
            SaveShot(box, QStringLiteral("plumo-apply-%1.png").arg(QLatin1String(c.name)));
            for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No})
                shown.append(box->button(b)->text());
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        answer.start(50);
        s.dialog.Menu()->Parser().SetByte(200, quint8(c.language));
        s.notify(SetupMsg::NOTIFY_MODIFIED);
        s.notify(SetupMsg::NOTIFY_LEAVE);
        ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == c.applied; }))
            << s.dialog.StatusText().toStdString();
        EXPECT_EQ(shown, c.buttons);
    }
}

TEST_F(PlumoDialog, RefusedLoginIsShown)
{
    Session s(sim.port(), QStringLiteral("wrong"));
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == QStringLiteral("Login failed: wrong password."); }))
        << s.dialog.StatusText().toStdString();
    EXPECT_EQ(s.dialog.Menu(), nullptr);
}

TEST_F(PlumoDialog, ZoneTripThroughTheEventPage)
{
    SetupPages::Register();
    Session s(sim.port(), kPassword);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu() && s.dialog.Menu()->Parser().HasImage(); }));
    s.dialog.Menu()->OpenPage(1005);
    auto* event = static_cast<CDialogSetupEvent*>(s.dialog.Menu()->Page(2));
    ASSERT_TRUE(event);
    event->RowButton(0)->click();
    CDialogSetupEventMotion* motion = event->MotionPage();
    ASSERT_TRUE(motion);
    motion->ValueControl(0)->SelectChoice(2);
    motion->OnValueChanged(motion->ValueControl(0), 2);
    motion->RowButton(2)->click(); // "    Detection area"
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Video().Window()->isVisible(); }));
    QString log;
    ASSERT_TRUE(TestLoop::waitFor([&] {
        log += sim.errors();
        return log.contains("live video 4 audio 0 second stream 4");
    }, 5000)) << "command 4 with bit 2";
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Video().DecodedCount() > 0; }, 15000));
    s.notify(SetupMsg::NOTIFY_FULL_SET);
    s.notify(SetupMsg::NOTIFY_END);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu()->isVisible(); }));
    EXPECT_EQ(s.dialog.Menu()->Parser().Image().mid(11008, 80), QByteArray(80, '\xFF'));
    EXPECT_TRUE(s.dialog.Menu()->Parser().IsModified());
    CDialogSetupMain::SetPageFactory({});
}

// A right-click on the zone editor, as the window system delivers it, opens the zone menu alone: the program's
// About menu must not open behind it.
TEST_F(PlumoDialog, RightClickOnTheZoneEditorOpensOneMenu)
{
    Session s(sim.port(), kPassword);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu() && s.dialog.Menu()->Parser().HasImage(); }));
    s.dialog.resize(700, 470);
    s.notify(SetupMsg::NOTIFY_ZONES, 1);
    CPlumoScreenWnd* screen = s.dialog.Video().Window();
    ASSERT_TRUE(TestLoop::waitFor([&] { return screen && screen->isVisible(); }));

    // Menus that open are noted and closed, also from inside a menu's own event loop.
    QList<QStringList> menus;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(w);
            if (!menu || !menu->isVisible())
                continue;
            QStringList items;
            for (QAction* a : menu->actions())
                items.append(a->text());
            menus.append(items);
            menu->close();
        }
    });
    watch.start(50);
    const QPoint inside = screen->mapTo(&s.dialog, screen->rect().center());
    QTest::mouseClick(s.dialog.windowHandle(), Qt::RightButton, {}, inside);
    TestLoop::waitFor([] { return false; }, 600);
    watch.stop();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0].size(), 4) << menus[0].join(QLatin1Char('|')).toStdString();
    s.notify(SetupMsg::NOTIFY_END);
}

// At the dialog's default size the menu shows every caption whole in English, Japanese and Korean, and the
// questions' standard buttons speak the menu's language.
TEST_F(PlumoDialog, MenuCaptionsShowWholeInEveryLanguage)
{
    Session s(sim.port(), kPassword);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu() && s.dialog.Menu()->Parser().HasImage(); }));
    const char* const names[] = {"English", "Japanese", "Korean"};
    for (int language = 0; language < 3; ++language) {
        s.dialog.Menu()->SetLanguage(language);
        QCoreApplication::processEvents();
        SaveShot(&s.dialog, QStringLiteral("PlumoSetup-%1.png").arg(QLatin1String(names[language])));
        for (QWidget* child : s.dialog.findChildren<QWidget*>())
            EXPECT_EQ(captionfit::Cut(&s.dialog, child), "") << names[language] << ", " << child->objectName().toStdString()
                                                             << ": \"" << captionfit::Caption(child).toStdString() << "\"";
        QMessageBox question;
        const QString yes = question.addButton(QMessageBox::Yes)->text();
        const QString no = question.addButton(QMessageBox::No)->text();
        const QString cancel = question.addButton(QMessageBox::Cancel)->text();
        EXPECT_EQ(language == 0, yes == QLatin1String("&Yes") && no == QLatin1String("&No") && cancel == QLatin1String("Cancel"))
            << names[language] << ": " << yes.toStdString() << " " << no.toStdString() << " " << cancel.toStdString();
    }
}

// At the dialog's default size every row of every page shows its caption whole in English, Japanese and Korean:
// no caption runs into the right edge of its row, where the value box begins.
TEST_F(PlumoDialog, RowCaptionsShowWholeInEveryLanguage)
{
    SetupPages::Register();
    Session s(sim.port(), kPassword);
    ASSERT_TRUE(s.waitForImage());
    CDialogSetupMain* menu = s.dialog.Menu();
    for (int language = 0; language < 3; ++language) {
        menu->SetLanguage(language);
        for (int index = 0; index < 8; ++index) {
            menu->OpenPage(CDialogSetupMain::kFirstId + index);
            CDialogSetupBase* page = menu->Page(index);
            if (!page)
                continue;
            QCoreApplication::processEvents();
            if (language == 0 && index == 2)
                SaveShot(&s.dialog, QStringLiteral("plumo-event-page.png"));
            for (int row = 0; row < CDialogSetupBase::kRows; ++row) {
                CControlButtonEx* b = page->RowButton(row);
                if (!b || !b->isVisibleTo(page) || b->width() < 10)
                    continue;
                const QImage shot = b->grab().toImage();
                const QColor face = shot.pixelColor(shot.width() - 5, 1);
                int ink = 0;
                for (int x = shot.width() - 4; x < shot.width() - 1; ++x)
                    for (int y = 2; y < shot.height() - 2; ++y) {
                        const QColor c = shot.pixelColor(x, y);
                        ink += std::abs(c.red() - face.red()) + std::abs(c.green() - face.green())
                                + std::abs(c.blue() - face.blue())
                            > 120;
                    }
                EXPECT_EQ(ink, 0) << "language " << language << ", page " << index << ", row " << row << ": \""
                                  << b->text().toStdString() << "\"";
            }
        }
    }
    CDialogSetupMain::SetPageFactory({});
}
