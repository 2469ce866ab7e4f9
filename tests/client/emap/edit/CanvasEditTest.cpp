// The canvas in edit mode: drops from the tree and of its own spots, clicks and drags, editor results,
// deleting and the plan choice.
#include "client/devices/VMTreeItemInfo.h"
#include "client/emap/DialogEmapEdit.h"
#include "client/emap/DialogEmapPopup.h"
#include "client/emap/VMEMapItemSpot.h"
#include "client/emap/VMEMapNormal.h"
#include "client/logs/MessagePresenter.h"
#include "client/logs/QFileDialogExt.h"
#include "client/screen/ScreenIcons.h"
#include "client/settings/FixedText.h"
#include "tests/tools/Shots.h"
#include "tests/client/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace settings;

namespace {

// Positions are thousandths of the canvas, not pixels. On the 1000 by 800 canvas used here, x 100
// is pixel 100 but y 100 is pixel 80. The popup goes 200 thousandths below the icon, which is 160
// pixels.
VMEMapItemInfo mapItem(qint32 kind, quint16 device, quint8 channel, quint16 x, quint16 y)
{
    VMEMapItemInfo it;
    it.Kind = kind;
    it.DeviceID = device;
    it.Channel = channel;
    it.State = 6;
    setFixedText(it.DeviceName, "Gate");
    setFixedText(it.ItemName, "Cam");
    setFixedText(it.FontFamily, "DejaVu Sans");
    it.FontSize = 10;
    it.IconSize = 24;
    it.PosX = x;
    it.PosY = y;
    it.PopupWindowSize = 1;
    it.PopupPosX = x;
    it.PopupPosY = quint16(y + 200);
    return it;
}

// Builds the bytes that a drag from the device tree carries. The kind can be changed to make
// payloads that the canvas has to refuse.
QByteArray treeCamera(quint16 device, quint8 channel, int kind = VMTreeItemInfo::KindCamera)
{
    VMTreeItemInfo t;
    t.wDeviceID = device;
    t.btChannel = channel;
    t.btItemType = quint8(kind);
    t.szDeviceName = "Gate";
    t.szItemName = "Door";
    return t.ToBytes();
}

// A test first puts items into the map with add, then calls build, and then acts through drop,
// mouse or the canvas itself. The canvas writes its changes back into the same map, so most checks
// compare the map record with what the canvas shows.
class CanvasEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programFolder.isValid());
        // A cell holds the position of a camera's item in Items. Since 0 is a valid position, an
        // empty cell needs the marker kNoTile.
        for (auto &row : map.CameraIndex)
            row.fill(kNoTile);
    }
    // Writes straight into the map without the edit rules: no check for a full list or for a
    // camera that is there already. It has to run before build, because the canvas takes the items
    // over in LoadItems.
    void add(const VMEMapItemInfo &it)
    {
        // The cell takes the count before it goes up, which is the position the item is about to
        // get. Sensors and alarms get no cell.
        if (it.Kind == VMEMapItemInfo::Camera)
            map.CameraIndex[it.DeviceID][it.Channel] = map.ItemCount;
        map.Items[map.ItemCount++] = it;
    }
    void build(bool edit = true)
    {
        canvas = std::make_unique<VMEMapNormal>();
        canvas->SetLiveAuthority(true);
        canvas->LoadItems(&map);
        // A width of 1000 makes x pixels equal to x thousandths, while 800 high pixels need a
        // factor of 1.25. Mixing up the two axes therefore shows in the checks.
        canvas->resize(1000, 800);
        canvas->show();
        // Lets the events from showing and resizing arrive, so the layout is settled before a test
        // asks for positions.
        QCoreApplication::processEvents();
        canvas->SetEditMode(edit);
    }
    // Offers a payload to the canvas as a drag would: enter, then drop when entered. Returns the drop's answer.
    bool drop(const QString &mime, const QByteArray &bytes, QPoint at)
    {
        // The events keep just a pointer to this object, so it has to live until the drop has been
        // handled.
        QMimeData data;
        data.setData(mime, bytes);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas.get(), &enter);
        // Qt creates drag and drop events as ignored, so acceptance can come only from the
        // handling. A refused enter ends the attempt, as a real drag would not go on to drop there
        // either.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas.get(), &dropped);
        return dropped.isAccepted();
    }
    // Delivers the event straight to the canvas, even when an icon lies under the point, and
    // returns after it has been handled. The held buttons are those after the event, so a release
    // of the last button passes none.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent e(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas.get(), &e);
    }
    // Read from the current layout on each call, so after a deletion index 0 gives the item that
    // moved up.
    QPoint iconCentre(int index) const { return canvas->Item(index).itemBox.center(); }

    TemporaryProgramFolder programFolder;
    // Declared before the canvas, which keeps working on this map after LoadItems. Members are
    // destroyed in reverse order, so the canvas goes first and never outlives its map.
    VMTabInfoEMap map;
    std::unique_ptr<VMEMapNormal> canvas;
};

} // namespace

TEST_F(CanvasEdit, TreeCamerasAreDroppedOnceAndSpotsMoveTheirItem)
{
    // The sensor takes position 0 and shares the device number 3, yet it must not block a camera
    // of that device.
    add(mapItem(VMEMapItemInfo::Sensor, 3, 0, 100, 100));
    build(false);
    const QString tree = QStringLiteral("application/DeviceListTree");
    EXPECT_FALSE(drop(tree, treeCamera(3, 1), {500, 400})) << "view mode";
    canvas->SetEditMode(true);

    ASSERT_TRUE(drop(tree, treeCamera(3, 1), {500, 400}));
    ASSERT_EQ(map.ItemCount, 2);
    ASSERT_EQ(canvas->ItemCount(), 2);
    const VMEMapItemInfo &placed = map.Items[1];
    EXPECT_EQ(placed.PosX, 500);
    // The drop at pixel 400 of 800 is stored as 500 thousandths.
    EXPECT_EQ(placed.PosY, 500);
    EXPECT_GT(placed.PopupPosX, 500) << "a drop in the left half puts the popup to the right";
    EXPECT_EQ(map.CameraIndex[3][1], 1);
    EXPECT_EQ(canvas->Item(1).info, placed);
    EXPECT_NE(canvas->Item(1).popup, nullptr);

    struct Refused
    {
        const char *what;
        QString mime;
        QByteArray bytes;
    };
    // Each row is wrong in one way. A spot record is 468 bytes long, so 469 is one too many, and
    // the tree payload is cut short at 200 bytes.
    const Refused refused[] = {
        {"the same camera again", tree, treeCamera(3, 1)},
        {"a device", tree, treeCamera(3, 0, VMTreeItemInfo::KindDevice)},
        {"a sensor", tree, treeCamera(3, 0, VMTreeItemInfo::KindSensor)},
        {"a short payload", tree, treeCamera(3, 2).left(200)},
        {"a long spot", QString(VMEMapItemSpot::kMimeType), QByteArray(469, '\0')},
        {"plain text", QStringLiteral("text/plain"), "x"},
    };
    for (const Refused &r : refused)
        EXPECT_FALSE(drop(r.mime, r.bytes, {300, 300})) << r.what;
    // None of the refusals may have added an item along the way.
    EXPECT_EQ(map.ItemCount, 2);

    // A move whose press offset would put the icon left of the canvas stops at 0.
    VMEMapItemSpot spot;
    spot.ItemIndex = 1;
    spot.DraggedPart = VMEMapItemSpot::Icon;
    // The offset says where inside the part the mouse took hold, and it is subtracted from the
    // drop point. Here 10 - 40 gives -30, which is held at 0.
    spot.OffsetX = 40;
    spot.OffsetY = 0;
    spot.Item = map.Items[1];
    ASSERT_TRUE(drop(QString(VMEMapItemSpot::kMimeType), spot.ToBytes(), {10, 400}));
    EXPECT_EQ(map.Items[1].PosX, 0);
    EXPECT_EQ(map.Items[1].PosY, 500);
    EXPECT_EQ(canvas->Item(1).itemBox.left(), 0);
    // The copy inside the spot still has the old PosX of 500, while the map now says 0. The drop
    // is accepted all the same, so a changed position does not make a spot stale.
    spot.DraggedPart = VMEMapItemSpot::Popup;
    ASSERT_TRUE(drop(QString(VMEMapItemSpot::kMimeType), spot.ToBytes(), {640, 80}));
    // 640 - 40 is pixel 600, which is also 600 thousandths. Vertically, pixel 80 of 800 becomes
    // 100.
    EXPECT_EQ(map.Items[1].PopupPosX, 600);
    EXPECT_EQ(map.Items[1].PopupPosY, 100);
    EXPECT_EQ(canvas->Item(1).popup->pos(), QPoint(600, 80));
    spot.ItemIndex = 0; // a stale spot: item 0 is the sensor now
    EXPECT_FALSE(drop(QString(VMEMapItemSpot::kMimeType), spot.ToBytes(), {640, 80}));

    // Channels run from 0 to 15, so i / 16 moves on to the next device: 2 gives device 4 channel
    // 2, 16 gives device 5 channel 0. No pair repeats, and all 30 free places get filled.
    for (int i = 2; i < kMaxEMapItems; ++i)
        ASSERT_TRUE(drop(tree, treeCamera(quint16(4 + i / 16), quint8(i % 16)), {100, 100}));
    // Device 9 is not on the map yet, so the full list is the one reason to refuse it.
    EXPECT_FALSE(drop(tree, treeCamera(9, 0), {100, 100})) << "a 33rd item";
    EXPECT_EQ(map.ItemCount, kMaxEMapItems);
    SaveShot(canvas.get(), QStringLiteral("CanvasEditMode.png"));
}

TEST_F(CanvasEdit, AClickOpensTheEditorADragDoesNot)
{
    add(mapItem(VMEMapItemInfo::Camera, 3, 0, 100, 100));
    build();
    std::optional<VMEMapItemSpot> dragged;
    // Stands in for running the drag, which would otherwise block until the mouse is let go. It
    // decodes the payload while the drag object still exists, and IgnoreAction reports a drag that
    // was dropped nowhere.
    canvas->SetDragRunner([&](QDrag &drag, Qt::DropActions allowed, Qt::DropAction preferred) {
        dragged = VMEMapItemSpot::FromBytes(drag.mimeData()->data(QString(VMEMapItemSpot::kMimeType)));
        EXPECT_EQ(allowed, Qt::CopyAction | Qt::MoveAction);
        EXPECT_EQ(preferred, Qt::CopyAction);
        EXPECT_EQ(drag.mimeData()->text(), "Cam");
        return Qt::IgnoreAction;
    });
    const QPoint at = iconCentre(0);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, at + QPoint(0, 12), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at + QPoint(0, 12), Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->ItemIndex, 0);
    EXPECT_EQ(dragged->DraggedPart, VMEMapItemSpot::Icon);
    // The offset is measured where the drag begins and not at the press, so it includes the 12
    // pixels of the move.
    EXPECT_EQ(QPoint(dragged->OffsetX, dragged->OffsetY), at + QPoint(0, 12) - canvas->Item(0).itemBox.topLeft());
    // Being null also shows that the editor is not made until a click first asks for it.
    EXPECT_EQ(canvas->Editor(VMEMapItemInfo::Camera), nullptr) << "a drag opens no editor";

    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    DialogEmapEdit *editor = canvas->Editor(VMEMapItemInfo::Camera);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Cam Camera Icon Edit Mode");

    // A press beside every item hides it again.
    mouse(QEvent::MouseButtonPress, {900, 50}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(CanvasEdit, EditorResultsChangeTheItemOnlyWhereTheyDiffer)
{
    add(mapItem(VMEMapItemInfo::Camera, 3, 0, 100, 100));
    add(mapItem(VMEMapItemInfo::Sensor, 3, 0, 300, 100));
    build();
    struct Case
    {
        const char *what;
        int index;
        std::function<void(VMEMapItemInfo &)> edit;
        bool stored;
    };
    const QString icons = ScreenIcons::ApplicationFolder() + QStringLiteral("rc/images/ScreenWindow/Emap/Camera/");
    // The flag says whether the result may reach the map. The cases run on one map, so accepted
    // edits add up and the sizes checked after the loop come from several rows.
    const Case cases[] = {
        {"size", 0, [](VMEMapItemInfo &i) { i.IconSize = 48; }, true},
        {"icon", 0, [&](VMEMapItemInfo &i) { setFixedText(i.IconPath, (icons + "bullet.png").toUtf8()); }, true},
        {"font", 1, [](VMEMapItemInfo &i) { i.FontSize = 16; }, true},
        {"popup type only", 0, [](VMEMapItemInfo &i) { i.PopupType = 2; }, true},
        {"popup size only", 0, [](VMEMapItemInfo &i) { i.PopupWindowSize = 2; }, true},
        {"nothing", 0, [](VMEMapItemInfo &) {}, false},
        {"another item's result", 1, [](VMEMapItemInfo &i) { i.Channel = 5, i.IconSize = 64; }, false},
        {"index past the list", 2, [](VMEMapItemInfo &i) { i.IconSize = 64; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A full copy, so that a refused result is caught changing any part of the map and not
        // just its own item.
        const VMTabInfoEMap before = map;
        // Index 2 has no item, so that case borrows the record of item 1 and still passes 2 to the
        // canvas.
        VMEMapItemInfo result = map.Items[std::min(c.index, 1)];
        result.PosX = 999; // what the item held when the editor opened; a drag has moved it since
        c.edit(result);
        canvas->sl_EditedItem(result, c.index);
        // The "nothing" case also carries the changed PosX, so a position that differs is not
        // enough by itself to store a result.
        if (!c.stored) {
            EXPECT_EQ(map, before);
            continue;
        }
        // The expected record is the old one with just this edit applied. PosX 999 must not appear
        // in it.
        VMEMapItemInfo expected = before.Items[c.index];
        c.edit(expected);
        EXPECT_EQ(map.Items[c.index], expected) << "the position stays where the drag left it";
        EXPECT_EQ(canvas->Item(c.index).info, expected);
    }
    // The 48 comes from the first case. The later results with 64 were refused and must leave no
    // trace.
    EXPECT_EQ(canvas->Item(0).icon->size(), QSize(48, 48));
    EXPECT_EQ(canvas->Item(0).popup->size(), QSize(320, 240));
    EXPECT_EQ(canvas->Item(1).info.FontSize, 16);
}

TEST_F(CanvasEdit, DeleteTakesTheItemOutAndRebuildsTheIndexTable)
{
    add(mapItem(VMEMapItemInfo::Camera, 1, 0, 100, 100));
    add(mapItem(VMEMapItemInfo::Sensor, 1, 0, 200, 100));
    add(mapItem(VMEMapItemInfo::Camera, 2, 3, 300, 100));
    add(mapItem(VMEMapItemInfo::Camera, 2, 4, 400, 100));
    build();
    // The action is looked up by its object name, so renaming it in the canvas breaks this lookup.
    QAction *remove = canvas->findChild<QAction *>(QStringLiteral("m_pActionDeleteItem"));
    ASSERT_NE(remove, nullptr);
    // Replaces the menu's blocking run. It triggers the action and returns it, as choosing the
    // entry would.
    canvas->SetMenuRunner([&](QMenu &) { return remove->trigger(), remove; });
    mouse(QEvent::MouseButtonPress, iconCentre(0), Qt::RightButton, Qt::RightButton);
    ASSERT_EQ(map.ItemCount, 3);
    EXPECT_EQ(canvas->ItemCount(), 3);
    EXPECT_EQ(map.CameraIndex[1][0], kNoTile);
    // With item 0 gone the others move up one place: camera 2/3 goes from 2 to 1, and camera 2/4
    // from 3 to 2.
    EXPECT_EQ(map.CameraIndex[2][3], 1);
    EXPECT_EQ(map.CameraIndex[2][4], 2);
    EXPECT_EQ(map.Items[kMaxEMapItems - 1].DeviceID, kNoDevice) << "the freed last slot";

    mouse(QEvent::MouseButtonPress, iconCentre(0), Qt::RightButton, Qt::RightButton); // the sensor
    ASSERT_EQ(map.ItemCount, 2);
    EXPECT_EQ(map.Items[0].Kind, VMEMapItemInfo::Camera);
    EXPECT_EQ(map.CameraIndex[2][3], 0);
    EXPECT_EQ(map.CameraIndex[2][4], 1);
    // Objects given to deleteLater stay children of the canvas until these events are delivered,
    // so they have to be sent before the popups are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(canvas->findChildren<DialogEmapPopup *>().size(), 2);
}

// The operator's way: a right click on the icon through the window, "Delete" chosen in the real menu. The press
// is still being handled on the icon when the menu returns, so the item must outlive it.
TEST_F(CanvasEdit, DeletingAnItemFromItsMenuKeepsTheProgramAlive)
{
    add(mapItem(VMEMapItemInfo::Camera, 1, 0, 100, 100));
    add(mapItem(VMEMapItemInfo::Camera, 2, 3, 300, 100));
    build();
    // The clicks below go through the window and not straight to the widget, so the window has to
    // be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
    QAction *remove = canvas->findChild<QAction *>(QStringLiteral("m_pActionDeleteItem"));
    ASSERT_NE(remove, nullptr);
    // QPointer turns null when the label is destroyed, which lets the test see the moment without
    // touching a dead object.
    const QPointer<QLabel> icon = canvas->Item(0).icon;
    const QPoint onIcon = icon->geometry().center();
    ASSERT_EQ(canvas->childAt(onIcon), icon.data()) << "the press lands on the icon itself";
    bool chosen = false;
    // The right click below does not return while the menu is open, so the choice has to come from
    // a timer. The function sets itself up again every 10 ms until the open popup is the menu that
    // holds the delete action. It is captured by reference and must stay in scope until then.
    std::function<void()> choose = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->actions().contains(remove)) {
            QTimer::singleShot(10, choose);
            return;
        }
        chosen = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    };
    // Has to be started before the click, as nothing after the click runs until the menu has
    // closed.
    QTimer::singleShot(10, choose);
    QTest::mouseClick(canvas->windowHandle(), Qt::RightButton, {}, onIcon);
    QCoreApplication::processEvents();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(map.ItemCount, 1);
    EXPECT_EQ(canvas->ItemCount(), 1);
    EXPECT_EQ(map.CameraIndex[1][0], kNoTile);
    EXPECT_EQ(map.CameraIndex[2][3], 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The icon is gone after the deferred deletes have run, so it was removed late and not
    // forgotten.
    EXPECT_TRUE(icon.isNull());
    EXPECT_EQ(canvas->findChildren<DialogEmapPopup *>().size(), 1);

    // The canvas goes on working: the remaining item moves by a drag through the window.
    const QPoint from = canvas->Item(0).icon->geometry().center();
    QTest::mousePress(canvas->windowHandle(), Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas->windowHandle(), from + QPoint(40, 30));
    QTest::mouseRelease(canvas->windowHandle(), Qt::LeftButton, {}, from + QPoint(40, 30));
    EXPECT_EQ(canvas->ItemCount(), 1);
}

TEST_F(CanvasEdit, ThePlanChoiceKeepsEverythingWhenCancelledOrTooLong)
{
    build();
    // Set after build, so the old path is just a value that has to survive the failed choices.
    setFixedText(map.BaseImage, "/old/plan.jpg");
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("plan.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(plan));
    QSignalSpy changed(canvas.get(), &VMEMapNormal::sig_EmapChangeBaseImage);
    ScriptedMessages messages({}, {1, false});

    // Captured by reference, so each call returns what the test has set last. Empty means
    // cancelled.
    QString answer;
    QFileDialogExt::SetChooser([&](const QFileDialogExt::Request &r) {
        EXPECT_EQ(r.filter, "jpg (*.jpg);;bmp (*.bmp);;All (*.*)");
        return answer;
    });
    canvas->ChangeBaseImage(); // cancelled
    // The path has 305 characters, too many for the map's field. It must be refused whole, not
    // stored cut off.
    answer = QStringLiteral("/") + QString(300, QLatin1Char('p')) + QStringLiteral(".jpg");
    canvas->ChangeBaseImage();
    EXPECT_EQ(fixedText(map.BaseImage), "/old/plan.jpg");
    EXPECT_EQ(changed.size(), 0);
    // Two calls but one message: cancelling stays silent, while the path that is too long is
    // reported.
    EXPECT_EQ(messages.messages().size(), 1);

    answer = plan;
    canvas->ChangeBaseImage();
    // The chooser is set for the whole class and refers to a local variable, so it is taken out
    // before the test ends.
    QFileDialogExt::SetChooser({});
    EXPECT_EQ(fixedText(map.BaseImage), plan.toUtf8());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), plan);
    // The plan of 40 by 30 pixels is scaled up to the whole canvas, 1000 by 800.
    EXPECT_EQ(canvas->BaseImage().size(), canvas->size());
    EXPECT_EQ(canvas->BaseImage().pixelColor(500, 400), QColor(Qt::darkGreen));
}
