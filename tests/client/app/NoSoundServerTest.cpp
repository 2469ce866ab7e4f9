// Runs without any sound server (the test's environment points the sound system at nothing), as on a
// machine without sound: the window's own sound devices cannot open.
#include "../../tools/EventLoop.h"
#include "../../tools/RecSimProcess.h"
#include "DemoRecorder.h"
#include "client/app/MainWindow.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/WidgetToolbar.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabLive.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kMicMessage = QStringLiteral("The microphone could not be opened, so two-way audio was closed.");
const QString kSpeakerMessage = QStringLiteral("The sound output could not be started, so live audio was stopped.");

TEST(NoSoundServer, MicrophoneAndSpeakerThatCannotOpenAreReportedOnce)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", QString::number(kCameras), "--verbose"}, "demo"))
        << sim.errors().toStdString();
    QString log;
    auto simLog = [&] { return log += sim.errors(); };
    RegisterVelmarClient();
    ScriptedMessages messages({}, {1, false});
    MainWindow window(nullptr, demoFiles(sim.port()));
    ASSERT_TRUE(window.IsInitOK());
    ASSERT_TRUE(logIn(window));
    window.resize(1200, 800);
    window.show();
    QDrawScreen *screen = window.GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(0)->pWidgetTabLive->Screen();
    WidgetToolbar *toolbar = window.GetMainWindowRight()->GetToolbar();
    toolbar->GetBtnConnectAll()->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return !screen->GetTileImage(0).isNull(); }, 30000));
    QTest::mouseClick(screen, Qt::LeftButton, {}, screen->GetTileRect(0).center());
    ASSERT_TRUE(TestLoop::waitFor([&] { return toolbar->GetBtnMicControl()->isEnabled(); }, 60000));
    auto count = [&](const QString &text) { return messages.messages().count(text); };

    // The recorder accepts the talk; without a microphone it is closed again and the operator told why.
    toolbar->GetBtnMicControl()->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return count(kMicMessage) > 0; }, 60000)) << messages.messages().join('|').toStdString();
    EXPECT_TRUE(TestLoop::waitFor([&] { return simLog().contains("talk-back closed"); }, 60000));
    EXPECT_FALSE(toolbar->GetBtnMicControl()->isChecked());
    EXPECT_EQ(window.TwoWayAudioDevice(), -1);

    // The camera's sound arrives, the speaker cannot start: Audio Control is unchecked, and said once.
    toolbar->GetBtnAudioControl()->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return count(kSpeakerMessage) > 0; }, 60000)) << messages.messages().join('|').toStdString();
    TestLoop::waitFor([] { return false; }, 1500);
    EXPECT_EQ(count(kSpeakerMessage), 1);
    EXPECT_EQ(count(kMicMessage), 1);
    EXPECT_FALSE(toolbar->GetBtnAudioControl()->isChecked());
    EXPECT_EQ(window.LiveAudioDevice(), -1);
    EXPECT_FALSE(screen->Model().IsTileAudioPlaying(0));
}

} // namespace
