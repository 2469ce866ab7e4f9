/*
 * Checks the texts built for storage, recording and setting names, then the system information,
 * playback and display dialogs that show them. Each dialog test builds a panel fixture and opens
 * the dialog on the fixture's state. Tests that check what gets written take a snapshot of the
 * configuration first, click through the dialog and compare the file with that snapshot, so an
 * edit that was closed must leave no difference and a saved one only its own keys. Pickers and
 * messages are answered by a script object that has to exist before the click that opens them.
 */
#include "corvo_hd/info/CConfig_Display.h"
#include "corvo_hd/info/CConfig_Playback.h"
#include "corvo_hd/info/CConfig_SysInfo.h"
#include "corvo_hd/info/CConfig_SysInfo_Audio.h"
#include "corvo_hd/info/CConfig_SysInfo_Disk.h"
#include "corvo_hd/info/CConfig_SysInfo_Disk_Smart.h"
#include "corvo_hd/info/CConfig_SysInfo_Record.h"
#include "corvo_hd/info/CConfig_SysInfo_Ver.h"
#include "corvo_hd/info/InfoTexts.h"
#include "corvo_hd/panel/HostRequest.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/PickerRunner.h"

#include "PanelFixture.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace corvo;

namespace {

// The values of one disk entry. The two bad counts are shown in reverse order: badA 3 and badB 7
// read "7 / 3".
struct DiskEntry
{
    qint16 size, badA, badB, temperature;
    quint8 smart;
};

// A storage block as the host hands it over: totals, disk count, unit and one 12-byte entry per disk.
QByteArray storageBlock(int total, int used, int count, int unit, const QList<DiskEntry> &disks, int length = 208)
{
    // Zero fill, so every byte not set below reads as 0, including the last three of each entry.
    QByteArray b(length, '\0');
    char *d = b.data();
    qToLittleEndian<qint32>(total, d + 12);
    qToLittleEndian<qint32>(used, d + 16);
    // Only the low byte is kept, so a count of -3 is stored as 0xFD.
    d[21] = char(count);
    d[25] = char(unit);
    for (int i = 0; i < disks.size(); ++i) {
        // Entries start at byte 28: disk 0 at 28, disk 1 at 40, disk 2 at 52.
        char *e = d + 28 + 12 * i;
        qToLittleEndian<qint16>(disks[i].size, e);
        qToLittleEndian<qint16>(disks[i].badA, e + 2);
        qToLittleEndian<qint16>(disks[i].badB, e + 4);
        qToLittleEndian<qint16>(disks[i].temperature, e + 6);
        e[8] = char(disks[i].smart);
    }
    return b;
}

// Takes any range of button pointers and keeps its order, so a whole row or column can be compared
// in one expectation.
QStringList texts(const auto &cells)
{
    QStringList out;
    for (const CImageButton *c : cells)
        out << c->text();
    return out;
}

// Has to run before the snapshot, or the added section would itself show up as a difference. The
// file is closed when f goes out of scope, so the text is on disk on return. A failed open ends
// only this helper and marks the test failed; the calling test carries on.
void appendToTemp(const PanelFixture &fx, const QByteArray &text)
{
    QFile f(fx.tempPath());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(text);
}

void shot(QWidget &w, const char *name)
{
    SaveShot(&w, QLatin1String(name));
}

// A stand-in for HDCorvo's main window that keeps the requests it receives.
class HostWindow : public QWidget
{
public:
    // Request codes in order of arrival.
    QList<int> codes;
    bool event(QEvent *e) override
    {
        // The type is checked first because the cast is valid only for this event. Returning true
        // marks the request as handled; everything else goes on to QWidget, which the window needs
        // for its normal behaviour.
        if (e->type() == HostRequestEvent::EventType) {
            codes << static_cast<HostRequestEvent *>(e)->code();
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace

TEST(InfoTexts, StorageBlockAndDiskTexts)
{
    const QByteArray block = storageBlock(500, 120, 2, 1, {{500, 3, 7, 40, 1}, {250, 0, 0, 35, 2}});
    const auto s = InfoTexts::Storage::FromBlock(block);
    // The free size is derived: 500 - 120 = 380. The last text follows the second argument, 1
    // giving ENABLE and 0 giving DISABLE.
    EXPECT_EQ(InfoTexts::DiskValues(s, 1), (std::array<QString, 6>{"-", "-", "500GB", "120GB", "380GB", "ENABLE"}));
    EXPECT_EQ(InfoTexts::SmartRow(s, 0), (std::array<QString, 4>{"500GB", "7 / 3", "40 F", "GOOD"}));
    EXPECT_EQ(InfoTexts::SmartRow(s, 1)[3], QStringLiteral("NOT WORKING"));
    // The block counts two disks, so row 2 lies past the last one and is all dashes.
    EXPECT_EQ(InfoTexts::SmartRow(s, 2), (std::array<QString, 4>{"-", "-", "-", "-"}));

    // A second block with nothing used, unit byte 0 and a health code outside the known ones.
    const auto unused = InfoTexts::Storage::FromBlock(storageBlock(500, 0, 1, 0, {{500, 0, 0, 30, 9}}));
    // A used size of 0 is shown as 1MB, not as 0.
    EXPECT_EQ(InfoTexts::DiskValues(unused, 0)[3], QStringLiteral("1MB"));
    EXPECT_EQ(InfoTexts::DiskValues(unused, 0)[5], QStringLiteral("DISABLE"));
    // The unit byte is 0 here and the temperature reads in C; the block above has 1 and reads in
    // F.
    EXPECT_EQ(InfoTexts::SmartRow(unused, 0)[2], QStringLiteral("30 C"));
    EXPECT_EQ(InfoTexts::SmartRow(unused, 0)[3], QStringLiteral("-")) << "an unknown health code";

    // Disk counts the block cannot hold are bounded: never more than eight, never past the block's end.
    EXPECT_EQ(InfoTexts::Storage::FromBlock(storageBlock(1, 1, 100, 0, {})).diskCount, 8);
    // The stored byte is 0xFD. Taken as unsigned it would be 253 and end at the limit of eight;
    // the count has to come out as 0.
    EXPECT_EQ(InfoTexts::Storage::FromBlock(storageBlock(1, 1, -3, 0, {})).diskCount, 0);
    // A block of 52 bytes has room for (52 - 28) / 12 = 2 entries, so the claimed eight become
    // two.
    EXPECT_EQ(InfoTexts::Storage::FromBlock(storageBlock(1, 1, 8, 0, {}, 52)).diskCount, 2);
    // Ten bytes do not reach the count byte at 21. The 0x7f filling would give a count above 0 if
    // these bytes were taken for one.
    EXPECT_EQ(InfoTexts::Storage::FromBlock(QByteArray(10, '\x7f')).diskCount, 0);
    // An empty block is valid input and gives dashes, not zeros.
    EXPECT_EQ(InfoTexts::DiskValues(InfoTexts::Storage::FromBlock({}), 1)[2], QStringLiteral("-"));
}

TEST(InfoTexts, RecordingAndNames)
{
    ConfigModel m;
    // A quality is named by its place in this table: 5 is the third entry and reads HIGH.
    m.sysinfo.qualityTable = {3, 4, 5, 6};
    m.sysinfo.timeFps[2] = 8;
    m.sysinfo.timeQual[2] = 5;
    m.sysinfo.eventFps[2] = 12;
    // This code is not in the table and still has to be named, as HIGHEST.
    m.sysinfo.eventQual[2] = 0x1019;
    m.sysinfo.res[2] = 3;
    // Index 2 is camera 3. The stored rates are codes: 8 reads 7.5 and 12 reads 12.5, while 30
    // further down reads as 30.
    EXPECT_EQ(InfoTexts::RecordRow(m, 2, true), (std::array<QString, 4>{"3", "HIGHEST(D1)", "7.5, HIGH", "12.5, HIGHEST"}));
    // With the flag off only the camera number is left, whatever the model holds.
    EXPECT_EQ(InfoTexts::RecordRow(m, 2, false), (std::array<QString, 4>{"3", "-", "-", "-"}));
    m.sysinfo.res[2] = 7;
    EXPECT_EQ(InfoTexts::RecordRow(m, 2, true)[1], QStringLiteral("?"));
    // With the table cleared, the name of a quality depends on the model code: 29 is HIGH for
    // model 3 and unknown for model 1.
    m.sysinfo.qualityTable = {};
    m.modelCode = 3;
    EXPECT_EQ(InfoTexts::RateAndQuality(m, 30, 29), QStringLiteral("30, HIGH"));
    m.modelCode = 1;
    EXPECT_EQ(InfoTexts::RateAndQuality(m, 30, 29), QStringLiteral("30, ?"));
    EXPECT_EQ(InfoTexts::Schedule(3, true), QStringLiteral("NONE"));
    EXPECT_EQ(InfoTexts::Schedule(0, true), QStringLiteral("REC 1"));
    // The flag decides before the index does: 0 is REC 1 with it on and a dash with it off.
    EXPECT_EQ(InfoTexts::Schedule(0, false), QStringLiteral("-"));

    // Indexes outside a name table, above or below it, give "?" and are never used for a lookup.
    EXPECT_EQ(InfoTexts::StartingPoint(9), QStringLiteral("?"));
    EXPECT_EQ(InfoTexts::BorderColor(-1), QStringLiteral("?"));
    EXPECT_EQ(InfoTexts::Channel(17), QStringLiteral("?"));
    // Stepping on from an index outside the list starts again at 0, so one click always leads back
    // to a known name. Toggle does the same for a value that is neither 0 nor 1.
    EXPECT_EQ(InfoTexts::Advance(9, 6), 0);
    EXPECT_EQ(InfoTexts::Toggle(-1), 0);
}

TEST(SysInfoCategory, PagesShowTheRecorder)
{
    PanelFixture fx;
    // Set before the dialog is built, because the disk page is already filled when the constructor
    // returns.
    fx.state.storageInfo = storageBlock(500, 120, 1, 1, {{500, 3, 7, 40, 1}});
    fx.state.model.sysinfo.resIndex = 3;
    fx.state.model.sysinfo.overwriteOnOff = 0;
    fx.state.model.sysinfo.timeFps[5] = 8;
    // Taken from the table itself, so the expected name HIGH does not depend on the numbers the
    // fixture puts there.
    fx.state.model.sysinfo.timeQual[5] = fx.state.model.sysinfo.qualityTable[2];
    fx.state.model.sysinfo.audioOnOff.fill(0);
    fx.state.model.sysinfo.audioOnOff[6] = 1;
    const QString base = fx.snapshot("base.ini");
    CConfig_SysInfo dialog(fx.state);
    EXPECT_EQ(dialog.currentPage(), dialog.disk);
    EXPECT_TRUE(dialog.tabRow[0]->checked);
    EXPECT_EQ(texts(dialog.disk->value), (QStringList{"-", "-", "500GB", "120GB", "380GB", "DISABLE"}));
    EXPECT_TRUE(dialog.disk->hddInformation->isEnabled());
    // isVisibleTo is asked because the dialog is never shown; isVisible would be false for every
    // child and prove nothing.
    EXPECT_FALSE(dialog.saveButton()->isVisibleTo(&dialog));
    shot(dialog, "sysinfo-disk.png");

    QStringList smart;
    PickerRunner::Scripted script;
    // Queued before the click, since the picker opens and is answered inside it. The cast holds
    // only because that button opens this picker.
    script.then([&](PickerDialog &d) {
        auto &s = static_cast<CConfig_SysInfo_Disk_Smart &>(d);
        smart = texts(s.cell[0]) + texts(s.cell[1]);
        shot(s, "sysinfo-smart.png");
        return PickerDialog::Cancel;
    });
    dialog.disk->hddInformation->click();
    // One disk is counted, so the second row is dashes.
    EXPECT_EQ(smart, (QStringList{"500GB", "7 / 3", "40 F", "GOOD", "-", "-", "-", "-"}));

    dialog.OnTab(CConfig_SysInfo::Record);
    EXPECT_TRUE(dialog.tabRow[1]->checked);
    EXPECT_FALSE(dialog.tabRow[0]->checked);
    EXPECT_EQ(dialog.record->schedule->text(), QStringLiteral("NONE"));
    EXPECT_EQ(dialog.record->channelBar()->maximum(), 12);
    // One line step and one page step end at offset 4, so the second row shows index 5, which is
    // camera 6, the one given rate code 8 above.
    dialog.record->scrollChannels(ChannelPager::LineDown);
    dialog.record->scrollChannels(ChannelPager::PageDown);
    EXPECT_EQ(texts(dialog.record->cell[1]).mid(0, 1), QStringList{"6"});
    EXPECT_EQ(dialog.record->cell[1][2]->text(), QStringLiteral("7.5, HIGH"));
    shot(dialog, "sysinfo-record.png");

    dialog.OnTab(CConfig_SysInfo::Audio);
    // Scrolling the record page must not have moved this one: each page has its own position.
    EXPECT_EQ(dialog.audio->channelBar()->value(), 0);
    dialog.audio->scrollChannels(ChannelPager::PageDown);
    EXPECT_EQ(texts(dialog.audio->camera), (QStringList{"5", "6", "7", "8"}));
    // Index 6 was switched on. After one page the rows start at index 4, so it is the third row,
    // camera 7.
    EXPECT_EQ(texts(dialog.audio->state), (QStringList{"OFF", "OFF", "ON", "OFF"}));
    shot(dialog, "sysinfo-audio.png");

    dialog.OnTab(CConfig_SysInfo::Version);
    EXPECT_EQ(dialog.version->value[CConfig_SysInfo_Ver::Program]->text(), fx.state.model.sysinfo.version);
    EXPECT_EQ(dialog.version->value[CConfig_SysInfo_Ver::Codec]->text(), QStringLiteral("-"));
    EXPECT_FALSE(dialog.version->label[CConfig_SysInfo_Ver::HostId]->isVisibleTo(dialog.version));
    shot(dialog, "sysinfo-version.png");

    dialog.closeButton()->click();
    EXPECT_EQ(dialog.result(), CategoryDialog::Cancel);
    // These pages only display: paging, tabs and the picker leave the file as it was.
    EXPECT_TRUE(fx.diffSince(base).isEmpty());
}

// The fixture's own state has no disk to show. Every disk value is then a dash, the disk button is
// off, and the record page keeps only its camera numbers.
TEST(SysInfoCategory, NoDisk)
{
    PanelFixture fx;
    CConfig_SysInfo dialog(fx.state);
    EXPECT_EQ(texts(dialog.disk->value), QStringList(6, QStringLiteral("-")));
    EXPECT_FALSE(dialog.disk->hddInformation->isEnabled());
    dialog.OnTab(CConfig_SysInfo::Record);
    EXPECT_EQ(dialog.record->schedule->text(), QStringLiteral("-"));
    EXPECT_EQ(texts(dialog.record->cell[0]), (QStringList{"1", "-", "-", "-"}));
}

TEST(SysInfoCategory, UpgradeUnderHdCorvoAsksTheHost)
{
    PanelFixture fx;
    fx.state.model.toolHosted = 1;
    HostWindow host;
    host.setWindowTitle(QStringLiteral("HD_CORVO"));
    int dialogs = 0;
    // Counts how often a file is asked for and returns an empty path, which means nothing was
    // chosen. The chooser belongs to the class and not to one dialog, so a test that starts an
    // upgrade sets its own.
    CConfig_SysInfo::UpgradeFileChooser() = [&](QWidget *, const QString &) { return ++dialogs, QString(); };
    CConfig_SysInfo dialog(fx.state);
    dialog.upgrade->click();
    // Lets a posted request reach the host window before its codes are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.codes, QList<int>{HostRequestEvent::FirmwareUpgrade});
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(dialog.tabRow[0]->checked) << "the tab selection stays";
}

// Starts a small shell script in place of the upgrade program and compares the arguments it
// received, then checks a failed start and a cancelled choice.
TEST(SysInfoCategory, UpgradeStartsTheUpgradeProgram)
{
    PanelFixture fx;
    fx.state.model.toolHosted = 0;
    const QString argvFile = fx.dir.filePath(QStringLiteral("argv.txt"));
    const QString stub = fx.dir.filePath(QStringLiteral("Upgrade"));
    {
        // In its own block so that the script is closed before it is started; a file still open
        // for writing cannot be executed on Linux.
        QFile f(stub);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes one argument per line to a temporary name and renames it at the end. The awaited
        // file therefore appears complete, and a wait for its existence cannot catch it half
        // written.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\nmv \"$0.tmp\" " +
                QFile::encodeName(argvFile) + "\n");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // The blank and the quotes would split or change the argument if the command were put together
    // as one string. The package itself is never created, since only its path is passed on.
    const QString package = fx.dir.filePath(QStringLiteral("my dir/dvr_upgrade_1.2 \"x\".zip"));
    QString filter;
    CConfig_SysInfo::UpgradeFileChooser() = [&](QWidget *, const QString &f) { return filter = f, package; };
    PickerRunner::Scripted script;
    CConfig_SysInfo dialog(fx.state);
    dialog.OnUpgrade();
    EXPECT_EQ(filter, QStringLiteral("UPGRADE FILE (dvr_upgrade_*.zip dvr_upgrade_*.tgz dvr_upgrade_*.tar.gz)"));
    // The program runs beside the test, so its output is waited for, ten seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(argvFile); }, 10000));
    QFile f(argvFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two dashes, the full path, the file name alone and "1". The path has to arrive as one line,
    // blank and quotes included.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"-", "-", package, QStringLiteral("dvr_upgrade_1.2 \"x\".zip"), "1"}));
    EXPECT_TRUE(script.messages.isEmpty());

    // Without the program the start fails, which must give exactly one message.
    QFile::remove(stub);
    dialog.OnUpgrade();
    EXPECT_EQ(script.messages, QStringList{CConfig_SysInfo::UpgradeFailedText()});

    CConfig_SysInfo::UpgradeFileChooser() = [](QWidget *, const QString &) { return QString(); };
    dialog.OnUpgrade();
    EXPECT_EQ(script.messages.size(), 1) << "no file chosen: nothing started, nothing reported";
}

TEST(PlaybackCategory, CyclesCloseAndSave)
{
    PanelFixture fx;
    // Both indexes are the last of their lists, so a single click on each shows the wrap to the
    // start.
    appendToTemp(fx, "[PLAYBACK]\r\nselectChannel=16\r\nstartingPoint=6\r\naudioOnOff=1\r\n");
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_Playback dialog(fx.state);
        EXPECT_EQ(texts(dialog.value), (QStringList{"CH 16", "24 HOUR AGO", "ON"}));
        dialog.value[0]->click();
        dialog.value[1]->click();
        EXPECT_EQ(texts(dialog.value), (QStringList{"ALL", "FIRST", "ON"}));
        // With ALL selected the audio button is off but keeps its text; choosing a single channel
        // turns it on again.
        EXPECT_FALSE(dialog.value[2]->isEnabled());
        dialog.value[0]->click();
        EXPECT_EQ(dialog.value[0]->text(), QStringLiteral("CH 1"));
        EXPECT_TRUE(dialog.value[2]->isEnabled());
        // Leaves all three values edited, so CLOSE has something to drop.
        dialog.value[2]->click();
        shot(dialog, "playback.png");
        dialog.closeButton()->click();
        EXPECT_EQ(dialog.result(), CategoryDialog::Cancel);
    }
    EXPECT_TRUE(fx.diffSince(base).isEmpty());
    EXPECT_EQ(fx.state.model.playback.selectChannel, 16);
    {
        // A new dialog starts from the stored values again: one click takes the starting point
        // from 6 to 0, and no other key may change.
        CConfig_Playback dialog(fx.state);
        dialog.value[1]->click();
        ASSERT_TRUE(dialog.OnSave());
    }
    QStringList changed = fx.diffSince(base);
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"<startingPoint=6", ">startingPoint=0"}));
    EXPECT_EQ(fx.state.model.playback.startingPoint, 0);

    // A stored index outside the name table shows "?" and goes back as it was unless clicked.
    fx.state.model.playback.startingPoint = 9;
    // Put into the file as well as the model, and before the snapshot, so the dialog meets the odd
    // index whichever of the two it reads.
    ASSERT_TRUE(fx.state.workingCopy().Commit(fx.state.model, ConfigCategory::Playback));
    const QString odd = fx.snapshot("odd.ini");
    CConfig_Playback dialog(fx.state);
    EXPECT_EQ(dialog.value[1]->text(), QStringLiteral("?"));
    ASSERT_TRUE(dialog.OnSave());
    EXPECT_TRUE(fx.diffSince(odd).isEmpty());
}

// Keys missing from the file show as "?" or -1. Saving must not write such placeholders; only a
// value that was clicked is added, with its section if needed.
TEST(DisplayCategory, AbsentKeysStayAbsent)
{
    PanelFixture fx;
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_Display dialog(fx.state);
        EXPECT_EQ(texts(dialog.value), (QStringList{"?", "-1", "?"}));
        ASSERT_TRUE(dialog.OnSave());
    }
    EXPECT_TRUE(fx.diffSince(base).isEmpty()) << fx.diffSince(base).join('|').toStdString();
    {
        CConfig_Display dialog(fx.state);
        // From a missing value the first click gives index 0, BLACK, and the second index 1, GRAY.
        dialog.value[0]->click();
        EXPECT_EQ(dialog.value[0]->text(), QStringLiteral("BLACK"));
        dialog.value[0]->click();
        EXPECT_EQ(dialog.value[0]->text(), QStringLiteral("GRAY"));
        ASSERT_TRUE(dialog.OnSave());
    }
    // Not sorted here: the section line has to come before its key.
    EXPECT_EQ(fx.diffSince(base), (QStringList{">[MONITOR]", ">borderColor=1"}));
}

TEST(DisplayCategory, CyclesCloseAndSave)
{
    PanelFixture fx;
    appendToTemp(fx, "[MONITOR]\r\nsaverEnable=0\r\nborderColor=0\r\nalphaBlending=10\r\n");
    const QString base = fx.snapshot("base.ini");
    {
        CConfig_Display dialog(fx.state);
        EXPECT_EQ(texts(dialog.value), (QStringList{"BLACK", "10", "OFF"}));
        // 10 is the last step, so the click goes to 0 and the next one to 1.
        dialog.value[1]->click();
        EXPECT_EQ(dialog.value[1]->text(), QStringLiteral("0"));
        dialog.value[1]->click();
        EXPECT_EQ(dialog.value[1]->text(), QStringLiteral("1"));
        dialog.value[2]->click();
        shot(dialog, "display.png");
        dialog.closeButton()->click();
    }
    EXPECT_TRUE(fx.diffSince(base).isEmpty());
    EXPECT_EQ(fx.state.model.monitor.alphaBlending, 10);
    {
        // The closed dialog left 10 in the model, so a single click gives 0 again.
        CConfig_Display dialog(fx.state);
        dialog.value[1]->click();
        dialog.value[2]->click();
        ASSERT_TRUE(dialog.OnSave());
    }
    QStringList changed = fx.diffSince(base);
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"<alphaBlending=10", "<saverEnable=0", ">alphaBlending=0", ">saverEnable=1"}));
}

// The application object has to exist before any test builds a widget, and it lives until the last
// test has run.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
