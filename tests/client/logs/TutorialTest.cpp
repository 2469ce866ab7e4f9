// The tutorial: its frames, its timer, Replay and its result.
#include "client/logs/DialogTutorial.h"
#include "client/logs/TutorialFrame.h"
#include "tests/tools/Shots.h"

#include <QCheckBox>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

TEST(Tutorial, FramesOfTheAnimation)
{
    struct Row { int step; bool end; TutorialFrame::Hand hand; int handX; const char *label; int labelX; };
    // The rows sit at the steps where the picture changes. From step 40 the hand's x is 5 * step -
    // 150, so 50 at step 40, 295 at 89 and 300 at 90, and the label stands 40 pixels to its right.
    // The hand is gone by step 100, one step before the end background.
    const Row rows[] = {
        {0, false, TutorialFrame::OpenHand, 50, nullptr, 0},
        {20, false, TutorialFrame::PressingHand, 50, "Click", 90},
        {40, false, TutorialFrame::PressingHand, 50, "Drag", 90},
        {89, false, TutorialFrame::PressingHand, 295, "Drag", 335},
        {90, false, TutorialFrame::OpenHand, 300, "Drop", 340},
        {100, false, TutorialFrame::NoHand, 0, nullptr, 0},
        {101, true, TutorialFrame::NoHand, 0, nullptr, 0},
    };
    for (const Row &r : rows) {
        const TutorialFrame f = TutorialFrame::At(r.step);
        EXPECT_EQ(f.endBackground, r.end) << r.step;
        EXPECT_EQ(f.hand, r.hand) << r.step;
        // Without a hand the row's x is a filler, so the position is not compared.
        if (r.hand != TutorialFrame::NoHand)
            EXPECT_EQ(f.handAt, QPoint(r.handX, 120)) << r.step;
        EXPECT_EQ(f.label == nullptr, r.label == nullptr) << r.step;
        if (r.label) {
            EXPECT_STREQ(f.label, r.label) << r.step;
            EXPECT_EQ(f.labelAt, QPoint(r.labelX, 120)) << r.step;
        }
    }
}

namespace {
QString pictures(const QTemporaryDir &dir, bool all = true)
{
    for (const char *name : {"tutorial_bg.png", "tutorial_bg_end.png", "tutorial_hand.png", "tutorial_hand_click.png"}) {
        if (!all && std::strcmp(name, "tutorial_hand.png") == 0)
            continue;
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(dir.filePath(name));
    }
    return dir.path();
}
} // namespace

TEST(Tutorial, TimerRunsToTheLastStepAndReplayRestartsIt)
{
    QTemporaryDir dir;
    DialogTutorial dialog(nullptr, pictures(dir));
    dialog.show();
    EXPECT_TRUE(dialog.IsAnimating());
    EXPECT_EQ(dialog.Timer()->interval(), DialogTutorial::kIntervalMs);
    // The slot is called by hand in place of timer ticks; the limit of 200 ends the loop should
    // the animation never stop.
    for (int i = 0; i < 200 && dialog.IsAnimating(); ++i)
        dialog.OnAnimationView();
    // The end background comes at step 101, so it stays for ten more steps before the timer stops.
    EXPECT_EQ(dialog.Step(), 111);
    EXPECT_FALSE(dialog.IsAnimating());
    dialog.on_pushButton_Replay_clicked();
    EXPECT_EQ(dialog.Step(), 0);
    EXPECT_TRUE(dialog.IsAnimating());
    dialog.OnAnimationView();
    // Replay while running starts over on the same timer.
    QTimer *timer = dialog.Timer();
    dialog.on_pushButton_Replay_clicked();
    EXPECT_EQ(dialog.Step(), 0);
    EXPECT_EQ(dialog.Timer(), timer);
    // A replay that made a new timer each time would leave several children here and advance the
    // steps too fast.
    EXPECT_EQ(dialog.findChildren<QTimer *>().size(), 1);
}

TEST(Tutorial, MissingPictureLeavesItBlankAndCloseFollowsTheBox)
{
    QTemporaryDir dir;
    DialogTutorial dialog(nullptr, pictures(dir, false));
    dialog.show();
    dialog.OnAnimationView();
    // One missing picture of the four is enough to keep the animation at step 0.
    EXPECT_EQ(dialog.Step(), 0);
    dialog.on_pushButton_close_clicked();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Closing hid the dialog, so it is shown again for a second result: an unticked box gives
    // Rejected, a ticked one Accepted.
    dialog.show();
    dialog.findChild<QCheckBox *>("checkBox_displayCheck")->setChecked(true);
    dialog.on_pushButton_close_clicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The pictures the program ships: the hand drags across the device tree and the camera plays after the drop.
TEST(Tutorial, ShippedPicturesPaintTheFrames)
{
    const QString folder = qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/client/rc/images/MainFrame");
    DialogTutorial dialog(nullptr, folder);
    dialog.show();
    // The second condition ends the loop when the animation is not running, and the assertion
    // below then names the folder.
    while (dialog.Step() < 60 && dialog.IsAnimating())
        dialog.OnAnimationView();
    ASSERT_EQ(dialog.Step(), 60) << "pictures missing in " << folder.toStdString();
    const QImage drag = dialog.grab().toImage();
    // Inside the pressing hand's palm, 5 pixels a step right of the click place.
    const QColor skin(0xfb, 0xe3, 0xc8);
    // At step 60 the hand is at x 5 * 60 - 150 = 150, so the palm is looked for at (168, 155).
    EXPECT_EQ(drag.pixelColor(5 * 60 - 150 + 18, 120 + 35), skin);
    // The same spot of the palm at the click place, x 50, must be free again: the hand has moved
    // and left no copy behind.
    EXPECT_NE(drag.pixelColor(50 + 18, 120 + 35), skin);
    while (dialog.IsAnimating())
        dialog.OnAnimationView();
    const QImage end = dialog.grab().toImage();
    // The top left cell of the live screen shows the camera (sky) only on the end picture.
    EXPECT_EQ(end.pixelColor(10 + 190, 10 + 60), QColor(0x6f, 0xa8, 0xdc));
    EXPECT_NE(drag.pixelColor(10 + 190, 10 + 60), QColor(0x6f, 0xa8, 0xdc));
    // The colour checks above do not stop the test on failure, so the pictures are still handed to
    // SaveShot when a colour is wrong.
    SaveShot(drag, QStringLiteral("tutorial-drag.png"));
    SaveShot(end, QStringLiteral("tutorial-end.png"));
}
