// PlumoSetup end to end against the recorder simulator: login, menu, image request, the apply
// question, the zone editor over live video, closing with unsent edits, refused logins.
#include "plumosetup/CClientMgr.h"
#include "plumosetup/PlumoCommandLine.h"
#include "plumosetup/app/CPlumoSetupDlg.h"
#include "plumosetup/pages/CDialogSetupEvent.h"
#include "plumosetup/pages/CDialogSetupEventMotion.h"
#include "plumosetup/pages/SetupPages.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/CDialogSetupMain.h"
#include "plumosetup/ui/SetupMessages.h"
#include "plumosetup/video/CPlumoScreenWnd.h"
#include "plumosetup/video/CVideoDispMgr.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QApplication>
#include <QMessageBox>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "tests/client/CaptionFit.h"
#include "tests/tools/Shots.h"

#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("plumo-pw");

QApplication& app()
{
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

PlumoCommandLine target(quint16 port)
{
    return PlumoCommandLine::parse({"-T", "RemoteSetup", "-N", "Office", "-A", "127.0.0.1", "-P",
                                    QString::number(port), "-I", "admin"});
}

struct Session {
    CPlumoSetupDlg dialog;
    QStringList asked;
    QList<CPlumoSetupDlg::Answer> answers;
    int setupData = 0;

    Session(quint16 port, const QString& password) : dialog(target(port), password)
    {
        dialog.SetAsk([this](const QString& text, bool) {
            asked.append(text);
            return answers.isEmpty() ? CPlumoSetupDlg::Answer::No : answers.takeFirst();
        });
        dialog.show();
        dialog.Start();
        QObject::connect(&dialog.Client(), &CClientMgr::clientEvent, &dialog, [this](const ClientEvent& e) {
            setupData += e.type == CE_SETUP_DATA;
        });
    }
    void notify(int code, int value = 0) { postSetupNotify(&dialog, code, value, nullptr); }
};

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
    s.notify(SetupMsg::NOTIFY_MODIFIED);
    ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText().isEmpty(); }, 2000));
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
    dialog.SetClientClock([] { return QDateTime::currentMSecsSinceEpoch() / 100; });
    dialog.show();
    dialog.Start();
    const QString told = QStringLiteral("The recorder stopped answering: the connection was closed.");
    ASSERT_TRUE(TestLoop::waitFor([&] { return dialog.StatusText() == told; }, 10000))
        << dialog.StatusText().toStdString();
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
