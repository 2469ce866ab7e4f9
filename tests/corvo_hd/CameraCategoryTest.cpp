/*
 * Tests a recorder panel's camera settings: the dialog with its setup, PTZ, sequence, spot and
 * private zone pages, and the rules and grid arithmetic under them. The page tests build
 * CConfig_Camera over a PanelFixture's state, put raw values into the model, carry them to the
 * widgets with RefreshFromModel or FillRows, and bring them back with CommitToModel. Widgets do
 * not follow the model by themselves, so a value changed directly needs a refill before its text
 * is read. Pickers are answered by a PickerRunner::Scripted, whose answer must be queued before
 * the call that opens the picker.
 */
#include "corvo_hd/camera/CConfig_Camera.h"
#include "corvo_hd/camera/AreaGrid.h"
#include "corvo_hd/camera/CConfig_Camera_Area.h"
#include "corvo_hd/camera/CConfig_Camera_PTZ.h"
#include "corvo_hd/camera/CConfig_Camera_Privatezone.h"
#include "corvo_hd/camera/CameraAreaView.h"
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
#include "tests/tools/FifoRelease.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace corvo;

namespace {

// The cast is unchecked: the scripted answer must name the very picker class that the next call
// opens, or the access is undefined behaviour.
template <typename Picker> Picker &as(PickerDialog &d) { return static_cast<Picker &>(d); }

} // namespace

TEST(CameraRulesTest, SpotTextTitlesAndDefaults)
{
    // Bit n stands for camera n + 1. Three or more neighbours join into a range while two stay
    // listed: 0xD7 has bits 0, 1, 2, 4, 6 and 7, hence "1 ~ 3, 5, 7, 8". Both 0 and -1 mean no
    // camera and give an empty text.
    const struct {
        int mask;
        const char *text;
    } rows[] = {{0x000F, "1 ~ 4"}, {0x8003, "1, 2, 16"}, {0x0005, "1, 3"}, {0xD7, "1 ~ 3, 5, 7, 8"}, {-1, ""}, {0, ""}};
    for (const auto &r : rows)
        EXPECT_EQ(CameraRules::SpotText(r.mask), QString::fromLatin1(r.text)) << r.mask;
    // The default is a zero-based index that moves to the next higher set bit and wraps at the
    // end: 4 to 8, 8 to 1, 1 to 4.
    const int mask = (1 << 1) | (1 << 4) | (1 << 8); // cameras 2, 5, 9
    int d = 4;
    d = CameraRules::NextDefault(mask, d);
    EXPECT_EQ(d, 8);
    d = CameraRules::NextDefault(mask, d);
    EXPECT_EQ(d, 1);
    d = CameraRules::NextDefault(mask, d);
    EXPECT_EQ(d, 4);
    // Camera index 7 is not in this mask, yet it comes back as it was: with one bit set there is
    // nothing to step through.
    EXPECT_EQ(CameraRules::NextDefault(1 << 3, 7), 7) << "one camera: unchanged";
    // An unknown title value has an empty caption, and an empty caption reads back as 0, so
    // showing and committing an unknown value turns it into 0.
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
    // The port texts depend on cpuTypeSwap at the time of filling. A refresh under the other
    // setting comes in between, and the fill after switching back must still find the codes as
    // they were set.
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
    // With cpuTypeSwap off another set of codes applies: 4097 is shown as 57600. Codes without a
    // match fall back to a text starting with 4800, which is display only and must not reach the
    // model on commit.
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
        // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the
        // signal is emitted by hand.
        emit p.list[0]->activated(2);
        return PickerDialog::Ok;
    });
    page->OnPortAll();
    // With maxChan at 8 the change covers indexes 0 to 7, so index 7 is the last one to get the
    // new code. Index 8 must stay clear of it; the comparison with baudRate alone would not show
    // that, as it reads the same channel.
    EXPECT_EQ(page->codes(7).baud, 13);
    EXPECT_EQ(page->codes(8).baud, m.camera.channel[8].baudRate);
    EXPECT_NE(page->codes(8).baud, 13);
}

TEST(CameraPages, AnEmptyProtocolListGetsTheCommonNamesOnce)
{
    PanelFixture fx;
    // The list has to be empty before the dialog is built, since the names are already there once
    // the constructor returns.
    fx.state.lists.ptzProtocols.clear(); // a recorder list with no names
    {
        // The inner scope destroys the dialog first, so the checks after it show that the names
        // live in the panel's state and not in the page.
        CConfig_Camera dialog(fx.state);
        ASSERT_EQ(dialog.ptz->type[0]->count(), 16);
        EXPECT_EQ(dialog.ptz->type[0]->itemText(15), QStringLiteral("ERNA Tech"));
    }
    EXPECT_EQ(fx.state.lists.ptzProtocols.size(), 16) << "the panel keeps them";
    EXPECT_EQ(fx.state.lists.ptzProtocols.first(), QStringLiteral("None"));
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
    // The rows are filled again from the model, which still holds "Lobby" because the typed text
    // was never committed.
    page->OnInstallAll();
    EXPECT_EQ(page->name[1]->text(), QStringLiteral("Lobby"));
    page->name[1]->setText(QStringLiteral("Porch"));
    // The page shows a window of channels through the same row widgets: one page down moves it by
    // four, so row 0 shows channel 5. The typed text must be committed before the rows are reused,
    // or it would be overwritten.
    page->scrollChannels(ChannelPager::PageDown);
    EXPECT_EQ(page->label[0]->text(), QStringLiteral("5"));
    EXPECT_EQ(m.camera.channel[1].name, QStringLiteral("Porch"));

    // Unlike an unknown port code, an unknown title value is not kept: it shows as an empty text
    // and is committed as 0. In the same way an onOff of 2 shows as ON and is committed as 1.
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
    // Sixteen letters are typed and the first thirteen, a to m, remain.
    QTest::keyClicks(page->name[2], QStringLiteral("abcdefghijklmnop"));
    EXPECT_EQ(page->name[2]->text(), QStringLiteral("abcdefghijklm"));
    // The limit holds for typing only. A maxLength on a plain QLineEdit would also cut text set by
    // the program, and a commit could then shorten this 19-character name without anyone having
    // edited it.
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
    // An order of 5 is shown as OFF, but the refresh leaves the model alone. It becomes -1 only
    // when a click writes the page back, even though the click is on another channel's button.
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
        // The dialog is never shown here, so isVisible would be false for all heads. isVisibleTo
        // tells whether a head would appear once the page does.
        int visible = 0;
        for (CImageButton *h : spot->head)
            visible += h->isVisibleTo(spot);
        EXPECT_EQ(visible, c.shown) << c.modelCode << " " << c.maxChan;
    }
    m.spotCount = 3;
    m.sysinfo.maxChan = 16;
    auto &s1 = m.spot[1];
    s1 = {};
    // Bits 1, 4 and 8 are cameras 2, 5 and 9, and the default 4 is camera 5. OnDefault therefore
    // moves on to index 8, shown as "9".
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
        // A save without edits comes first, so that anything the dialog writes differently from
        // the fixture's file is already in the base and stays out of the later comparison.
        CConfig_Camera first(fx.state);
        ASSERT_TRUE(first.OnSave());
    }
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_Camera dialog(fx.state);
        dialog.setup->name[1]->setText(QStringLiteral("Porch"));
        // The name is typed on the setup page, but the save happens with the PTZ page in front.
        // The exact two-line difference also shows that committing the other pages changes nothing
        // else in the file.
        dialog.OnSubPage(CConfig_Camera::Ptz);
        ASSERT_TRUE(dialog.OnSave());
    }
    EXPECT_EQ(fx.diffSince(base), (QStringList{"<cameraName1=Lobby", ">cameraName1=Porch"}));

    CConfig_Camera dialog(fx.state);
    dialog.show();
    fx.state.model.spotCount = 3;
    // QDialog closes on Esc by default; this dialog stays open and reloads, which drops the 3 set
    // just before.
    QTest::keyClick(dialog.setup->name[0], Qt::Key_Escape);
    EXPECT_EQ(fx.state.model.spotCount, 0) << "Esc reads the system information back";
    EXPECT_TRUE(dialog.isVisible());

    // The host's close acts as CLOSE and forgets the dialog.
    QWidget host;
    CConfig_STDlg panel(&host, fx.dir.path());
    CConfig_Camera hosted(panel.state, &panel);
    EXPECT_EQ(panel.openCategoryDialog, &hosted);
    panel.state.model.camera.titleEnable = 3;
    // The hosted dialog is still alive on the stack afterwards, so the pointer is null because
    // closing clears it and not because the dialog was destroyed.
    panel.openCategoryDialog->reject();
    EXPECT_EQ(hosted.result(), CategoryDialog::Cancel);
    EXPECT_TRUE(panel.openCategoryDialog.isNull());

    dialog.OnSubPage(CConfig_Camera::Camera);
    SaveShot(&dialog, QStringLiteral("camera-setup.png"));
    dialog.OnSubPage(CConfig_Camera::Ptz);
    SaveShot(&dialog, QStringLiteral("camera-ptz.png"));
    // Esc has set the spot count back to 0, which would leave the spot page without columns in the
    // picture.
    fx.state.model.spotCount = 3;
    dialog.OnSubPage(CConfig_Camera::Spot);
    SaveShot(&dialog, QStringLiteral("camera-spot.png"));
    dialog.OnSubPage(CConfig_Camera::Sequence);
    SaveShot(&dialog, QStringLiteral("camera-seq.png"));
}

TEST(CameraAreaTest, GridsAndCells)
{
    // Type and video format choose the grid: for model 1, type 0, format 1 has 18 rows instead of
    // 15, so the cell height falls from 31 to 26. Type 9 gets the same grid as type 3.
    const struct {
        int modelCode, type, videoFormat, columns, rows, cellW, cellH;
    } grids[] = {{7, 2, 0, 16, 12, 37, 38}, {1, 0, 0, 22, 15, 27, 31}, {1, 0, 1, 22, 18, 27, 26},
                 {1, 1, 0, 20, 11, 30, 43}, {1, 3, 0, 30, 17, 20, 28}, {1, 9, 0, 30, 17, 20, 28}};
    for (const auto &g : grids) {
        const AreaGrid grid = AreaGrid::For(g.modelCode, g.type, g.videoFormat);
        EXPECT_EQ(grid.columns, g.columns) << g.modelCode << "/" << g.type;
        EXPECT_EQ(grid.rows, g.rows);
        EXPECT_EQ(grid.cell(), QSize(g.cellW, g.cellH));
    }
    // Right and bottom are exclusive. On the 20 by 11 grid left is held to 19 and right to 20, so
    // an area wholly outside still ends up as the one cell in the last corner.
    int l = 25, t = 16, r = 31, b = 20;
    AreaGrid::For(1, 1, 0).clamp(l, t, r, b);
    EXPECT_EQ((std::array{l, t, r, b}), (std::array{19, 10, 20, 11}));

    // A row word has one bit per column, leftmost column highest. Type 2 starts at bit 31: columns
    // 2 to 4 are bits 29 to 27, or 939524096. Type 0 is aligned to its column count instead: of 22
    // columns, 0 and 1 are bits 21 and 20, or 0x300000. Rows outside the area are 0, and type 9
    // gives 0 even inside it.
    const struct {
        int modelCode, type, left, top, right, bottom, row, word;
    } words[] = {{1, 2, 2, 1, 5, 4, 1, 939524096}, {1, 2, 2, 1, 5, 4, 3, 939524096}, {1, 2, 2, 1, 5, 4, 4, 0},
                 {1, 0, 0, 0, 2, 1, 0, 0x300000},   {7, 0, 0, 0, 16, 12, 11, 0xFFFF},  {7, 0, 0, 0, 16, 12, 12, 0},
                 {1, 1, 0, 0, 1, 1, 0, int(0x80000000u)}, {1, 9, 0, 0, 5, 5, 0, 0}};
    for (const auto &w : words)
        EXPECT_EQ(AreaGrid::For(w.modelCode, w.type, 0).rowWords(w.left, w.top, w.right, w.bottom)[size_t(w.row)], w.word)
            << w.modelCode << "/" << w.type << " row " << w.row;
}

TEST(CameraAreaTest, DragClearAndSnapshots)
{
    QTemporaryDir dir;
    const QString cam0 = dir.filePath(QStringLiteral("cam0.bmp"));
    QProcess ffmpeg;
    // The test needs an ffmpeg program on the path; it draws one 704 by 480 test picture as a
    // 24-bit bitmap.
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=704x480", "-frames:v", "1",
                                            "-pix_fmt", "bgr24", "-y", cam0});
    ASSERT_TRUE(ffmpeg.waitForFinished(30000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    EXPECT_EQ(CConfig_Camera_Area::Snapshot(cam0).size(), QSize(704, 480));
    const QImage builtIn = CConfig_Camera_Area::Snapshot(QString());
    EXPECT_FALSE(builtIn.isNull());
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    // This is a valid picture that Qt can read, so only its size can be the cause of the fallback.
    QImage(4000, 2500, QImage::Format_RGB32).save(huge);
    EXPECT_EQ(CConfig_Camera_Area::Snapshot(huge), builtIn) << "larger than a camera: the built-in picture";
    QFile junk(dir.filePath(QStringLiteral("junk.bmp")));
    junk.open(QIODevice::WriteOnly);
    // The bytes begin with the BM mark of a bitmap, so recognising the format is not enough; the
    // decoding has to fail and lead to the built-in picture.
    junk.write("BM not really a bitmap");
    junk.close();
    EXPECT_EQ(CConfig_Camera_Area::Snapshot(junk.fileName()), builtIn);

    ConfigModel model;
    model.modelCode = 1;
    model.sysinfo.cameraType[0] = 2;
    CConfig_Camera_Area area(model);
    area.imagePath = cam0;
    PickerRunner::Scripted script;
    script.then([&](PickerDialog &d) {
        auto &a = as<CConfig_Camera_Area>(d);
        const QSize cell = a.view->grid().cell();
        const auto at = [cell](int c, int r) { return QPoint(c * cell.width() + 3, r * cell.height() + 3); };
        // Press and release without a drag select the one cell under the pointer: cell (5, 5)
        // becomes 5, 5, 6, 6.
        a.view->press(at(5, 5));
        a.view->release();
        EXPECT_EQ((std::array{a.view->left, a.view->top, a.view->right, a.view->bottom}), (std::array{5, 5, 6, 6}));
        // Dragging up and to the left swaps the corners but keeps the starting cell inside:
        // columns 2 to 5 and rows 3 to 5, hence 2, 3, 6, 6.
        a.view->press(at(5, 5));
        a.view->drag(at(2, 3));
        a.view->release();
        SaveShot(&a, QStringLiteral("camera-area.png"));
        return PickerDialog::Ok;
    });
    PickerRunner::Run(area);
    EXPECT_EQ((std::array{area.left, area.top, area.right, area.bottom}), (std::array{2, 3, 6, 6}));
}

// The snapshots lie in the work folder, which others may write to. Someone puts a FIFO, a link to one, or a
// link to a picture of theirs at a snapshot's name: the area dialog opens at once (a FIFO held the panel
// for ever) with the built-in picture under the grid, never the file a link names.
TEST(CameraPages, ASnapshotNameHoldingNoFileGivesTheBuiltInPicture)
{
    // The link targets lie outside the fixture's folder, so only the name itself is in the place
    // where the dialog looks.
    QTemporaryDir outside;
    const QString picture = outside.filePath(QStringLiteral("theirs.bmp"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=704x480", "-frames:v",
                                            "1", "-pix_fmt", "bgr24", "-y", picture});
    ASSERT_TRUE(ffmpeg.waitForFinished(30000));
    ASSERT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();

    enum class Planted { None, Picture, LinkToPicture, Fifo, LinkToFifo };
    // What the dialog shows under the grid of camera 1.
    const auto shownFor = [&](Planted kind) {
        PanelFixture fx;
        const QString name = fx.dir.filePath(QStringLiteral("cam0.bmp"));
        fx.state.model.sysinfo.imagePath[0] = kind == Planted::None ? QString() : name;
        // Declared before the dialog, so the FIFO's helper outlives it and can still be asked
        // afterwards whether it had to step in.
        std::unique_ptr<FifoRelease> fifo;
        if (kind == Planted::Picture) {
            QFile::copy(picture, name);
        } else if (kind == Planted::LinkToPicture) {
            QFile::link(picture, name);
        } else if (kind == Planted::Fifo) {
            fifo = std::make_unique<FifoRelease>(name);
        } else if (kind == Planted::LinkToFifo) {
            fifo = std::make_unique<FifoRelease>(outside.filePath(QStringLiteral("fifo")));
            QFile::link(outside.filePath(QStringLiteral("fifo")), name);
        }
        CConfig_Camera dialog(fx.state);
        dialog.OnSubPage(CConfig_Camera::PrivateZone);
        dialog.show();
        QImage shown;
        PickerRunner::Scripted script;
        script.then([&](PickerDialog &d) {
            shown = as<CConfig_Camera_Area>(d).view->grab().toImage();
            // Cancel leaves the zone as it was; only the grabbed picture is wanted.
            return PickerDialog::Cancel;
        });
        QTest::mouseClick(dialog.privateZone->zone[0], Qt::LeftButton);
        EXPECT_FALSE(fifo && fifo->released()) << "the dialog waited on the FIFO";
        return shown;
    };
    const QImage builtIn = shownFor(Planted::None);
    ASSERT_FALSE(builtIn.isNull());
    // This case gives the ones after it their meaning: it proves that a grab does differ when the
    // file is used, so equal pictures below really mean the built-in one.
    EXPECT_FALSE(shownFor(Planted::Picture) == builtIn) << "the camera's own snapshot is shown";
    EXPECT_TRUE(shownFor(Planted::LinkToPicture) == builtIn) << "a link to a picture";
    EXPECT_TRUE(shownFor(Planted::Fifo) == builtIn) << "a FIFO";
    EXPECT_TRUE(shownFor(Planted::LinkToFifo) == builtIn) << "a link to a FIFO";
}

TEST(CameraPages, PrivateZoneWordsAndClear)
{
    PanelFixture fx;
    auto &m = fx.state.model;
    CConfig_Camera dialog(fx.state);
    dialog.OnSubPage(CConfig_Camera::PrivateZone);
    CConfig_Camera_Privatezone *page = dialog.privateZone;
    m.sysinfo.cameraType[2] = 2;
    PickerRunner::Scripted script;
    script.then([](PickerDialog &d) {
        auto &a = as<CConfig_Camera_Area>(d);
        // The selection is set on the view directly in place of mouse input. It covers columns 2
        // to 4 of rows 1 to 3, so row 1 gets bits 29 to 27 and row 0 stays 0.
        a.view->left = 2, a.view->top = 1, a.view->right = 5, a.view->bottom = 4;
        return PickerDialog::Ok;
    });
    page->OnZone(2);
    const auto &ch = m.camera.channel[2];
    EXPECT_EQ(ch.privateActive, 1);
    EXPECT_EQ(ch.privateZone[1], 939524096);
    EXPECT_EQ(ch.privateZone[0], 0);
    EXPECT_EQ(page->zone[2]->text(), QStringLiteral("ON"));

    const auto before = ch.privateZone;
    script.then([](PickerDialog &d) {
        as<CConfig_Camera_Area>(d).OnClear();
        return PickerDialog::Ok;
    });
    page->OnZone(2);
    // After a clear the row words still describe the old area, so privateActive, not the words,
    // tells whether the zone is on.
    EXPECT_EQ(ch.privateActive, 0);
    EXPECT_EQ(ch.privateZone, before) << "Clear keeps the row words";
    EXPECT_EQ(ch.privatePosXEnd, 0);

    // A colour value of 9 still shows some caption, and the next step from it leads to BLACK.
    m.camera.privateZoneColor = 9;
    page->FillRows(0);
    const QString kept = page->color->text();
    page->OnColor();
    EXPECT_EQ(page->color->text(), QStringLiteral("BLACK"));
    EXPECT_NE(kept, QString());
    m.modelCode = 7;
    page->RefreshFromModel();
    // isHidden is true only for a widget hidden explicitly, so it works although the dialog was
    // never shown.
    EXPECT_TRUE(page->color->isHidden());
}

int main(int argc, char **argv)
{
    // Widgets can be built only while a QApplication exists, so it is created before the tests run
    // and lives until they have ended.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
