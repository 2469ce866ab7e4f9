#include "corvo_hd/camera/CConfig_Camera.h"
#include "corvo_hd/camera/CConfig_Camera_PTZ.h"
#include "corvo_hd/camera/CConfig_Camera_Seq.h"
#include "corvo_hd/camera/CConfig_Camera_Setup.h"
#include "corvo_hd/camera/CConfig_Camera_Spot.h"
#include "corvo_hd/camera/CameraRules.h"
#include "corvo_hd/panel/CConfig_STDlg.h"
#include "corvo_hd/panel/ConfigIni.h"
#include "corvo_hd/widgets/CConfig_Channel.h"
#include "corvo_hd/widgets/CConfig_PTZ_Port.h"
#include "corvo_hd/widgets/CEditExt.h"
#include "corvo_hd/widgets/CImageButton.h"

#include "PanelFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvo;

namespace {

template <typename Picker> Picker &as(PickerDialog &d) { return static_cast<Picker &>(d); }

} // namespace

TEST(CameraRulesTest, SpotTextTitlesAndDefaults)
{
    const struct {
        int mask;
        const char *text;
    } rows[] = {{0x000F, "1 ~ 4"}, {0x8003, "1, 2, 16"}, {0x0005, "1, 3"}, {0xD7, "1 ~ 3, 5, 7, 8"}, {-1, ""}, {0, ""}};
    for (const auto &r : rows)
        EXPECT_EQ(CameraRules::SpotText(r.mask), QString::fromLatin1(r.text)) << r.mask;
    const int mask = (1 << 1) | (1 << 4) | (1 << 8); // cameras 2, 5, 9
    int d = 4;
    d = CameraRules::NextDefault(mask, d);
    EXPECT_EQ(d, 8);
    d = CameraRules::NextDefault(mask, d);
    EXPECT_EQ(d, 1);
    d = CameraRules::NextDefault(mask, d);
    EXPECT_EQ(d, 4);
    EXPECT_EQ(CameraRules::NextDefault(1 << 3, 7), 7) << "one camera: unchanged";
    EXPECT_EQ(CameraRules::TitleCaption(7), QString());
    EXPECT_EQ(CameraRules::TitleValue(QString()), 0);
    EXPECT_EQ(CameraRules::SpotTitle(1, 1), QStringLiteral("SPOT 2 : SPLIT 4"));
}

TEST(CameraPages, PortTextKeepsUnknownCodes)
{
    PanelFixture fx;
    CConfig_Camera dialog(fx.state);
    CConfig_Camera_PTZ *page = dialog.ptz;
    auto &m = fx.state.model;
    m.cpuTypeSwap = 1;
    page->setCodes(0, {13, 768, 8192, 0});
    page->setCodes(1, {16, 768, 4096, 1024});
    m.cpuTypeSwap = 0;
    page->RefreshFromModel();
    m.cpuTypeSwap = 1;
    page->FillRows(0);
    EXPECT_EQ(page->port[0]->text(), QStringLiteral("9600-8O1"));
    EXPECT_EQ(page->port[1]->text(), QStringLiteral("57600-8E2"));
    m.cpuTypeSwap = 0;
    page->setCodes(2, {4097, 48, 0, 0});
    page->setCodes(3, {63, 86, 94, 45}); // nothing the table knows
    page->FillRows(0);
    EXPECT_TRUE(page->port[2]->text().startsWith(QStringLiteral("57600")));
    EXPECT_TRUE(page->port[3]->text().startsWith(QStringLiteral("4800")));
    page->CommitToModel();
    EXPECT_EQ(page->codes(2).baud, 4097);
    EXPECT_EQ(page->codes(3), (SerialCodes{63, 86, 94, 45})) << "a port nobody edited keeps its codes";

    // A protocol index beyond the list shows none and is kept.
    m.camera.channel[0].panTiltType = 40;
    page->FillRows(0);
    EXPECT_EQ(page->type[0]->currentIndex(), -1);
    page->CommitToModel();
    EXPECT_EQ(m.camera.channel[0].panTiltType, 40);

    // "PORT +" changes the cameras the recorder has.
    m.sysinfo.maxChan = 8;
    PickerRunner::Scripted script;
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_PTZ_Port>(d);
        p.list[0]->setCurrentIndex(2);
        emit p.list[0]->activated(2);
        return PickerDialog::Ok;
    });
    page->OnPortAll();
    EXPECT_EQ(page->codes(7).baud, 13);
    EXPECT_EQ(page->codes(8).baud, m.camera.channel[8].baudRate);
    EXPECT_NE(page->codes(8).baud, 13);
}

TEST(CameraPages, SetupNamesTogglesAndPaging)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    CConfig_Camera dialog(fx.state);
    CConfig_Camera_Setup *page = dialog.setup;
    EXPECT_EQ(page->title->text(), QStringLiteral("NAME"));

    // A typed name is lost on "INSTALL +" and kept on a scroll.
    page->name[1]->setText(QStringLiteral("Porch"));
    page->OnInstallAll();
    EXPECT_EQ(page->name[1]->text(), QStringLiteral("Lobby"));
    page->name[1]->setText(QStringLiteral("Porch"));
    page->scrollChannels(ChannelPager::PageDown);
    EXPECT_EQ(page->label[0]->text(), QStringLiteral("5"));
    EXPECT_EQ(m.camera.channel[1].name, QStringLiteral("Porch"));

    m.camera.titleEnable = 7;
    page->RefreshFromModel();
    EXPECT_TRUE(page->title->text().isEmpty());
    page->CommitToModel();
    EXPECT_EQ(m.camera.titleEnable, 0);
    m.camera.channel[0].onOff = 2;
    page->RefreshFromModel();
    EXPECT_EQ(page->install[0]->text(), QStringLiteral("ON"));
    page->CommitToModel();
    EXPECT_EQ(m.camera.channel[0].onOff, 1);

    // Thirteen typed characters; a longer stored name stays whole.
    page->show();
    page->name[2]->clear();
    QTest::keyClicks(page->name[2], QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(page->name[2]->text(), QStringLiteral("abcdefghijklm"));
    m.camera.channel[3].name = QStringLiteral("AVeryLongCameraName");
    page->FillRows(0);
    page->CommitToModel();
    EXPECT_EQ(m.camera.channel[3].name, QStringLiteral("AVeryLongCameraName"));
}

TEST(CameraPages, SequenceAndSpot)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    CConfig_Camera dialog(fx.state);
    CConfig_Camera_Seq *seq = dialog.sequence;
    m.camera.channel[2].order = 5;
    seq->RefreshFromModel();
    EXPECT_EQ(seq->select[2]->text(), QStringLiteral("OFF"));
    seq->select[0]->click(); // writes the model at once
    EXPECT_EQ(m.camera.channel[2].order, -1);
    EXPECT_EQ(seq->pageDwell->text(), QStringLiteral("35 SEC"));

    // Spot columns by model and channel count.
    CConfig_Camera_Spot *spot = dialog.spot;
    const struct {
        int modelCode, maxChan, shown;
    } columns[] = {{1, 16, 3}, {1, 8, 1}, {3, 4, 0}, {2, 16, 2}};
    for (const auto &c : columns) {
        m.spotCount = SpotCountFor(c.modelCode, c.maxChan);
        spot->FillRows(0);
        int visible = 0;
        for (CImageButton *h : spot->head)
            visible += h->isVisibleTo(spot);
        EXPECT_EQ(visible, c.shown) << c.modelCode << " " << c.maxChan;
    }
    m.spotCount = 3;
    m.sysinfo.maxChan = 16;
    auto &s1 = m.spot[1];
    s1 = {};
    s1.chanBit = (1 << 1) | (1 << 4) | (1 << 8);
    s1.rotateChanId = 4;
    spot->FillRows(0);
    EXPECT_EQ(spot->camera[1]->text(), QStringLiteral("2, 5, 9"));
    spot->OnDefault(1);
    EXPECT_EQ(spot->defaultCamera[1]->text(), QStringLiteral("9"));
    s1.chanBit = 0;
    spot->FillRows(0);
    EXPECT_EQ(spot->camera[1]->text(), QStringLiteral("OFF"));
    EXPECT_EQ(spot->defaultCamera[1]->text(), QStringLiteral("-"));

    // Four-way split refuses three cameras.
    s1.splitMode = 1;
    s1.chanBit = 0x3;
    PickerRunner::Scripted script;
    script.then([](PickerDialog &d) {
        auto &p = as<CConfig_Channel>(d);
        EXPECT_EQ(p.windowTitle(), QStringLiteral("SPOT 2 : SPLIT 4"));
        p.box[2]->setChecked(true);
        return PickerDialog::Ok;
    });
    spot->OnCamera(1);
    EXPECT_EQ(script.messages, QStringList{CConfig_Camera_Spot::FourOrMoreText()});
    EXPECT_EQ(s1.chanBit, 0x3);
}

TEST(CameraCategory, SaveCommitsHiddenPagesEscAndHostClose)
{
    PanelFixture fx;
    {
        CConfig_Camera first(fx.state);
        ASSERT_TRUE(first.OnSave());
    }
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_Camera dialog(fx.state);
        dialog.setup->name[1]->setText(QStringLiteral("Porch"));
        dialog.OnSubPage(CConfig_Camera::Ptz);
        ASSERT_TRUE(dialog.OnSave());
    }
    EXPECT_EQ(fx.diffSince(base), (QStringList{"<cameraName1=Lobby", ">cameraName1=Porch"}));

    CConfig_Camera dialog(fx.state);
    dialog.show();
    fx.state.model.spotCount = 3;
    QTest::keyClick(dialog.setup->name[0], Qt::Key_Escape);
    EXPECT_EQ(fx.state.model.spotCount, 0) << "Esc reads the system information back";
    EXPECT_TRUE(dialog.isVisible());

    // The host's close acts as CLOSE and forgets the dialog.
    QWidget host;
    CConfig_STDlg panel(&host, fx.dir.path());
    CConfig_Camera hosted(panel.state, &panel);
    EXPECT_EQ(panel.openCategoryDialog, &hosted);
    panel.state.model.camera.titleEnable = 3;
    panel.openCategoryDialog->reject();
    EXPECT_EQ(hosted.result(), CategoryDialog::Cancel);
    EXPECT_TRUE(panel.openCategoryDialog.isNull());

    if (const QString dir = qEnvironmentVariable("CORVO_SHOT_DIR"); !dir.isEmpty()) {
        dialog.OnSubPage(CConfig_Camera::Camera);
        dialog.grab().save(dir + QStringLiteral("/camera-setup.png"));
        dialog.OnSubPage(CConfig_Camera::Ptz);
        dialog.grab().save(dir + QStringLiteral("/camera-ptz.png"));
        fx.state.model.spotCount = 3;
        dialog.OnSubPage(CConfig_Camera::Spot);
        dialog.grab().save(dir + QStringLiteral("/camera-spot.png"));
        dialog.OnSubPage(CConfig_Camera::Sequence);
        dialog.grab().save(dir + QStringLiteral("/camera-seq.png"));
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
