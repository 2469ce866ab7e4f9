#include "M4Window.h"

#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_m4/M4Defaults.h"
#include "fastrig_m4/M4SettingsFile.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The user's choice in a list: the list shows it, then reports it.
void choose(QComboBox *box, int position)
{
    box->setCurrentIndex(position);
    emit box->activated(position);
}

struct EditWindow : M4Window
{
    explicit EditWindow(int channels, int video = 0, QString *file = nullptr)
        : M4Window(session(channels, video, 1033), QStringLiteral("0"), [this, file](MainForm::Environment &env) {
              env.runDialog = [this](QDialog &d) {
                  dialogs << d.objectName();
                  return false;
              };
              env.chooseFile = [this, file](bool save, const QString &title, const QString &) {
                  fileTitles << QStringLiteral("%1:%2").arg(save).arg(title);
                  return file ? *file : QString();
              };
          })
    {
        main->show();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    QButtonGroup *options(const char *name) const { return main->Options(QLatin1String(name)); }
    QLineEdit *box(const char *name) const { return main->Control<QLineEdit>(QLatin1String(name)); }
    // Moves the focus to another control, as a click elsewhere would.
    void leave() const { main->MenuButton(0)->setFocus(Qt::MouseFocusReason); }

    QStringList dialogs;
    QStringList fileTitles;
};

TEST(M4EditWindow, ListsAndOptionsStoreAtOnce)
{
    EditWindow w(16);
    M4Settings &s = w.main->Settings();

    choose(w.combo("Combo_StartDateM"), 2);
    EXPECT_EQ(s.system.U8(M4SystemRecord::DstStartMonth), 3);
    choose(w.combo("Combo_Language"), w.items("Combo_Language").indexOf(QStringLiteral("SLOVAK")));
    EXPECT_EQ(s.system.Bytes(M4SystemRecord::MenuLanguage, 2), QByteArray("LL"));

    w.main->Menu_Click(5);
    choose(w.combo("Combo_NetworkType"), 1);
    EXPECT_FALSE(w.box("txtDNSAddress")->isVisibleTo(w.main->Page(5)));
    EXPECT_EQ(s.network.Bytes(M4NetworkRecord::NetworkType, 2), QByteArray::fromHex("0101"));

    // Loop-through on ALL: "75" reaches every entry when the list is left.
    w.main->Menu_Click(0);
    M4CameraRecord &cam = s.camera();
    cam.Fill(cam.LoopThroughImpedanceAt(), 17, 0);
    choose(w.combo("Combo_LoopThrough_Channel"), 16);
    w.combo("Combo_LoopThrough_Impedance")->setFocus(Qt::MouseFocusReason);
    choose(w.combo("Combo_LoopThrough_Impedance"), 1);
    EXPECT_EQ(cam.U8(cam.LoopThroughImpedanceAt()), 0);
    w.leave();
    EXPECT_EQ(cam.Bytes(cam.LoopThroughImpedanceAt(), 17), QByteArray(17, '\1'));

    // AlarmMotion on ALL: ON for the all-channels element, then for all when the options are left.
    w.main->Menu_Click(2);
    M4EventRecord &ev = s.event();
    choose(w.combo("Combo_AlarmMotion"), 16);
    QAbstractButton *on = w.options("AlarmMotion")->button(1);
    on->setFocus(Qt::MouseFocusReason);
    on->click();
    EXPECT_EQ(ev.Bytes(ev.AlarmMotionAt(0), 17), QByteArray(16, '\0') + QByteArray(1, '\1'));
    w.leave();
    EXPECT_EQ(ev.Bytes(ev.AlarmMotionAt(0), 17), QByteArray(17, '\1'));

    // The sensor list on ALL hides the channel link.
    choose(w.combo("Combo_Sensor"), 16);
    EXPECT_FALSE(w.combo("Combo_ChannelLink")->isVisibleTo(w.main->Page(2)));
    choose(w.combo("Combo_Sensor"), 2);
    EXPECT_TRUE(w.combo("Combo_ChannelLink")->isVisibleTo(w.main->Page(2)));
    // The event page's two buttons open their dialogs.
    w.main->Control<QPushButton>(QStringLiteral("cmdDetectionSetting"))->click();
    w.main->Control<QPushButton>(QStringLiteral("cmd_EMailAddressSetting"))->click();
    EXPECT_EQ(w.dialogs, (QStringList {QStringLiteral("MotionDetectionZoneForm"), QStringLiteral("EmailAddressSetting")}));
    EXPECT_TRUE(w.quietBoxes.texts().isEmpty());
}

TEST(M4EditWindow, RecordPageBudgetAndSchedule)
{
    EditWindow w(4);
    M4Settings &s = w.main->Settings();
    w.main->Menu_Click(1);
    w.options("Resolution")->button(2)->click();
    choose(w.combo("Combo_RecordChannel"), 4);
    choose(w.combo("Combo_FPS"), 8); // "8" for all four: two at 8, two at 7
    EXPECT_EQ(w.label("Current"), QStringLiteral("30"));
    EXPECT_EQ(w.label("Max"), QStringLiteral("30"));
    M4RecordRecord &rec = s.record();
    EXPECT_EQ(rec.U8(rec.EntryAt(1) + 3), 8);
    EXPECT_EQ(rec.U8(rec.EntryAt(2) + 3), 7);

    choose(w.combo("Combo_RecordChannel"), 3);
    choose(w.combo("Combo_FPS"), 8); // 8 + 8 + 7 + 8 = 31
    EXPECT_EQ(w.label("Current"), QStringLiteral("31"));
    ASSERT_FALSE(w.quietBoxes.texts().isEmpty());
    // Read, Write and Save stop while the record page is over the budget.
    const int before = int(w.quietBoxes.texts().size());
    w.main->Menu_Save_Click();
    EXPECT_TRUE(w.fileTitles.isEmpty());
    EXPECT_EQ(w.quietBoxes.texts().size(), before + 1);

    choose(w.combo("Combo_RecordMode"), 5);
    EXPECT_EQ(w.dialogs, QStringList {QStringLiteral("ScheduleSetup")});
}

TEST(M4EditWindow, CommitBeforeSaveAndFilesThroughTheWindow)
{
    QTemporaryDir files;
    QString file = files.filePath(QStringLiteral("four.zvx"));
    {
        EditWindow w(4, 0, &file);
        w.box("txtPTZID")->setText(QStringLiteral("256"));
        w.box("txtCameraName")->setText(QStringLiteral("Door"));
        w.main->Menu_Save_Click();
        EXPECT_TRUE(w.fileTitles.isEmpty()); // refused: no file dialog
        EXPECT_EQ(w.quietBoxes.texts().size(), 1);
        EXPECT_EQ(w.main->Settings().camera().Title(0), QStringLiteral("Door"));
        EXPECT_TRUE(w.box("txtPTZID")->hasFocus());
        w.box("txtPTZID")->setText(QStringLiteral("255"));
        w.main->Menu_Save_Click();
        EXPECT_EQ(w.fileTitles.size(), 1);
        EXPECT_EQ(QFileInfo(file).size(), 1728);
        EXPECT_EQ(std::filesystem::status(file.toStdString()).permissions(), std::filesystem::perms::owner_read);
        EXPECT_EQ(w.quietBoxes.texts().size(), 2); // the saved message, after the whole file
        // Taking the window down with a bad box in the focus tests nothing.
        w.box("txtPTZID")->setFocus(Qt::MouseFocusReason);
        w.box("txtPTZID")->setText(QStringLiteral("999"));
        w.main.reset();
        EXPECT_EQ(w.quietBoxes.texts().size(), 2);
    }

    // An 8-channel PAL file opened under 16 channels: the variant switches, the 16-channel records stay.
    M4Settings eight(8, 1);
    eight.SetAllDefaults(M4Defaults());
    eight.camera().SetCameraName(0, QStringLiteral("Eight"));
    eight.record().SetU8(eight.record().EntryAt(0) + M4RecordRecord::RecordMode, 5); // SCHEDULE, shown first
    file = files.filePath(QStringLiteral("eight.zvx"));
    ASSERT_EQ(M4SettingsFile::Save(file, eight).status, M4SettingsFile::Status::Ok);
    EditWindow w(16, 0, &file);
    w.main->Settings().camera().SetCameraName(0, QStringLiteral("Sixteen"));
    w.main->Menu_Open_Click();
    EXPECT_EQ(w.main->windowTitle(), QStringLiteral("Fastrig_M4 - 8CH DVR(PAL)"));
    EXPECT_EQ(w.items("Combo_RecordChannel").size(), 9);
    EXPECT_EQ(w.box("txtCameraName")->text(), QStringLiteral("Eight"));
    EXPECT_EQ(w.main->Settings().cameraOf(16).Title(0), QStringLiteral("Sixteen"));
    EXPECT_TRUE(w.dialogs.isEmpty()); // a SCHEDULE shown while the file opens is no choice

    // A file of code 6: a message, nothing changed.
    QByteArray bad = M4SettingsFile::Serialize(eight);
    bad[0] = 6;
    file = files.filePath(QStringLiteral("bad.zvx"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bad);
    f.close();
    const QByteArray now = M4SettingsFile::Serialize(w.main->Settings());
    const int messages = int(w.quietBoxes.texts().size());
    w.main->Menu_Open_Click();
    EXPECT_EQ(w.quietBoxes.texts().size(), messages + 1);
    EXPECT_EQ(M4SettingsFile::Serialize(w.main->Settings()), now);
    EXPECT_EQ(w.main->windowTitle(), QStringLiteral("Fastrig_M4 - 8CH DVR(PAL)"));
}

} // namespace
