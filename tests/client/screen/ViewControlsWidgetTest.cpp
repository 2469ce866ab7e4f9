/*
 * Drives live Qt widgets and checks what a user would see: button states of the toolbar and dock
 * title bar, meter heights, painted pixels, and signals from the camera control panel. Input
 * reaches the widgets synchronously through click(), QTest or sendEvent, so a result can be read
 * on the next line without waiting. Painting is checked by rendering into an in-memory image, and
 * time by replacing the meter's clock. Every test builds its own widgets, with fixtures preparing
 * the docked window and the shown panel, so no widget state passes from one test to the next. A
 * QApplication must already exist when the tests run.
 */
#include "client/screen/QAudioDisplay.h"
#include "client/screen/QDisplayStatus.h"
#include "client/screen/QPTZControl.h"
#include "client/screen/QPTZDirectionControl.h"
#include "client/screen/VMDockWidget.h"
#include "client/screen/WidgetDockingTitle.h"
#include "client/screen/WidgetToolbar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using B = WidgetToolbar::Button;

TEST(WidgetToolbar, ConstructedStateAndObjectNames) {
  WidgetToolbar bar;
  EXPECT_EQ(bar.objectName(), "WidgetToolbar");
  // The order must match WidgetToolbar::Button, because the loop index serves both as the position
  // here and, cast to B, as the button. A button inserted in the enum needs its name at the same
  // place.
  const char *names[] = {"m_pBtnConnectAll",   "m_pBtnDisconnectAll", "m_pBtnSystemSetup",  "m_pBtnDeviceManager",
                         "m_pBtnAudioControl", "m_pBtnMicControl",    "m_pBtnImageSave",    "m_pBtnAVISave",
                         "m_pBtnScheduleBackup", "m_pBtnRemoteSearch", "m_pBtnRemoteSetup", "m_pBtnRemoteBackup"};
  for (int i = 0; i < WidgetToolbar::ButtonCount; ++i) {
    QPushButton *b = bar.Btn(B(i));
    EXPECT_EQ(b->objectName(), names[i]);
    EXPECT_EQ(bar.findChild<QPushButton *>(names[i]), b);
    const bool startsDisabled = i == B::AudioControl || i == B::MicControl || i == B::ImageSave || i == B::AVISave;
    EXPECT_EQ(b->isEnabled(), !startsDisabled) << names[i];
    EXPECT_EQ(b->isCheckable(), i == B::AudioControl || i == B::MicControl) << names[i];
    // isHidden() reports an explicit hide on the button itself. isVisible() would be false for all
    // of them here, since the bar has not been shown yet.
    EXPECT_EQ(b->isHidden(), i == B::ScheduleBackup) << names[i];
  }
  EXPECT_EQ(bar.GetBtnScheduleBackup()->text(), "schedule");
  EXPECT_EQ(bar.GetBtnScheduleBackup()->toolTip(), "Schedule Backup");
  EXPECT_EQ(bar.GetBtnRemoteBackup()->text(), "Remote Backup Title");
  EXPECT_EQ(bar.AudioMeter()->parentWidget(), bar.GetBtnAudioControl());
  // The meters keep to their buttons' right edges, clear of the text, at whatever width the row gives them.
  bar.resize(1400, 40);
  bar.show();
  // Lets pending layout work run, so that the buttons have their final widths before the geometry
  // is compared.
  QApplication::processEvents();
  for (auto [button, meter] : {std::pair{bar.GetBtnAudioControl(), bar.AudioMeter()},
                               std::pair{bar.GetBtnMicControl(), bar.MicMeter()}}) {
    EXPECT_EQ(meter->geometry(), QRect(button->width() - 8, 3, 5, button->height() - 6));
    // The text is taken as centred, so it ends at half the sum of button and text width. A button
    // 110 wide with text 60 wide has its text end at 85, while the meter starts at 102.
    EXPECT_GE(meter->x(), (button->width() + button->fontMetrics().horizontalAdvance(button->text())) / 2)
        << button->text().toStdString();
  }
}

// Every guarded setter acts only while the button's right is granted.
TEST(WidgetToolbar, GuardedSettersFollowTheirRight) {
  using SetRight = void (WidgetToolbar::*)(bool);
  const struct {
    SetRight grant;
    std::vector<B> governed;
  } rights[] = {
      {&WidgetToolbar::SetSetupAuthority, {B::SystemSetup, B::DeviceManager}},
      {&WidgetToolbar::SetLiveAuthority, {B::ConnectAll, B::DisconnectAll, B::AudioControl, B::MicControl}},
      {&WidgetToolbar::SetRemoteSearchAuthority, {B::RemoteSearch}},
      {&WidgetToolbar::SetRemoteSetupAuthority, {B::RemoteSetup}},
      {&WidgetToolbar::SetBackupAuthority, {B::RemoteBackup, B::ScheduleBackup}},
      {&WidgetToolbar::SetRecordDataAuthority, {B::ImageSave, B::AVISave}},
  };
  for (const auto &r : rights) {
    for (B b : r.governed) {
      // A fresh bar for each button, so that neither a right granted for an earlier button nor a
      // changed state carries over.
      WidgetToolbar bar;
      // Qt ignores setChecked() on a button that is not checkable, and most of these are not.
      // Without this the check after the grant would fail whatever the right says.
      bar.Btn(b)->setCheckable(true);
      const bool enabledBefore = bar.Btn(b)->isEnabled();
      // Asks for the opposite of the present state, so a setter that wrongly acted without the
      // right would show up for buttons that start enabled and for those that start disabled.
      bar.SetButtonEnabled(b, !enabledBefore);
      bar.SetButtonChecked(b, true);
      EXPECT_EQ(bar.Btn(b)->isEnabled(), enabledBefore) << b;
      EXPECT_FALSE(bar.Btn(b)->isChecked()) << b;
      (bar.*r.grant)(true);
      // Disabling is the telling request here: a grant may itself enable buttons, as the live
      // right does for ConnectAll, so asking for enabled could pass without the setter doing
      // anything.
      bar.SetButtonEnabled(b, false);
      bar.SetButtonChecked(b, true);
      EXPECT_FALSE(bar.Btn(b)->isEnabled()) << b;
      EXPECT_TRUE(bar.Btn(b)->isChecked()) << b;
    }
  }
}

TEST(WidgetToolbar, WithdrawingAndGrantingRights) {
  WidgetToolbar bar;
  bar.SetLiveAuthority(true);
  bar.SetAudioEnabled(true);
  bar.SetMicEnabled(true);
  bar.SetLiveAuthority(false);
  EXPECT_FALSE(bar.GetBtnConnectAll()->isEnabled());
  EXPECT_FALSE(bar.GetBtnDisconnectAll()->isEnabled());
  EXPECT_FALSE(bar.GetBtnAudioControl()->isEnabled());
  // Withdrawing the live right reaches beyond the buttons it guards: ScheduleBackup, guarded by
  // the backup right, ends up disabled, whereas the microphone button stays enabled.
  EXPECT_FALSE(bar.GetBtnScheduleBackup()->isEnabled());
  EXPECT_TRUE(bar.GetBtnMicControl()->isEnabled());
  bar.SetAudioEnabled(true);  // no right: nothing changes
  EXPECT_FALSE(bar.GetBtnAudioControl()->isEnabled());
  bar.SetLiveAuthority(true);
  EXPECT_TRUE(bar.GetBtnConnectAll()->isEnabled());
  // Granting the right again brings back ConnectAll but not the audio button. The
  // SetAudioEnabled(true) made without the right was dropped, not remembered, so it has to be
  // called again after the grant.
  EXPECT_FALSE(bar.GetBtnAudioControl()->isEnabled());

  bar.SetRecordDataAuthority(true);
  EXPECT_TRUE(bar.GetBtnImageSave()->isEnabled());
  EXPECT_TRUE(bar.GetBtnAVISave()->isEnabled());
  bar.SetBackupAuthority(true);
  EXPECT_TRUE(bar.GetBtnScheduleBackup()->isEnabled());
  // Enabled and hidden are independent: the backup right enables this button but does not bring it
  // into view.
  EXPECT_TRUE(bar.GetBtnScheduleBackup()->isHidden());
}

TEST(WidgetToolbar, LanguageChangeRenamesDeviceManagerAndEscapeKeepsItVisible) {
  QWidget pane;
  // The pane owns the bar and deletes it when the test ends, so the bar must not be deleted here.
  auto *bar = new WidgetToolbar(&pane);
  EXPECT_FALSE(bar->isWindow());
  pane.show();
  EXPECT_EQ(bar->GetBtnDeviceManager()->text(), "Device Manager");
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(bar, &change);
  // The text set at construction differs from the one set on a language change, even with no
  // translator installed. ConnectAll has the same text both times.
  EXPECT_EQ(bar->GetBtnDeviceManager()->text(), "Device Setup Manager");
  EXPECT_EQ(bar->GetBtnDeviceManager()->toolTip(), "Device Setup Manager");
  EXPECT_EQ(bar->GetBtnConnectAll()->text(), "Connect All");

  bar->GetBtnConnectAll()->setFocus();
  QTest::keyClick(bar, Qt::Key_Escape);
  // Qt passes a key the focused button does not use on to its parent, so Escape must be harmless
  // on both routes: sent to the bar itself and arriving through a child.
  QTest::keyClick(bar->GetBtnConnectAll(), Qt::Key_Escape);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->result(), 0);

  bar->SetAudioLevel(150);
  EXPECT_EQ(bar->AudioMeter()->Level(), 99);
}

TEST(QAudioDisplay, ScaleClampAndFallOff) {
  // Declared before the meter, because the meter's clock reads this variable by reference and must
  // not outlive it.
  qint64 now = 1000000;
  QAudioDisplay meter;
  meter.SetClock([&now] { return now; });
  meter.resize(5, 35);
  meter.SetMaxLevel(99);
  meter.SetLevel(150);
  EXPECT_EQ(meter.Level(), 99);
  // Integer division truncates: 99 * 35 / 100 is 34, so even the highest level leaves one of the
  // 35 pixels free. Level 50 gives 17.
  EXPECT_EQ(meter.BarHeight(), 99 * 35 / 100);
  meter.SetLevel(50);
  EXPECT_EQ(meter.BarHeight(), 50 * 35 / 100);

  now += 1000;
  // The timer slot is called directly, so the test depends on neither an event loop nor real time.
  meter.on_TimerPosCheck();  // exactly one second: not yet
  EXPECT_EQ(meter.Level(), 50);
  meter.SetLevel(50);  // same level renews the time
  now += 1000;
  meter.on_TimerPosCheck();
  EXPECT_EQ(meter.Level(), 50);
  // The level was renewed at 1001000 ms. At 1002000 exactly 1000 ms have passed and it holds; at
  // 1002001 the limit is exceeded and it drops straight to 0.
  now += 1;
  meter.on_TimerPosCheck();
  EXPECT_EQ(meter.Level(), 0);
  EXPECT_EQ(meter.BarHeight(), 0);
}

// Puts a dock into a shown main window, docked on the left. The window owns the dock, so the plain
// pointer is never deleted here.
class DockTest : public ::testing::Test {
protected:
  void SetUp() override {
    dock = new VMDockWidget(&window);
    window.setCentralWidget(new QWidget(&window));
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.show();
  }
  // dock, float, restore, maximise, hide
  std::array<bool, 5> Buttons() const {
    // Reads each button's own hidden flag, so the answer stays meaningful after the dock itself
    // has been hidden, as at the end of the transition test.
    const WidgetDockingTitle *t = dock->TitleBar();
    return {!t->GetBtnDockDocking()->isHidden(), !t->GetBtnDockFloat()->isHidden(),
            !t->GetBtnDockRestore()->isHidden(), !t->GetBtnDockMax()->isHidden(), !t->GetBtnDockHide()->isHidden()};
  }
  static constexpr std::array<bool, 5> kDocked{false, true, false, false, true};
  static constexpr std::array<bool, 5> kFloating{true, false, false, true, true};
  static constexpr std::array<bool, 5> kMaximised{true, false, true, false, true};

  QMainWindow window;
  VMDockWidget *dock = nullptr;
};

TEST_F(DockTest, NewDockShowsFloatAndHideWithTheDockedStyle) {
  // This dock has no main window and is never shown, so the expected buttons must come from
  // construction alone.
  VMDockWidget alone;
  const WidgetDockingTitle *t = alone.TitleBar();
  EXPECT_EQ(t->objectName(), "m_pDockTitle");
  EXPECT_EQ(t->Title(), "TextLabel");
  EXPECT_TRUE(t->GetBtnDockDocking()->isHidden());
  EXPECT_FALSE(t->GetBtnDockFloat()->isHidden());
  EXPECT_TRUE(t->GetBtnDockRestore()->isHidden());
  EXPECT_TRUE(t->GetBtnDockMax()->isHidden());
  EXPECT_FALSE(t->GetBtnDockHide()->isHidden());
  EXPECT_EQ(alone.styleSheet(), VMDockWidget::DockedStyleSheet());
  EXPECT_EQ(alone.Content()->objectName(), "m_pWidgetCentrol");
  alone.SetTitle("Control Panel");
  EXPECT_EQ(t->Title(), "Control Panel");
}

TEST_F(DockTest, ButtonsFollowEveryTransition) {
  EXPECT_EQ(Buttons(), kDocked);
  dock->TitleBar()->GetBtnDockFloat()->click();
  EXPECT_TRUE(dock->isFloating());
  EXPECT_EQ(Buttons(), kFloating);
  EXPECT_EQ(dock->styleSheet(), VMDockWidget::FloatingStyleSheet(QCoreApplication::applicationDirPath()));
  dock->TitleBar()->GetBtnDockMax()->click();
  EXPECT_EQ(Buttons(), kMaximised);
  dock->TitleBar()->GetBtnDockRestore()->click();
  EXPECT_EQ(Buttons(), kFloating);
  // Docks straight from the maximised state. Floating again afterwards must give the plain
  // floating buttons, so the maximised state may not survive docking.
  dock->TitleBar()->GetBtnDockMax()->click();
  dock->TitleBar()->GetBtnDockDocking()->click();
  EXPECT_FALSE(dock->isFloating());
  EXPECT_EQ(Buttons(), kDocked);
  EXPECT_EQ(dock->styleSheet(), VMDockWidget::DockedStyleSheet());
  dock->TitleBar()->GetBtnDockFloat()->click();
  EXPECT_EQ(Buttons(), kFloating);

  // Hide on a floating dock re-docks it and leaves it visible; pressed again, it hides.
  dock->TitleBar()->GetBtnDockHide()->click();
  EXPECT_FALSE(dock->isFloating());
  EXPECT_TRUE(dock->isVisible());
  EXPECT_EQ(Buttons(), kDocked);
  dock->TitleBar()->GetBtnDockHide()->click();
  EXPECT_FALSE(dock->isVisible());

  // A close request while floating docks and hides.
  dock->show();
  // Floats the dock through the Qt call instead of the title button, after showing it again
  // because the previous step hid it.
  dock->setFloating(true);
  dock->close();
  EXPECT_FALSE(dock->isFloating());
  EXPECT_FALSE(dock->isVisible());
  EXPECT_EQ(Buttons(), kDocked);
}

TEST(VMDockWidgetStyle, FloatingStyleUsesForwardSlashes) {
  // In a style sheet a backslash starts an escape sequence, so a Windows path put into url()
  // unchanged would not name the picture.
  const QString css = VMDockWidget::FloatingStyleSheet("C:\\Program Files\\Tessar");
  EXPECT_TRUE(css.contains("url(C:/Program Files/Tessar/rc/images/MainFrame/TitleBarBK.png)")) << css.toStdString();
  EXPECT_TRUE(css.contains("url(C:/Program Files/Tessar/rc/images/MainFrame/DockFrame.png)"));
}

TEST(QDisplayStatus, PaintsWithoutDigitPictures) {
  QDisplayStatus graph("/nonexistent", nullptr);
  graph.setFixedSize(260, 120);
  graph.AddBytesPerSecond(1000000);
  // The scale counts 131072 B/s as one unit, so 1,000,000 B/s is about 7.63: above the 5 step,
  // hence 25. The curve runs from y 80 at zero to y 20 at full scale, and 80 - 60 * 7.63 / 25
  // truncates to 61.
  EXPECT_EQ(graph.History().FullScale(), 25);
  QImage image(260, 120, QImage::Format_RGB32);
  // A new QImage holds uninitialised memory, so it needs a known colour before pixels are
  // compared.
  image.fill(Qt::black);
  graph.render(&image);
  // The newest point of a 1,000,000 B/s sample on the 25 Mbit/s scale is drawn at (251, 61).
  EXPECT_EQ(image.pixelColor(251, 61), QColor(51, 254, 255));
}

// With the shipped digit pictures the newest figure shows: 1,000,000 B/s reads "0008.00".
TEST(QDisplayStatus, DrawsTheFigureWithTheShippedDigits) {
  // The environment variable must name the source tree, since the digit pictures are loaded from
  // its client folder.
  QDisplayStatus graph(qEnvironmentVariable("TESSAR_SOURCE_DIR") + "/client", nullptr);
  graph.setFixedSize(260, 120);
  graph.AddBytesPerSecond(1000000);
  QImage image(260, 120, QImage::Format_RGB32);
  image.fill(Qt::black);
  // Leaving out DrawWindowBackground keeps the black fill behind the painting, so the pixel counts
  // below see only what the widget draws.
  graph.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  // Counts cyan pixels (little red, much green and blue) in a cell 10 wide and 14 high, at most
  // 140. The figure's characters stand 10 pixels apart from x 30, which puts the 8 at 60 and the
  // point at 70.
  const auto lit = [&](int x0) {
    int n = 0;
    for (int y = 4; y < 18; ++y)
      for (int x = x0; x < x0 + 10; ++x)
        n += qRed(image.pixel(x, y)) < 128 && qGreen(image.pixel(x, y)) > 128 && qBlue(image.pixel(x, y)) > 128;
    return n;
  };
  EXPECT_GT(lit(60), lit(30));  // the 8 lights more segments than the leading 0
  EXPECT_GT(lit(30), 15);
  EXPECT_GT(lit(70), 0);        // the point
  EXPECT_LT(lit(70), lit(30));
}

// The unit and scale labels use a face of their own list that writes Latin: a family that is not installed
// would be left to fontconfig, which may substitute a symbol font.
TEST(QDisplayStatus, LabelFontIsOneOfItsOwnFamilies) {
  for (int size : {7, 11}) {
    const QFont font = QDisplayStatus::LabelFont(size, QFont::Normal);
    // QFontInfo tells which family was really matched; QFont::family() would only repeat the
    // request.
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(font.families().contains(family)) << family.toStdString();
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin)) << family.toStdString();
  }
}

// Shows the panel as a 191-pixel square without its pictures. The drags below are therefore
// measured from the centre (95, 95), as 191 / 2 truncates to 95.
class PtzPanelTest : public ::testing::Test {
protected:
  PtzPanelTest() : panel("/nonexistent", nullptr) {
    panel.resize(191, 191);
    panel.show();  // the joystick learns its centre from its first resize, delivered on show
  }
  QPTZDirectionControl *Joy() { return panel.DirectionControl(); }
  void Drag(QPoint to) {
    // A move event names no changed button but must list the left one as held. Sending it directly
    // also delivers positions outside the widget, such as x 195.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Joy()->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Joy(), &move);
  }
  QPTZControl panel;
};

TEST_F(PtzPanelTest, ButtonsEmitClicksWithTheirDirection) {
  QSignalSpy clicks(&panel, &QPTZControl::ptzClickSignal);
  const struct {
    const char *name;
    // These codes do not follow a numeric keypad: Down is 4 and Left is 2. The same codes select a
    // button in panel.Button().
    int direction;
  } buttons[] = {{"m_pPushButtonUp", 8}, {"m_pPushButtonDown", 4}, {"m_pPushButtonLeft", 2}, {"m_pPushButtonRight", 6}};
  for (const auto &b : buttons) {
    auto *button = panel.findChild<QPushButton *>(b.name);
    ASSERT_NE(button, nullptr) << b.name;
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
  }
  // A press and a release from each of four buttons make eight signals. The test must stop here on
  // any other count, because the loop indexes the list.
  ASSERT_EQ(clicks.size(), 8);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(clicks[2 * i], (QList<QVariant>{0, buttons[i].direction, true}));
    EXPECT_EQ(clicks[2 * i + 1], (QList<QVariant>{0, buttons[i].direction, false}));
  }
}

TEST_F(PtzPanelTest, JoystickDragHidesButtonsAndReleaseStops) {
  QSignalSpy moves(&panel, &QPTZControl::ptzMoveSignal);
  QTest::mousePress(Joy(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));  // outside the ball
  Drag(QPoint(95 + 100, 95));
  EXPECT_EQ(moves.size(), 0);
  QTest::mouseRelease(Joy(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));

  QTest::mousePress(Joy(), Qt::LeftButton, Qt::NoModifier, QPoint(95, 95));
  EXPECT_EQ(Joy()->BallState(), QPTZDirectionControl::BallPress);
  Drag(QPoint(95 + 100, 95));
  // The spy is not cleared after the ignored drag, so a count of exactly one also proves that the
  // release at (5, 5) sent nothing.
  ASSERT_EQ(moves.size(), 1);
  // The drag of 100 pixels is limited to a distance of 70. The last value is 70 in the stop signal
  // too, where the distance is 0.
  EXPECT_EQ(moves[0], (QList<QVariant>{0, 6, 70, 70}));
  EXPECT_EQ(Joy()->BallState(), QPTZDirectionControl::BallFull);
  EXPECT_TRUE(panel.Button(8)->isHidden());
  EXPECT_TRUE(panel.Button(6)->isDown());

  // The button is let go outside the widget, which must still end the drag: the stop repeats the
  // direction last sent, the hidden buttons return and the pressed one comes up.
  QTest::mouseRelease(Joy(), Qt::LeftButton, Qt::NoModifier, QPoint(195, 95));
  ASSERT_EQ(moves.size(), 2);
  EXPECT_EQ(moves[1], (QList<QVariant>{0, 6, 0, 70}));
  EXPECT_FALSE(panel.Button(8)->isHidden());
  EXPECT_FALSE(panel.Button(6)->isDown());
  EXPECT_EQ(Joy()->BallState(), QPTZDirectionControl::BallNormal);

  Joy()->setEnabled(false);
  EXPECT_EQ(Joy()->BallState(), QPTZDirectionControl::BallDisable);
}

}  // namespace
