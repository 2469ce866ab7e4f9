// PlumoSetup while a recorder that is slow to store its setup has not yet answered an applied image: an edit made
// meanwhile is never lost without a word, and a close asked for meanwhile closes the window once the recorder has
// taken the image, and only then.
#include "plumosetup/CSetupParser.h"
#include "plumosetup/pages/CDialogSetupCamera.h"
#include "plumosetup/pages/CDialogSetupRecord.h"
#include "plumosetup/pages/SetupPages.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "plumosetup/ui/SetupText.h"
#include "tests/plumosetup/app/PlumoSession.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/Shots.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using namespace plumotest;

namespace {

// How late the simulated recorder answers a written image; well within the window's wait for the answer.
const QString kLateMs = QStringLiteral("3000");
const QString kApplying = QStringLiteral("Applying the settings ...");
const QString kApplied = QStringLiteral("Settings applied.");

CDialogSetupCamera* openCameraPage(CDialogSetupMain& menu)
{
    QTest::mouseClick(menu.MenuButton(0), Qt::LeftButton);
    return static_cast<CDialogSetupCamera*>(menu.Page(0));
}

CDialogSetupRecord* openRecordPage(CDialogSetupMain& menu)
{
    QTest::mouseClick(menu.MenuButton(1), Qt::LeftButton);
    return static_cast<CDialogSetupRecord*>(menu.Page(1));
}

// Keys as the keyboard gives them: to whatever has the focus in the window.
void typeIntoWindow(QWindow* window, const char* keys)
{
    for (const char* k = keys; *k; ++k)
        QTest::keyClick(window, *k);
    QCoreApplication::processEvents(); // a typed text reaches its page as a posted message
}

// The camera name of channel 1 as its box shows it, and the record quality of channel 1 as its chooser shows it.
QString shownCameraName(CDialogSetupMain& menu)
{
    return static_cast<CDialogSetupCamera*>(menu.Page(0))->ValueControl(1)->edit()->text();
}

QString shownQuality(CDialogSetupMain& menu)
{
    return static_cast<CDialogSetupRecord*>(menu.Page(1))->ValueControl(3)->centreButton()->text();
}

bool startLateRecorder(RecSimProcess& sim, const QStringList& more = {})
{
    return sim.start(QStringList {"--profile", "prtc", "--channels", "4", "--verbose", "--motion-period", "0",
                                  "--setup-delay", kLateMs}
                         + more,
                     kPassword);
}

}

// The operator closes with edits, answers Yes, and goes on editing while the recorder takes its time: whatever the
// window shows when it closes is what the recorder holds.
TEST(PlumoApplyWait, EditMadeWhileTheClosesApplyIsUnansweredIsNeverDropped)
{
    app();
    SetupPages::Register();
    struct Road {
        const char* what;
        std::function<bool(Session&)> openAndEdit;  // an edit before the close, with the mouse and the keys
        std::function<void(Session&)> editMore;     // the operator's next input during the wait
        std::function<QString(CDialogSetupMain&)> shown;
        bool (*open)(CDialogSetupMain&); // the same page in a later window
    };
    const Road roads[] = {
        {"keys into the camera name",
         [](Session& s) {
             CDialogSetupCamera* camera = openCameraPage(*s.dialog.Menu());
             if (!camera)
                 return false;
             QLineEdit* name = camera->ValueControl(1)->edit();
             QTest::mouseClick(name, Qt::LeftButton);
             name->selectAll();
             typeIntoWindow(s.dialog.windowHandle(), "gate");
             return name->text() == QLatin1String("gate");
         },
         [](Session& s) { typeIntoWindow(s.dialog.windowHandle(), "2"); }, shownCameraName,
         [](CDialogSetupMain& menu) { return openCameraPage(menu) != nullptr; }},
        {"mouse on a chooser",
         [](Session& s) {
             CDialogSetupRecord* record = openRecordPage(*s.dialog.Menu());
             if (!record)
                 return false;
             QTest::mouseClick(record->ValueControl(3)->forwardButton(), Qt::LeftButton);
             return true;
         },
         [](Session& s) {
             auto* record = static_cast<CDialogSetupRecord*>(s.dialog.Menu()->Page(1));
             QTest::mouseClick(record->ValueControl(3)->forwardButton(), Qt::LeftButton);
         },
         shownQuality, [](CDialogSetupMain& menu) { return openRecordPage(menu) != nullptr; }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        RecSimProcess sim;
        ASSERT_TRUE(startLateRecorder(sim));
        QString shown, before;
        {
            Session s(sim.port(), kPassword);
            ASSERT_TRUE(s.waitForImage());
            const QByteArray original = s.dialog.Menu()->Parser().Image();
            ASSERT_TRUE(road.openAndEdit(s));
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu()->Parser().Image() != original; }, 5000));
            before = road.shown(*s.dialog.Menu());

            // Yes to the close's question, and Yes again should the window ask about an edit taken during the wait.
            s.answers = {CPlumoSetupDlg::Answer::Yes, CPlumoSetupDlg::Answer::Yes};
            s.dialog.windowHandle()->close();
            ASSERT_TRUE(s.dialog.isVisible());
            ASSERT_EQ(s.dialog.StatusText(), kApplying);
            road.editMore(s);
            SaveShot(&s.dialog, QStringLiteral("plumo-apply-wait-%1.png").arg(road.what).replace(' ', '-'));
            ASSERT_TRUE(TestLoop::waitFor([&] { return !s.dialog.isVisible(); }, 30000))
                << s.dialog.StatusText().toStdString();
            EXPECT_EQ(s.dialog.StatusText(), kApplied);
            shown = road.shown(*s.dialog.Menu());
        }
        Session again(sim.port(), kPassword);
        ASSERT_TRUE(again.waitForImage());
        ASSERT_TRUE(road.open(*again.dialog.Menu()));
        EXPECT_EQ(road.shown(*again.dialog.Menu()).toStdString(), shown.toStdString())
            << "the recorder holds what the window showed when it closed (before the wait: "
            << before.toStdString() << ")";
    }
    CDialogSetupMain::SetPageFactory({});
}

// A page's Apply is unanswered when the operator closes the window, with its close button or with Esc, having typed
// into a box of the page: the window closes when the recorder takes the image, and stays with the edits and the
// reason when it refuses the image or goes away.
TEST(PlumoApplyWait, CloseWhileAPageApplyIsUnansweredWaitsForTheAnswer)
{
    app();
    SetupPages::Register();
    enum class Close { Button, Esc };
    enum class Then { Taken, Refused, RecorderLost };
    const QString lost = QStringLiteral("The connection to the recorder ended: the changes not applied are lost.");
    struct Case {
        const char* what;
        Close close;
        bool typeDuringTheWait; // the operator goes on typing before closing
        Then then;
        // The page's image is answered only after its wait has ended; the operator then types and closes with Yes,
        // and the close's image is answered in its own wait, after the late answer.
        bool pageAnswerOverdue = false;
    };
    const Case cases[] = {
        {"close button, taken", Close::Button, false, Then::Taken},
        {"close button after typing during the wait, taken", Close::Button, true, Then::Taken},
        {"Esc, taken", Close::Esc, false, Then::Taken},
        {"close button, refused", Close::Button, false, Then::Refused},
        {"Esc, recorder lost", Close::Esc, false, Then::RecorderLost},
        {"close button after a page's apply went unanswered, the late answer first", Close::Button, true, Then::Taken,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecSimProcess sim;
        QStringList more;
        if (c.then == Then::Refused)
            more = {"--setup-result", "1"};
        if (c.pageAnswerOverdue)
            // Motion status keeps the connection busy meanwhile, as a recorder's does.
            more = {"--setup-delay", QStringLiteral("%1,3000").arg(CPlumoSetupDlg::kResultWaitMs + 2000),
                    "--motion-period", "2"};
        ASSERT_TRUE(startLateRecorder(sim, more));
        QString shown;
        {
            Session s(sim.port(), kPassword);
            ASSERT_TRUE(s.waitForImage());
            CDialogSetupCamera* camera = openCameraPage(*s.dialog.Menu());
            ASSERT_TRUE(camera);
            QLineEdit* name = camera->ValueControl(1)->edit();
            QTest::mouseClick(name, Qt::LeftButton);
            name->selectAll();
            typeIntoWindow(s.dialog.windowHandle(), "door");
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu()->Parser().IsModified(); }, 5000));
            const QByteArray edited = s.dialog.Menu()->Parser().Image();

            s.answers = {CPlumoSetupDlg::Answer::Yes};
            QTest::mouseClick(camera->ApplyButton(), Qt::LeftButton);
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == kApplying; }, 5000))
                << s.dialog.StatusText().toStdString();
            int answers = 0;
            QObject::connect(&s.dialog.Client(), &CClientMgr::clientEvent, &s.dialog,
                             [&](const ClientEvent& e) { answers += e.type == CE_SETUP_RESULT; });
            if (c.pageAnswerOverdue) {
                const QString unanswered = QStringLiteral("Settings not applied: the recorder did not answer.");
                ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == unanswered; }, 30000))
                    << s.dialog.StatusText().toStdString();
                ASSERT_EQ(answers, 0);
                s.answers = {CPlumoSetupDlg::Answer::Yes};
            }
            if (c.typeDuringTheWait)
                typeIntoWindow(s.dialog.windowHandle(), "7");
            if (c.close == Close::Button)
                s.dialog.windowHandle()->close();
            else
                QTest::keyClick(s.dialog.windowHandle(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_TRUE(s.dialog.isVisible()) << "the answer is still awaited";
            if (c.then == Then::RecorderLost) {
                sim.kill();
                ASSERT_TRUE(TestLoop::waitFor([&] { return !s.dialog.Connected(); }, 20000));
                TestLoop::waitFor([&] { return !s.dialog.isVisible(); }, 500);
                EXPECT_TRUE(s.dialog.isVisible()) << "nothing took the edits: the window stays";
                EXPECT_EQ(s.told.join('|').toStdString(), lost.toStdString());
                EXPECT_EQ(s.dialog.Menu()->Parser().Image(), edited) << "the editor still shows them";
                continue;
            }
            if (c.then == Then::Refused) {
                const QString refused = QStringLiteral("Settings not applied: the recorder answered 1.");
                ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == refused; }, 30000))
                    << s.dialog.StatusText().toStdString();
                TestLoop::waitFor([&] { return !s.dialog.isVisible(); }, 500);
                EXPECT_TRUE(s.dialog.isVisible()) << "the recorder refused the edits: the window stays";
                EXPECT_TRUE(s.dialog.Menu()->Parser().IsModified()) << "they are still pending";
                EXPECT_EQ(s.dialog.Menu()->Parser().Image(), edited);
                // The keys go to the box again.
                typeIntoWindow(s.dialog.windowHandle(), "s");
                EXPECT_EQ(name->text(), QStringLiteral("doors"));
                s.answers = {CPlumoSetupDlg::Answer::No};
                s.dialog.windowHandle()->close();
                EXPECT_EQ(s.asked.size(), 2) << "the next close asks about them";
                EXPECT_FALSE(s.dialog.isVisible());
                continue;
            }
            if (c.pageAnswerOverdue) {
                ASSERT_TRUE(TestLoop::waitFor([&] { return answers >= 1; }, 30000))
                    << s.dialog.StatusText().toStdString() << " connected " << s.dialog.Connected();
                QCoreApplication::processEvents();
                EXPECT_TRUE(s.dialog.isVisible()) << "the late answer is not the close's";
            }
            ASSERT_TRUE(TestLoop::waitFor([&] { return !s.dialog.isVisible(); }, 30000))
                << "the window closes once the recorder has taken the image; status: "
                << s.dialog.StatusText().toStdString();
            EXPECT_EQ(s.dialog.StatusText(), kApplied);
            shown = shownCameraName(*s.dialog.Menu());
        }
        Session again(sim.port(), kPassword);
        ASSERT_TRUE(again.waitForImage());
        ASSERT_TRUE(openCameraPage(*again.dialog.Menu()));
        EXPECT_EQ(shownCameraName(*again.dialog.Menu()).toStdString(), shown.toStdString())
            << "the recorder holds what the window showed when it closed";
    }
    CDialogSetupMain::SetPageFactory({});
}

// While the answer is awaited the window says so in the menu's language, whole, and its editor is greyed and takes
// no edit; the answer gives the editor back. At the window's default size, in English, Japanese and Korean.
TEST(PlumoApplyWait, TheWaitIsShownInTheMenusLanguage)
{
    app();
    SetupPages::Register();
    struct Case {
        int language;
        const char* name;
        QString applying, applied;
    };
    const Case cases[] = {
        {0, "English", kApplying, kApplied},
        {1, "Japanese", QString::fromUtf8("設定を適用しています..."), QString::fromUtf8("設定を適用しました。")},
        {2, "Korean", QString::fromUtf8("설정을 적용하는 중..."), QString::fromUtf8("설정이 적용되었습니다.")},
    };
    RecSimProcess sim;
    ASSERT_TRUE(startLateRecorder(sim));
    Session s(sim.port(), kPassword);
    ASSERT_TRUE(s.waitForImage());
    auto* status = s.dialog.findChild<QLabel*>(QStringLiteral("statusText"));
    ASSERT_TRUE(status);
    CDialogSetupRecord* record = openRecordPage(*s.dialog.Menu());
    ASSERT_TRUE(record);
    CControlSetupItem* quality = record->ValueControl(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.dialog.Menu()->SetLanguage(c.language);
        const QString before = quality->centreButton()->text();
        QTest::mouseClick(quality->forwardButton(), Qt::LeftButton);
        ASSERT_TRUE(TestLoop::waitFor([&] { return quality->centreButton()->text() != before; }, 5000));
        const QString chosen = quality->centreButton()->text();

        s.answers = {CPlumoSetupDlg::Answer::Yes};
        QTest::mouseClick(record->ApplyButton(), Qt::LeftButton);
        ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == c.applying; }, 5000))
            << s.dialog.StatusText().toStdString();
        EXPECT_EQ(status->text(), c.applying) << "shown whole";
        QTest::mouseClick(quality->forwardButton(), Qt::LeftButton);
        TestLoop::waitFor([&] { return quality->centreButton()->text() != chosen; }, 300);
        EXPECT_EQ(quality->centreButton()->text(), chosen) << "the editor takes no edit while the answer is awaited";
        SaveShot(&s.dialog, QStringLiteral("plumo-apply-wait-%1.png").arg(QLatin1String(c.name)));

        ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == c.applied; }, 30000))
            << s.dialog.StatusText().toStdString();
        QTest::mouseClick(quality->forwardButton(), Qt::LeftButton);
        EXPECT_TRUE(TestLoop::waitFor([&] { return quality->centreButton()->text() != chosen; }, 5000))
            << "the editor is back";
    }
    CDialogSetupMain::SetPageFactory({});
}

// The recorder answers every image only after the window has stopped waiting for it: the late answer is told on the
// status line, and a close that was called off for want of it goes on as it would have had the answer come in time.
TEST(PlumoApplyWait, ALateAnswerIsToldAndTheCloseGoesOnWithIt)
{
    app();
    SetupPages::Register();
    struct Case {
        const char* what;
        bool byClose;     // Yes to the close's question, else to a page's Apply
        int setupResult;  // the recorder's answer
        int language;     // of the setup menu
        QString told;     // the status line once the late answer is in
        bool windowEnds;  // the window ends on that answer, without a further question
    };
    const Case cases[] = {
        {"the close's image, taken late", true, 0, 0, QStringLiteral("Settings applied: the recorder answered late."),
         true},
        {"the close's image, refused late", true, 1, 1,
         QString::fromUtf8("設定は適用されていません: 遅れて届いたレコーダーの応答は 1 でした。"), false},
        {"a page's image, taken late", false, 0, 2,
         QString::fromUtf8("설정이 적용되었습니다: 레코더의 응답이 늦게 도착했습니다."), false},
        {"a page's image, refused late", false, 1, 0,
         QStringLiteral("Settings not applied: the recorder's late answer was 1."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecSimProcess sim;
        // Motion status keeps the connection busy meanwhile, as a recorder's does.
        ASSERT_TRUE(startLateRecorder(sim, {"--setup-delay", QString::number(CPlumoSetupDlg::kResultWaitMs + 2000),
                                            "--setup-result", QString::number(c.setupResult), "--motion-period", "2"}));
        QString shown;
        {
            Session s(sim.port(), kPassword);
            ASSERT_TRUE(s.waitForImage());
            s.dialog.Menu()->SetLanguage(c.language);
            const QString applying = GetSetupText(413, c.language), unanswered = GetSetupText(414, c.language);
            CDialogSetupCamera* camera = openCameraPage(*s.dialog.Menu());
            ASSERT_TRUE(camera);
            QLineEdit* name = camera->ValueControl(1)->edit();
            QTest::mouseClick(name, Qt::LeftButton);
            name->selectAll();
            typeIntoWindow(s.dialog.windowHandle(), "yard");
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu()->Parser().IsModified(); }, 5000));
            int answers = 0;
            QObject::connect(&s.dialog.Client(), &CClientMgr::clientEvent, &s.dialog,
                             [&](const ClientEvent& e) { answers += e.type == CE_SETUP_RESULT; });

            s.answers = {CPlumoSetupDlg::Answer::Yes};
            if (c.byClose)
                s.dialog.windowHandle()->close();
            else
                QTest::mouseClick(camera->ApplyButton(), Qt::LeftButton);
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == applying; }, 5000))
                << s.dialog.StatusText().toStdString();
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == unanswered; }, 30000))
                << s.dialog.StatusText().toStdString();
            ASSERT_EQ(answers, 0);
            EXPECT_TRUE(s.dialog.isVisible()) << "the window waits no more, and keeps the edits meanwhile";

            ASSERT_TRUE(TestLoop::waitFor([&] { return answers == 1; }, 30000)) << s.dialog.StatusText().toStdString();
            QCoreApplication::processEvents();
            EXPECT_EQ(s.dialog.StatusText().toStdString(), c.told.toStdString());
            auto* status = s.dialog.findChild<QLabel*>(QStringLiteral("statusText"));
            ASSERT_TRUE(status);
            EXPECT_EQ(status->text().toStdString(), c.told.toStdString()) << "shown whole";
            if (c.byClose)
                EXPECT_EQ(s.asked.size(), 1) << "the close's own question only";
            if (c.windowEnds) {
                EXPECT_TRUE(TestLoop::waitFor([&] { return !s.dialog.isVisible(); }, 5000))
                    << "the close goes on with the answer";
                shown = shownCameraName(*s.dialog.Menu());
            } else {
                TestLoop::waitFor([&] { return !s.dialog.isVisible(); }, 500);
                EXPECT_TRUE(s.dialog.isVisible());
                SaveShot(&s.dialog, QStringLiteral("plumo-late-answer-%1.png").arg(QLatin1String(c.what)).replace(' ', '-'));
                EXPECT_EQ(s.dialog.Menu()->Parser().IsModified(), c.setupResult != 0)
                    << "pending exactly when the recorder did not take them";
                // A close now asks only about edits the recorder does not hold.
                s.answers = {CPlumoSetupDlg::Answer::No};
                s.dialog.windowHandle()->close();
                EXPECT_EQ(s.asked.size(), 1 + (c.setupResult != 0 ? 1 : 0));
                EXPECT_FALSE(s.dialog.isVisible());
                shown = shownCameraName(*s.dialog.Menu());
            }
        }
        if (c.setupResult != 0)
            continue;
        Session again(sim.port(), kPassword);
        ASSERT_TRUE(again.waitForImage());
        ASSERT_TRUE(openCameraPage(*again.dialog.Menu()));
        EXPECT_EQ(shownCameraName(*again.dialog.Menu()).toStdString(), shown.toStdString())
            << "the recorder holds what the window showed";
    }
    CDialogSetupMain::SetPageFactory({});
}

// The recorder hangs with a page's image unanswered; once the window has stopped waiting, the operator edits again,
// and only then does the recorder answer, taking the older image. The status line tells that the earlier settings
// were applied and the later edit waits, in the menu's language; the edit stays shown and pending, and the recorder
// holds the older image only. Leaving the page with the later edit declined shows what the recorder holds again,
// and the status line no longer tells of an edit waiting.
TEST(PlumoApplyWait, ALateAnswerToAnOlderImageLeavesTheLaterEditPending)
{
    app();
    SetupPages::Register();
    enum class Then { Close, LeavePage }; // with the later edit declined
    struct Case {
        int language;
        const char* name;
        QString told;
        Then then;
    };
    const Case cases[] = {
        {0, "English", QStringLiteral("Earlier settings applied: the recorder answered late. Later changes are not "
                                      "applied yet."), Then::Close},
        {1, "Japanese", QString::fromUtf8("先の設定を適用しました: レコーダーの応答が遅れて届きました。その後の変更は"
                                          "まだ適用されていません。"), Then::LeavePage},
        {2, "Korean", QString::fromUtf8("이전 설정이 적용되었습니다: 레코더의 응답이 늦게 도착했습니다. 이후의 변경 "
                                        "내용은 아직 적용되지 않았습니다."), Then::LeavePage},
    };
    constexpr int kQualityRow = 3, kSpeedRow = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", "4", "--motion-period", "0"}, kPassword));
        // While the recorder hangs the client's clock stands still, so that the connection is not given up as silent:
        // only the window's own wait for the answer runs out.
        QElapsedTimer clock;
        clock.start();
        qint64 heldMs = 0, heldSince = -1;
        const auto seconds = [&] { return ((heldSince >= 0 ? heldSince : clock.elapsed()) - heldMs) / 1000; };
        const auto hold = [&] {
            sim.signal(SIGSTOP);
            heldSince = clock.elapsed();
        };
        const auto release = [&] {
            heldMs += clock.elapsed() - heldSince;
            heldSince = -1;
            sim.signal(SIGCONT);
        };
        QString quality, speed, speedBefore;
        char sentQuality = 0, originalSpeed = 0;
        {
            Session s(sim.port(), kPassword, seconds);
            ASSERT_TRUE(s.waitForImage());
            s.dialog.Menu()->SetLanguage(c.language);
            CDialogSetupRecord* record = openRecordPage(*s.dialog.Menu());
            ASSERT_TRUE(record);
            const QByteArray original = s.dialog.Menu()->Parser().Image();
            QTest::mouseClick(record->ValueControl(kQualityRow)->backButton(), Qt::LeftButton);
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu()->Parser().Image() != original; }, 5000));
            quality = shownQuality(*s.dialog.Menu());
            speedBefore = record->ValueControl(kSpeedRow)->centreButton()->text();
            int answers = 0;
            QObject::connect(&s.dialog.Client(), &CClientMgr::clientEvent, &s.dialog,
                             [&](const ClientEvent& e) { answers += e.type == CE_SETUP_RESULT; });

            hold();
            s.answers = {CPlumoSetupDlg::Answer::Yes};
            QTest::mouseClick(record->ApplyButton(), Qt::LeftButton);
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == GetSetupText(413, c.language); }, 5000))
                << s.dialog.StatusText().toStdString();
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.StatusText() == GetSetupText(414, c.language); }, 30000))
                << s.dialog.StatusText().toStdString();
            const QByteArray sent = s.dialog.Menu()->Parser().Image();
            sentQuality = sent[CDialogSetupRecord::kQuality];
            originalSpeed = sent[CDialogSetupRecord::kSpeed];
            ASSERT_NE(sentQuality, original[CDialogSetupRecord::kQuality]);
            QTest::mouseClick(record->ValueControl(kSpeedRow)->forwardButton(), Qt::LeftButton);
            ASSERT_TRUE(TestLoop::waitFor([&] { return s.dialog.Menu()->Parser().Image() != sent; }, 5000));
            speed = record->ValueControl(kSpeedRow)->centreButton()->text();
            ASSERT_NE(speed, speedBefore);
            release();

            ASSERT_TRUE(TestLoop::waitFor([&] { return answers == 1; }, 30000)) << s.dialog.StatusText().toStdString();
            QCoreApplication::processEvents();
            EXPECT_EQ(s.dialog.StatusText().toStdString(), c.told.toStdString());
            auto* status = s.dialog.findChild<QLabel*>(QStringLiteral("statusText"));
            ASSERT_TRUE(status);
            EXPECT_EQ(status->text().toStdString(), c.told.toStdString()) << "shown whole";
            SaveShot(&s.dialog, QStringLiteral("plumo-late-answer-older-image-%1.png").arg(QLatin1String(c.name)));
            EXPECT_EQ(record->ValueControl(kSpeedRow)->centreButton()->text(), speed) << "the later edit stays shown";
            EXPECT_EQ(shownQuality(*s.dialog.Menu()), quality);
            EXPECT_TRUE(s.dialog.Menu()->Parser().IsModified()) << "and pending";
            s.answers = {CPlumoSetupDlg::Answer::No};
            if (c.then == Then::LeavePage) {
                QTest::mouseClick(record->PreviousButton(), Qt::LeftButton);
                ASSERT_TRUE(TestLoop::waitFor([&] { return s.asked.size() == 2; }, 5000)) << "the page asks";
                ASSERT_TRUE(TestLoop::waitFor(
                    [&] { return s.dialog.Menu()->Parser().Image()[CDialogSetupRecord::kSpeed] == originalSpeed; },
                    10000))
                    << "what the recorder holds is shown again";
                QCoreApplication::processEvents();
                EXPECT_EQ(s.dialog.StatusText().toStdString(), GetSetupText(428, c.language).toStdString());
                SaveShot(&s.dialog,
                         QStringLiteral("plumo-late-answer-edit-declined-%1.png").arg(QLatin1String(c.name)));
            }
            s.dialog.windowHandle()->close();
            EXPECT_EQ(s.asked.size(), 2) << (c.then == Then::Close ? "the close asks about the later edit"
                                                                   : "nothing is left to ask about");
            EXPECT_FALSE(s.dialog.isVisible());
        }
        Session again(sim.port(), kPassword);
        ASSERT_TRUE(again.waitForImage());
        const QByteArray held = again.dialog.Menu()->Parser().Image();
        EXPECT_EQ(held[CDialogSetupRecord::kQuality], sentQuality) << "the older image is held";
        EXPECT_EQ(held[CDialogSetupRecord::kSpeed], originalSpeed) << "the later edit was never sent";
    }
    CDialogSetupMain::SetPageFactory({});
}
