/*
 * Builds the main window for several channel counts and both video settings, and reads back what
 * each layout gives: page heights, visible controls, list entries and text limits. The frame rate
 * lists and the page placement are plain calculations, so they are tested by direct calls, and the
 * window then confirms that its pages really land inside their area. The last test shows the about
 * box and then each page in turn, saves a picture of each, and collects the texts that do not fit.
 */
#include "M4Window.h"
#include "tests/fastrig_common/forms/FormChecks.h"

#include "fastrig_m4/forms/M4FrameRates.h"
#include "fastrig_m4/forms/M4PagePlacement.h"
#include "fastrig_m4/forms/SetupPageLayout.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(FastrigM4Layout, PagesFollowTheVariant)
{
    // The 8- and 16-channel camera pages share one height although Frame0(4) shows on 16 channels
    // only, so height and visibility are expected separately.
    struct Case { int channels; int height; bool spot; bool loop; };
    for (const Case c : {Case {4, 5295, false, false}, Case {8, 5775, true, false}, Case {16, 5775, true, true}}) {
        M4Window w(c.channels, 1);
        QGroupBox *camera = w.main->Page(0);
        EXPECT_EQ(camera->property("DesignHeight").toInt(), c.height) << c.channels;
        // isVisibleTo asks whether the control would show if the camera page did, so the answer
        // does not depend on the window being on screen.
        EXPECT_EQ(w.combo("Combo_Spot")->isVisibleTo(camera), c.spot) << c.channels;
        EXPECT_EQ(w.main->Control<QLabel>("Label0(15)")->isVisibleTo(camera), c.spot) << c.channels;
        EXPECT_EQ(w.main->Control<QWidget>("Frame0(4)")->isVisibleTo(camera), c.loop) << c.channels;
        const QString last = QStringLiteral("CH  %1").arg(c.channels);
        // Lists with an extra entry at position n, and the two channel choosers without one.
        for (const char *list : {"Combo_Spot", "Combo_LoopThrough_Channel", "Combo_AudioSync", "Combo_RecordChannel",
                                 "Combo_AlarmMotion", "Combo_FTPTrigger_Channel", "Combo_ChannelLink",
                                 "Combo_Playback_Channel"}) {
            const QStringList items = w.items(list);
            // With 4 channels, indexes 0 to 3 hold the channels and index 4 the extra entry, five
            // in all. The assert ends the test before the indexing below can run past a short
            // list.
            ASSERT_EQ(items.size(), c.channels + 1) << list;
            EXPECT_EQ(items[0], QStringLiteral("CH  1")) << list;
            EXPECT_EQ(items[c.channels - 1], last) << list;
        }
        EXPECT_EQ(w.items("Combo_Spot").last(), QStringLiteral("SEQ"));
        EXPECT_EQ(w.items("Combo_RecordChannel").last(), QStringLiteral("ALL"));
        EXPECT_EQ(w.items("Combo_AudioSync").last(), QStringLiteral("NONE"));
        // value() gives an empty string for a missing index, so a list that is too short fails the
        // comparison instead of stopping the program.
        EXPECT_EQ(w.items("Combo_Sensor").value(c.channels - 1), QStringLiteral("Sensor  %1").arg(c.channels));
        EXPECT_EQ(w.items("Combo_AlarmSensor").value(c.channels), QStringLiteral("ALL"));
        EXPECT_EQ(w.items("Combo_MotionChannel").size(), c.channels);
        EXPECT_EQ(w.items("Combo_CameraSetup_Channel").size(), c.channels);
        EXPECT_EQ(w.main->Options("Resolution")->button(2)->text(), QStringLiteral("720 x 576"));
    }
    M4Window ntsc(4, 0);
    EXPECT_EQ(ntsc.main->Options("Resolution")->button(0)->text(), QStringLiteral("720 x 240"));
    EXPECT_EQ(ntsc.main->Options("Resolution")->button(1)->text(), QStringLiteral("360 x 240"));
    EXPECT_EQ(ntsc.items("Combo_PTZModelNo").size(), 14);
    EXPECT_EQ(ntsc.items("Combo_RelayTime").last(), QStringLiteral("60"));
    EXPECT_EQ(ntsc.items("Combo_RelayTime").size(), 13);
    const QStringList deletion = ntsc.items("Combo_Forced_Deletion");
    // OFF stands at index 0 and the numbers follow, so an entry's index equals its number: index
    // 100 reads "100".
    ASSERT_EQ(deletion.size(), 101);
    EXPECT_EQ(deletion[0], QStringLiteral("OFF"));
    EXPECT_EQ(deletion[100], QStringLiteral("100"));
    EXPECT_EQ(ntsc.items("Combo_StartDateD").last(), QStringLiteral("31"));
    EXPECT_EQ(ntsc.items("Combo_ProhibitionEnd").first(), QStringLiteral("00"));
    EXPECT_EQ(ntsc.main->Control<QLineEdit>("txtDNSServer1")->maxLength(), 31);
    EXPECT_EQ(ntsc.main->Control<QLineEdit>("txtSMTPServerIP")->maxLength(), 31);
    // Laying out again never doubles an entry.
    ntsc.main->SetupPageLayout();
    // Four channels plus ALL; entries appended without clearing the list first would make it
    // longer.
    EXPECT_EQ(ntsc.items("Combo_RecordChannel").size(), 5);
}

TEST(FastrigM4FrameRates, ListsAndBudgets)
{
    // Both lists have 14 entries, so mid(10) leaves the four highest rates, at indexes 10 to 13.
    // The two video settings differ here at index 11 (15 or 12) and index 13 (30 or 25).
    EXPECT_EQ(M4FrameRates::ChannelList(0).mid(10), QStringList({"10", "15", "20", "30"}));
    EXPECT_EQ(M4FrameRates::ChannelList(1).mid(10), QStringList({"10", "12", "20", "25"}));
    // The top rate of each all-channels list, resolutions 0, 1, 2.
    struct Case { int channels; int video; const char *top[3]; };
    // The top rate is the first one that reaches or passes the budget. With 8 channels, video 0
    // and resolution 0 the budget is 60: 7 on each channel makes 56, 8 makes 64, so the list ends
    // at "8". With 4 channels, 15 meets the 60 exactly.
    const Case cases[] = {
        {4, 0, {"15", "30", "8"}}, {4, 1, {"12", "25", "7"}}, {8, 0, {"8", "15", "4"}},
        {8, 1, {"7", "12", "4"}},  {16, 0, {"4", "8", "2"}},  {16, 1, {"4", "7", "2"}},
    };
    for (const Case &c : cases) {
        for (int r = 0; r < 3; ++r) {
            const QStringList all = M4FrameRates::AllChannelsList(c.channels, c.video, r);
            ASSERT_FALSE(all.isEmpty());
            EXPECT_EQ(all.last(), QLatin1String(c.top[r])) << c.channels << " " << c.video << " " << r;
            // A prefix of the channel list; all but the top rate fit the budget on every channel at once.
            EXPECT_EQ(all, M4FrameRates::ChannelList(c.video).mid(0, all.size()));
            // Budget takes the resolution first and the video second, whereas AllChannelsList
            // takes the video before the resolution; both are ints, so a swap would compile.
            const int budget = M4FrameRates::Budget(r, c.video);
            EXPECT_LE(c.channels * M4FrameRates::Value(all.value(all.size() - 2)), budget);
        }
        // With false as the last argument the full list comes back, whatever the channel count.
        EXPECT_EQ(M4FrameRates::Items(c.channels, c.video, 1, false).size(), 14);
    }
    EXPECT_EQ(M4FrameRates::Budget(0, 0), 60);
    EXPECT_EQ(M4FrameRates::Budget(1, 1), 100);
    // A resolution beyond 0 to 2 still gets a budget, while a channel count of 32 in the check
    // below gets an empty list.
    EXPECT_EQ(M4FrameRates::Budget(7, 1), 25);
    EXPECT_TRUE(M4FrameRates::AllChannelsList(32, 0, 0).isEmpty());
}

TEST(FastrigM4Layout, PagesAreCentredOverThePageArea)
{
    // The record page as designed (4575 wide) at the height its button gives it.
    EXPECT_EQ(M4PagePlacement::Centre(QSize(4575, 3500)), QPoint(5340, 1737));
    // A page taller than the area starts above it, the half difference rounded toward zero.
    EXPECT_EQ(M4PagePlacement::Centre(QSize(9975, 6980)).y(), -2);
    EXPECT_EQ(M4PagePlacement::HeightOnShow(1), 3500);
    EXPECT_EQ(M4PagePlacement::HeightOnShow(5), 6495);
    // Page 0 has no fixed height here; its design height follows the channel count, 5295 or 5775
    // in the first test.
    EXPECT_EQ(M4PagePlacement::HeightOnShow(0), 0);

    M4Window w(16, 0);
    for (int i = 0; i < MainForm::kPages; ++i) {
        w.main->Menu_Click(i);
        QGroupBox *page = w.main->Page(i);
        for (int k = 0; k < MainForm::kPages; ++k)
            EXPECT_EQ(w.main->Page(k)->isVisibleTo(w.main.get()), k == i);
        // Every page fits the area it is centred in.
        EXPECT_TRUE(w.main->PageArea()->rect().contains(page->geometry()))
            << i << " " << page->width() << "x" << page->height() << " in " << w.main->PageArea()->width() << "x"
            << w.main->PageArea()->height();
        EXPECT_EQ(w.main->MenuButton(i)->palette().color(QPalette::Button), QColor(255, 224, 192));
        // For pages 0 to 5 the next button has not been pressed yet. At page 6 the index wraps to
        // button 0, pressed at the start, so that step proves that an earlier highlight is taken
        // off again.
        EXPECT_NE(w.main->MenuButton((i + 1) % 7)->palette().color(QPalette::Button), QColor(255, 224, 192));
    }
    EXPECT_EQ(w.main->Page(1)->property("DesignHeight").toInt(), 3500);
    EXPECT_EQ(w.main->Page(5)->property("DesignHeight").toInt(), 6495);
}

// Every page of the 16-channel window, and the about box, show their texts whole at their own sizes.
TEST(FastrigM4Layout, NoPageCutsItsTexts)
{
    // Starts with a text in it, so the check fails if the about box never reaches runDialog. It is
    // declared before the window because the callback keeps a reference to it.
    QStringList aboutClipped {QStringLiteral("not shown")};
    M4Window w(M4Window::session(16, 1, 1033), QStringLiteral("0"), [&](MainForm::Environment &env) {
        // Takes the place of running the dialog: the box is shown, measured and left at once, so
        // the test does not wait for somebody to close it.
        env.runDialog = [&](QDialog &d) {
            d.show();
            SaveShot(&d, QStringLiteral("m4-about.png"));
            aboutClipped = ClippedTexts(&d);
            return true;
        };
    });
    w.main->Menu_About_Click();
    EXPECT_EQ(aboutClipped.join(QLatin1String(" | ")).toStdString(), "");
    w.main->show();
    const char *names[] = {"camera", "record", "event", "playback", "display", "network", "system"};
    for (int i = 0; i < MainForm::kPages; ++i) {
        w.main->Menu_Click(i);
        // Lets the pending layout and paint events of the newly chosen page run before it is
        // pictured and measured.
        QApplication::processEvents();
        SaveShot(w.main.get(), QStringLiteral("m4-%1.png").arg(QLatin1String(names[i])));
        EXPECT_EQ(ClippedTexts(w.main.get()).join(QLatin1String(" | ")).toStdString(), "") << names[i];
    }
}

} // namespace
