// The canvas in view mode: fixed and event popups, frames, the camera menu and the plan.
#include "client/emap/DialogEmapPopup.h"
#include "client/emap/EmapPixels.h"
#include "client/emap/VMEMapNormal.h"
#include "client/screen/ScreenIcons.h"
#include "client/settings/FixedText.h"
#include "tests/tools/WatchedFifo.h"
#include "tests/tools/Shots.h"
#include "tests/client/ProgramFolder.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QDir>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using settings::VMEMapItemInfo;
using settings::VMTabInfoEMap;

namespace {

// Builds a camera record whose x and y are thousandths of the canvas, not pixels: on the 800 by
// 600 canvas, 100 and 100 mean 80 px across and 60 px down. The popup sits 100 thousandths lower
// than the item. In state the two low bits hold the connection (2 is connected), 0x04 marks no
// event and 0x08 an event, so 6 is a connected, quiet camera. A popupType of 1 is a fixed popup
// and 0 one that opens on events.
VMEMapItemInfo cameraItem(quint16 device, quint8 channel, qint32 popupType, quint8 state, quint16 x, quint16 y)
{
    VMEMapItemInfo item{};
    item.Kind = VMEMapItemInfo::Camera;
    item.DeviceID = device;
    item.Channel = channel;
    item.State = state;
    std::strcpy(item.DeviceName.data(), "Gate");
    std::strcpy(item.ItemName.data(), "Cam");
    std::strcpy(item.FontFamily.data(), "Sans");
    item.FontSize = 10;
    item.IconSize = 24;
    item.PosX = x;
    item.PosY = y;
    item.PopupType = popupType;
    item.PopupWindowSize = 1;
    item.PopupPosX = x;
    item.PopupPosY = quint16(y + 100);
    return item;
}

// Appends the item and points its device and channel at the new slot. The index is written before
// ItemCount grows, because the old count is the slot the item lands in. Adding the same device and
// channel twice leaves the index on the later item. The caller keeps the device, channel and count
// within the arrays.
void add(VMTabInfoEMap &map, const VMEMapItemInfo &item)
{
    map.CameraIndex[item.DeviceID][item.Channel] = map.ItemCount;
    map.Items[map.ItemCount++] = item;
}

// A zeroed map is not an empty one: slot 0 is a real item, so a zeroed index would send each
// unused device and channel to the first item. Every entry is therefore set to kNoTile.
VMTabInfoEMap emptyMap()
{
    VMTabInfoEMap map{};
    for (auto &row : map.CameraIndex)
        row.fill(settings::kNoTile);
    return map;
}

// Fills a picture with one colour, three bytes a pixel in the order red, green, blue and no
// padding between rows. For 160 by 120 that is 57,600 bytes. The sizes are widened before they are
// multiplied, so the product is not computed in int.
std::vector<uchar> rgb24(int w, int h, QRgb colour)
{
    std::vector<uchar> data(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < data.size(); i += 3) {
        data[i] = uchar(qRed(colour));
        data[i + 1] = uchar(qGreen(colour));
        data[i + 2] = uchar(qBlue(colour));
    }
    return data;
}

class CanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its own program folder.
        ASSERT_TRUE(programFolder.isValid());
        map = emptyMap();
    }

    // Loads and shows the canvas on the fixture's map. Items must be added first, because
    // LoadItems is called just once here. The canvas gets the address of the map and writes states
    // and popup types back into it, which is why tests read results from map.Items. The size of
    // 800 by 600 is what pixel positions in the tests rely on.
    void build()
    {
        canvas = std::make_unique<VMEMapNormal>();
        // The clock reads now at each call, so a test moves time on by changing that field and
        // never has to sleep.
        canvas->SetClock([this] { return now; });
        canvas->LoadItems(&map);
        canvas->resize(800, 600);
        canvas->show();
        QCoreApplication::processEvents();
    }

    // Two frames: a popup keeps its still picture (or none) for the first.
    void frames(int item, QRgb colour, int sec)
    {
        // The picture has the size of a popup with size code 1, the one cameraItem sets. Both
        // calls carry the same second and differ only in the value after it, 0 and then 500.
        const auto data = rgb24(160, 120, colour);
        canvas->DrawPopupImage(item, 0, 160, 120, data.data(), 704, 480, sec, 0, false);
        canvas->DrawPopupImage(item, 0, 160, 120, data.data(), 704, 480, sec, 500, false);
    }

    // The order of these fields matters for destruction, which runs from last to first: the canvas
    // goes while the map and the clock value it refers to still exist, and the program folder goes
    // last.
    TemporaryProgramFolder programFolder;
    VMTabInfoEMap map;
    qint64 now = 1'000'000;
    std::unique_ptr<VMEMapNormal> canvas;
};

} // namespace

// Popup type decides what is open right after loading: item 0 has type 1 and shows at once, item 1
// has type 0 and stays hidden until something opens it. Both are sent frames, so the difference in
// their images comes from visibility alone.
TEST_F(CanvasTest, FixedPopupShowsItsCameraAndHiddenPopupsDropFrames)
{
    add(map, cameraItem(3, 0, 1, 6, 100, 100));
    add(map, cameraItem(3, 1, 0, 6, 500, 100));
    build();
    DialogEmapPopup *fixed = canvas->Item(0).popup;
    ASSERT_TRUE(fixed && fixed->isVisible());
    EXPECT_TRUE(fixed->IsFixed());
    EXPECT_EQ(fixed->size(), QSize(160, 120));
    EXPECT_FALSE(canvas->Item(1).popup->isVisible());

    frames(0, qRgb(0, 0, 255), 1'700'000'000);
    frames(1, qRgb(255, 0, 0), 1'700'000'000);
    EXPECT_EQ(fixed->GetImage().pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_TRUE(canvas->Item(1).popup->GetImage().isNull()) << "a hidden popup gets no frames";

    // Frames for other items, a bad index or a sensor are dropped without harm.
    const auto data = rgb24(160, 120, qRgb(1, 2, 3));
    // Only items 0 and 1 are loaded, so 31, -1 and 99 all name no item. Nothing is expected
    // afterwards: the test passes if the calls return.
    canvas->DrawPopupImage(31, 0, 160, 120, data.data(), 0, 0, 0, 0, false);
    canvas->DrawPopupImage(-1, 0, 160, 120, data.data(), 0, 0, 0, 0, false);
    canvas->DrawPopupImage(99, 0, 160, 120, data.data(), 0, 0, 0, 0, false);
}

// Follows one event from the motion report to its end. UpdateMotionStatus takes the report and
// sl_EventCheck turns it into popups, icon and state, so each change of the mask is followed by a
// check. The test calls the check itself instead of waiting for a timer.
TEST_F(CanvasTest, MotionOpensThePopupAndItsEndClosesIt)
{
    // An icon of one colour where the canvas looks for icons, so the two blink pictures can be told apart.
    const QString icons = ScreenIcons::ApplicationFolder() + QStringLiteral("rc/images/ScreenWindow/Emap/Camera/");
    ASSERT_TRUE(QDir().mkpath(icons));
    const QRgb plain = qRgb(200, 150, 120);
    const QRgb lit = EmapPixels::HighlightPixel(plain);
    // If highlighting left this colour as it was, the blink check further down could not tell the
    // two pictures apart.
    ASSERT_NE(plain, lit);
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(plain);
    ASSERT_TRUE(picture.save(icons + QStringLiteral("blink.png")));
    VMEMapItemInfo moving = cameraItem(5, 1, 0, 6, 100, 100);
    settings::setFixedText(moving.IconPath, (icons + QStringLiteral("blink.png")).toUtf8());
    add(map, moving);
    // A second camera on the same device but on channel 2, whose bit stays clear, shows that the
    // mask is read channel by channel.
    add(map, cameraItem(5, 2, 0, 6, 400, 100));
    build();
    QSignalSpy streams(canvas.get(), &VMEMapNormal::sig_EmapUpdateStream);
    MOTION_STATUS_HEADER motion{};
    // Bit n of the mask stands for channel n, so 0b10 reports motion on channel 1 alone.
    motion.dwChannelMask = 0b10;
    canvas->UpdateMotionStatus(5, motion);
    EXPECT_TRUE(canvas->HasActiveEvent());
    canvas->sl_EventCheck();
    EXPECT_TRUE(canvas->Item(0).popup->isVisible());
    EXPECT_FALSE(canvas->Item(1).popup->isVisible()) << "only the reported channel";
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams[0][0].value<unsigned short>(), 5);
    EXPECT_EQ(streams[0][1].toInt(), 1);
    // 0x0C covers both event marks. The item starts as 6, which gives 0x04 under this mask, so
    // 0x08 proves that one mark replaced the other and was not merely added.
    EXPECT_EQ(map.Items[0].State & 0x0C, 0x08) << "the record carries the event mark";
    EXPECT_EQ(canvas->OpenPopups(), 1);

    // The icon blinks from one check to the next: its own picture, then the highlighted one, or the other way.
    const auto centre = [&] {
        const QImage shown = canvas->Item(0).icon->pixmap().toImage();
        // A missing picture yields 0, which is neither of the two expected colours, so it fails
        // the comparison below instead of crashing on an empty image.
        return shown.isNull() ? QRgb(0) : shown.pixel(shown.rect().center());
    };
    const QRgb first = centre();
    canvas->sl_EventCheck();
    const QRgb second = centre();
    EXPECT_NE(first, second);
    // A set is compared because which of the two pictures comes first depends on the blink phase,
    // and that is not part of what is promised.
    EXPECT_EQ((QSet<QRgb>{first, second}), (QSet<QRgb>{plain, lit}));

    frames(0, qRgb(0, 255, 0), 1'700'000'000);
    EXPECT_EQ(canvas->Item(0).popup->GetImage().pixelColor(5, 5), QColor(Qt::green));

    motion.dwChannelMask = 0;
    canvas->UpdateMotionStatus(5, motion);
    canvas->sl_EventCheck();
    EXPECT_FALSE(canvas->Item(0).popup->isVisible());
    // The second signal comes from the popup closing: the streams are asked for again when a popup
    // opens and when it closes, not on the blink check in between.
    EXPECT_EQ(streams.size(), 2);
    EXPECT_FALSE(canvas->HasActiveEvent());
    EXPECT_EQ(map.Items[0].State & 0x0C, 0x04);

    // A second event on the same channel blinks and opens again, a minute later.
    now += 60'000;
    motion.dwChannelMask = 0b10;
    canvas->UpdateMotionStatus(5, motion);
    canvas->sl_EventCheck();
    EXPECT_TRUE(canvas->Item(0).popup->isVisible());
}

// State 4 starts with both connection bits clear. A frame proves the device is connected, but the
// record changes only at the next sl_EventCheck, and then the map's record and the canvas's own
// copy must agree.
TEST_F(CanvasTest, FirstFrameMarksTheDeviceConnected)
{
    add(map, cameraItem(7, 0, 1, 4, 100, 100));
    build();
    frames(0, qRgb(9, 9, 9), 1'700'000'000);
    EXPECT_EQ(map.Items[0].State & 3, 0) << "the client thread never writes the items";
    canvas->sl_EventCheck();
    EXPECT_EQ(map.Items[0].State & 3, 2);
    EXPECT_EQ(canvas->Item(0).info.State & 3, 2);
}

// Opens the camera menu before and after the first frame. The search entries need a last frame to
// count back from, so they are missing the first time.
TEST_F(CanvasTest, CameraMenuSearchesBeforeTheLastFrame)
{
    add(map, cameraItem(2, 0, 1, 6, 100, 100));
    build();
    canvas->SetLiveAuthority(true);
    QStringList texts;
    QString pick;
    // Stands in for showing the menu, which would block the test. It notes the entries and
    // triggers the one whose text equals pick. The lambda holds references to locals of this test
    // while the canvas outlives them, so no menu may open once the body has returned.
    canvas->SetMenuRunner([&](QMenu &menu) -> QAction * {
        texts.clear();
        QAction *chosen = nullptr;
        for (QAction *a : menu.actions()) {
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->text() == pick)
                chosen = a;
        }
        // Triggering and then returning the action mirrors what QMenu::exec does when a user picks
        // an entry.
        if (chosen)
            chosen->trigger();
        return chosen;
    });
    const QPoint icon = canvas->Item(0).itemBox.center();
    QTest::mousePress(canvas.get(), Qt::RightButton, {}, icon);
    EXPECT_EQ(texts, (QStringList{"Connect", "Disconnect", "-", "Popup Size", "Popup Fix"})) << "no frame yet";

    frames(0, qRgb(50, 50, 50), 1'700'000'030);  // 22:13:50
    QSignalSpy search(canvas.get(), &VMEMapNormal::sig_RequestRemoteSearchDevice);
    pick = QStringLiteral("Search 20 seconds ago");
    QTest::mousePress(canvas.get(), Qt::RightButton, {}, icon);
    EXPECT_EQ(texts, (QStringList{"Connect", "Disconnect", "-", "Search 10 seconds ago", "Search 20 seconds ago",
                                  "Search 30 seconds ago", "-", "Popup Size", "Popup Fix"}));
    ASSERT_EQ(search.size(), 1);
    EXPECT_EQ(search[0][0].value<unsigned short>(), 2);
    // The time asked for is the second of the last frame less the offset: 1'700'000'030 - 20 =
    // 1'700'000'010.
    EXPECT_EQ(search[0][1].toUInt(), 1'700'000'010u);

    QSignalSpy connectSpy(canvas.get(), &VMEMapNormal::sig_EmapDeviceConnect);
    pick = QStringLiteral("Connect");
    QTest::mousePress(canvas.get(), Qt::RightButton, {}, icon);
    EXPECT_EQ(connectSpy.size(), 1);

    // Right press outside any item asks the page for its menu.
    QSignalSpy pageMenu(canvas.get(), &VMEMapNormal::sig_RequestContextMenu);
    QTest::mousePress(canvas.get(), Qt::RightButton, {}, QPoint(790, 590));
    EXPECT_EQ(pageMenu.size(), 1);
}

// A double click toggles between fixed and released: type 0 becomes 1 and its popup opens, while
// type 2, which is neither, becomes 0. The new type lands in the map's record, and the signal
// carries the index of the item.
TEST_F(CanvasTest, DoubleClickFixesAndReleasesThePopup)
{
    add(map, cameraItem(2, 0, 0, 6, 100, 100));
    add(map, cameraItem(2, 1, 2, 6, 500, 100));
    build();
    QSignalSpy fixed(canvas.get(), &VMEMapNormal::sig_EmapCameraItemFixed);
    QTest::mouseDClick(canvas.get(), Qt::LeftButton, {}, canvas->Item(0).itemBox.center());
    EXPECT_TRUE(canvas->Item(0).popup->isVisible());
    EXPECT_EQ(map.Items[0].PopupType, 1);
    QTest::mouseDClick(canvas.get(), Qt::LeftButton, {}, canvas->Item(1).itemBox.center());
    EXPECT_EQ(map.Items[1].PopupType, 0) << "an unknown type is released";
    ASSERT_EQ(fixed.size(), 2);
    EXPECT_EQ(fixed[0][0].toInt(), 0);
    EXPECT_EQ(fixed[1][0].toInt(), 1);
}

// The 100 by 50 plan is stretched to the full canvas without keeping its proportions, so its size
// always equals that of the canvas. It is filled with one colour, so scaling cannot alter the
// pixel that is compared.
TEST_F(CanvasTest, PlanComesBackAfterReinitializeAndResizeRescalesTheDecodedPlan)
{
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.png"));
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(QColor(200, 100, 50));
    ASSERT_TRUE(picture.save(plan));
    std::strcpy(map.BaseImage.data(), plan.toUtf8().constData());
    // State 0 means not connected, which is what makes the popup show the plan. Dimming halves
    // each channel, so 200, 100, 50 becomes 100, 50, 25.
    add(map, cameraItem(2, 0, 1, 0, 100, 100));
    build();
    ASSERT_EQ(canvas->BaseImage().size(), QSize(800, 600));

    canvas->Reinitialize(&map);
    EXPECT_EQ(canvas->BaseImage().size(), QSize(800, 600)) << "no resize needed to see the plan again";
    // A popup of a device that is not connected shows the dimmed plan under it.
    EXPECT_EQ(canvas->Item(0).popup->GetImage().pixelColor(5, 5), QColor(100, 50, 25));

    // With the file gone, a plan of the new size can only come from the picture already in memory.
    QFile::remove(plan);
    canvas->resize(400, 300);
    EXPECT_EQ(canvas->BaseImage().size(), QSize(400, 300)) << "the decoded plan is rescaled, the file not read again";
}

// A FIFO chosen as the plan is no picture: the canvas shows none and is never held waiting on it.
TEST_F(CanvasTest, AFifoAsThePlanShowsNoneAndHoldsNothing)
{
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.jpg"));
    WatchedFifo fifo(plan, std::chrono::seconds(10));
    // Without a FIFO in place the path would name nothing, and an empty plan would then prove
    // nothing. Opening a FIFO for reading normally blocks until a writer appears, which is the
    // wait this test rules out.
    ASSERT_TRUE(fifo.made());
    std::strcpy(map.BaseImage.data(), plan.toUtf8().constData());
    add(map, cameraItem(2, 0, 1, 0, 100, 100));
    build();
    EXPECT_TRUE(canvas->BaseImage().isNull());
    EXPECT_FALSE(fifo.waitedOn()) << "the canvas waited on the FIFO";
}

// The canvas needs a parent here, so build() is not used. Qt passes an ignored key press on to the
// parent, and a plain QWidget ignores it too, so the event ends up accepted only if the canvas
// took it.
TEST_F(CanvasTest, KeysStayOnTheCanvasAndClearingForgetsEvents)
{
    add(map, cameraItem(5, 1, 0, 6, 100, 100));
    QWidget parent;
    canvas = std::make_unique<VMEMapNormal>(&parent);
    canvas->SetClock([this] { return now; });
    canvas->LoadItems(&map);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas.get(), &key);
    EXPECT_TRUE(key.isAccepted());

    MOTION_STATUS_HEADER motion{};
    motion.dwChannelMask = 0b10;
    canvas->UpdateMotionStatus(5, motion);
    canvas->ClearItems();
    EXPECT_FALSE(canvas->HasActiveEvent());
    EXPECT_EQ(canvas->ItemCount(), 0);
    // The parent is a local and would delete its child when it goes out of scope, after which the
    // fixture's pointer would delete the canvas again. Resetting it first also detaches it from
    // the parent.
    canvas.reset();
}

// Draws a whole map and checks it by its pixels: gate is a fixed popup, door opens through an
// event, hall is a disconnected camera with its popup closed, and the sensor has no popup check at
// all. TESSAR_SOURCE_DIR must name the source tree for the icons to be copied.
TEST_F(CanvasTest, GeneratedPlanWithIconsLinesAndPopups)
{
    // The program's own icons, where the canvas looks for them.
    const QString source = qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/client/rc/images/ScreenWindow/Emap/");
    const QString target = ScreenIcons::ApplicationFolder() + QStringLiteral("rc/images/ScreenWindow/Emap/");
    for (const char *kind : {"Camera", "Sensor"}) {
        QDir().mkpath(target + QLatin1String(kind));
        for (const QString &name : QDir(source + QLatin1String(kind)).entryList(QDir::Files))
            QFile::copy(source + QLatin1String(kind) + QLatin1Char('/') + name,
                        target + QLatin1String(kind) + QLatin1Char('/') + name);
    }
    QFile::copy(source + QStringLiteral("Popup_Fix.png"), target + QStringLiteral("Popup_Fix.png"));
    QTemporaryDir dir;
    QImage plan(400, 300, QImage::Format_RGB32);
    plan.fill(QColor(225, 220, 200));
    {
        // The painter lives in its own block so that painting has ended before the plan is saved.
        QPainter p(&plan);
        p.setPen(QPen(QColor(60, 60, 60), 4));
        p.drawRect(10, 10, 380, 280);
        p.drawLine(200, 10, 200, 180);
        p.drawLine(10, 150, 140, 150);
    }
    const QString planPath = dir.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(plan.save(planPath));
    std::strcpy(map.BaseImage.data(), planPath.toUtf8().constData());
    const QByteArray cameraIcon = (target + QStringLiteral("Camera/Camera_default.png")).toUtf8();
    VMEMapItemInfo gate = cameraItem(1, 0, 1, 6, 120, 120);
    VMEMapItemInfo door = cameraItem(1, 1, 0, 6, 600, 150);
    door.IconDirection = 2;
    // The popup is moved well away from its item, leaving a stretch of the connecting line in the
    // open.
    door.PopupPosX = 650;
    door.PopupPosY = 450;
    VMEMapItemInfo hall = cameraItem(1, 2, 0, 0, 420, 700);
    for (VMEMapItemInfo *item : {&gate, &door, &hall})
        std::strcpy(item->IconPath.data(), cameraIcon.constData());
    std::strcpy(door.ItemName.data(), "Door");
    std::strcpy(hall.ItemName.data(), "Hall");
    VMEMapItemInfo sensor{};
    sensor.Kind = VMEMapItemInfo::Sensor;
    sensor.DeviceID = 1;
    sensor.IconSize = 24;
    sensor.PosX = 850;
    sensor.PosY = 300;
    std::strcpy(sensor.DeviceName.data(), "Gate");
    std::strcpy(sensor.ItemName.data(), "Back door");
    std::strcpy(sensor.FontFamily.data(), "Sans");
    sensor.FontSize = 10;
    std::strcpy(sensor.IconPath.data(), (target + QStringLiteral("Sensor/Sensor_door.png")).toUtf8().constData());
    // The braces copy the three records, so every change to them has to come before this loop. The
    // order also fixes the indexes used below: gate 0, door 1, hall 2.
    for (const VMEMapItemInfo &item : {gate, door, hall})
        add(map, item);
    // The sensor bypasses add(). Its device is 1 and its channel 0, the same as gate's, so add()
    // would point gate's index entry at the sensor.
    map.Items[map.ItemCount++] = sensor;
    build();
    MOTION_STATUS_HEADER motion{};
    motion.dwChannelMask = 0b10;
    canvas->UpdateMotionStatus(1, motion);
    // The check must run before door's frame is sent, because a hidden popup drops its frames.
    canvas->sl_EventCheck();
    frames(0, qRgb(40, 120, 200), 1'700'000'030);
    frames(1, qRgb(200, 80, 40), 1'700'000'031);
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(canvas->Item(i).icon->pixmap().isNull()) << i;
    ASSERT_TRUE(canvas->Item(1).popup->isVisible());
    QTest::qWait(100);
    const QImage shot = canvas->grab().toImage();
    EXPECT_EQ(shot.pixelColor(canvas->Item(0).popup->geometry().center()), QColor(40, 120, 200));
    // The dotted line from the item to its open popup is red.
    const QPoint from = canvas->Item(1).itemBox.center();
    const QPoint to = canvas->Item(1).popup->geometry().center();
    int red = 0;
    // Samples the line from 1/40 to 19/40 of the way, so it stops short of the middle and of the
    // popup covering the far end. The line is dotted and some samples fall in gaps, hence a single
    // red hit is enough. The plan's background has a green of 220 and cannot count as red.
    for (int i = 1; i < 20; ++i) {
        const QColor c = shot.pixelColor(from + (to - from) * i / 40);
        red += c.red() > 200 && c.green() < 60;
    }
    EXPECT_GT(red, 0);
    SaveShot(shot, QStringLiteral("emap-plan.png"));
}
