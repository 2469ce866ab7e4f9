// The upgrade dialog against the recorder simulator on 127.0.0.1: the PRTC recorder's upload, refusal and
// write error, and the Focus recorder that restarts after writing.
#include "client/logs/MessagePresenter.h"
#include "tests/tools/BytesRead.h"
#include "client/logs/QFileDialogExt.h"
#include "client/logs/upgrade/DialogUpgrade.h"
#include "client/logs/upgrade/TickTimer.h"
#include "client/logs/upgrade/UpgradeStatus.h"
#include "client/net/TextField.h"
#include "client/net/focus/FocusRegistration.h"
#include "client/net/focus/FocusUpgrade.h"
#include "client/net/velmar/VelmarFirmware.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/WatchedFifo.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

class UpgradeSim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("TESSAR_DOCUMENTS_DIR", dir.path().toUtf8());
        RegisterVelmarClient();
        RegisterFocusClient();
    }
    void TearDown() override { QFileDialogExt::SetChooser({}); }

    // One recorder of the model on the simulator's port, in one group; the firmware file opened.
    std::unique_ptr<DialogUpgrade> Open(int model, quint16 port, const QString &password, const QByteArray &image)
    {
        DEVICEINFO d;
        d.wDeviceID = 0;
        d.btModel = quint8(model);
        TextField::Set(d.szDeviceName, sizeof d.szDeviceName, QStringLiteral("Recorder"));
        TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
        TextField::Set(d.szUser, sizeof d.szUser, QStringLiteral("admin"));
        TextField::Set(d.szPassword, sizeof d.szPassword, password);
        d.wLivePort = port;
        devices = {d};
        GROUPINFO g;
        g.awDeviceID[g.wDeviceCount++] = 0;
        const QString path = dir.filePath(QStringLiteral("firmware%1.bin").arg(++files));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(image);
        f.close();
        QFileDialogExt::SetChooser([path](const QFileDialogExt::Request &) { return path; });
        auto owned = std::make_unique<ManualTickTimer>();
        timer = owned.get();
        auto dialog = std::make_unique<DialogUpgrade>(nullptr, std::move(owned));
        dialog->SetDeviceList({g}, &devices);
        dialog->on_pushButton_Open_clicked();
        return dialog;
    }

    // Reads the version, checks the row and starts the upgrade; false when the check does not succeed.
    bool CheckAndStart(DialogUpgrade &dialog)
    {
        dialog.on_pushButton_CheckVersion_clicked();
        if (!TestLoop::waitFor([&] { return !dialog.Rows().empty() && dialog.Rows()[0].status == 2; }))
            return false;
        timer->fire();
        dialog.on_sectionClicked(true);
        ScriptedMessages messages({{1, false}});
        dialog.on_pushButton_UpgradeStart_clicked();
        return dialog.RunMode() == UpgradeTick::Upgrading;
    }

    // Waits for the row's final status, ticking once it is there.
    static int Finish(DialogUpgrade &dialog, ManualTickTimer &timer)
    {
        const auto final = [&] {
            const int s = dialog.Rows()[0].status;
            return s == UpgradeStatus::Success || UpgradeStatus::IsFinalOther(s);
        };
        EXPECT_TRUE(TestLoop::waitFor(final, 20000));
        timer.fire();
        return dialog.Rows()[0].status;
    }

    // Puts a file of `size` bytes in the place of the one opened, the image at its start or at its end and a hole
    // (no bytes on the disk) in the rest.
    bool MakeSparse(const QString &path, const QByteArray &image, qint64 size, bool atEnd)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(size)
            && f.seek(atEnd ? size - image.size() : 0) && f.write(image) == image.size();
    }

    QTemporaryDir dir;
    QList<DEVICEINFO> devices;
    ManualTickTimer *timer = nullptr;
    int files = 0;
};

// A PRTC package for 4-camera recorders: one part of kind 1 after the 16 model entries.
QByteArray PrtcPackage()
{
    const int data = 12 + 196 * 16;
    QByteArray f(data + 30000, '\x33');
    f.replace(0, data, QByteArray(data, '\0'));
    f.replace(0, 8, QByteArray::fromHex("0173707502000100"));
    qToLittleEndian<quint32>(1, f.data() + 12);         // model entry 0: 4 cameras
    qToLittleEndian<quint32>(1, f.data() + 16);         // its part 0: kind 1
    qToLittleEndian<quint32>(data, f.data() + 20);      // offset
    qToLittleEndian<quint32>(30000, f.data() + 24);     // size
    return f;
}


} // namespace

TEST_F(UpgradeSim, PrtcUploadRefusalAndWriteError)
{
    struct Case
    {
        const char *outcome;
        int status;
        const char *text;
        bool fifo = false; // a FIFO takes the file's place once it is opened: never waited on
        // The package at the start of a file larger than any package of the family, the rest a hole: refused before
        // it is read.
        bool oversized = false;
    };
    for (const Case c : {Case {"success", 7, "Upgrade success"}, Case {"refuse", 104, "Already upgrade Error"},
                         Case {"write-error", 100, "Write Error"}, Case {"success", 106, "Different file Error", true},
                         Case {"success", 109, "File too large Error", false, true}}) {
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--channels", "4", "--upgrade", c.outcome}, "secret1")) << sim.errors().toStdString();
        auto dialog = Open(8, sim.port(), "secret1", PrtcPackage());
        ASSERT_EQ(dialog->FieldText("lineEdit_ChannelCount"), "4");
        std::unique_ptr<WatchedFifo> fifo;
        if (c.fifo) {
            ASSERT_TRUE(QFile::remove(dialog->FirmwarePath()));
            fifo = std::make_unique<WatchedFifo>(dialog->FirmwarePath(), std::chrono::seconds(10));
            ASSERT_TRUE(fifo->made());
        }
        if (c.oversized)
            ASSERT_TRUE(MakeSparse(dialog->FirmwarePath(), PrtcPackage(), VelmarFirmware::kMaxPackageBytes + 1, false));
        const qint64 readBefore = BytesReadSoFar();
        ASSERT_TRUE(CheckAndStart(*dialog)) << c.outcome;
        EXPECT_FALSE(dialog->Table()->item(0, 4)->text().isEmpty()) << "the running version";
        EXPECT_EQ(Finish(*dialog, *timer), c.status) << c.outcome;
        if (c.oversized)
            EXPECT_LT(BytesReadSoFar() - readBefore, qint64(16) << 20) << "the file was read";
        EXPECT_EQ(dialog->Table()->item(0, 6)->text(), c.text);
        EXPECT_EQ(dialog->RunMode(), UpgradeTick::Idle) << c.outcome;
        EXPECT_EQ(dialog->Buttons(), (UpgradeTick::Buttons {true, true, false}));
        if (fifo)
            EXPECT_FALSE(fifo->waitedOn()) << "the upgrade waited on the FIFO";
    }
}

// A Focus image for 4-camera recorders.
QByteArray FocusImage()
{
    QByteArray image(150000, '\x66');
    image.replace(0, 4, QByteArray::fromHex("03010200"));
    image[image.size() - 5] = 4;
    image[image.size() - 2] = 34;
    return image;
}

TEST_F(UpgradeSim, FocusRecorderRestartsAfterWriting)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "focus", "--channels", "4", "--fps", "5", "--size", "176x144"}, "s3cret"))
        << sim.errors().toStdString();
    auto dialog = Open(5, sim.port(), "s3cret", FocusImage());
    ASSERT_EQ(dialog->FirmwareFamily(), 5);
    ASSERT_TRUE(CheckAndStart(*dialog));
    EXPECT_EQ(Finish(*dialog, *timer), 8);
    EXPECT_EQ(dialog->Table()->item(0, 6)->text(), "Restarted");
    EXPECT_EQ(dialog->RunMode(), UpgradeTick::Idle) << "restarted counts as finished";

    // The recorder is back: the next check reads the version it runs.
    ASSERT_TRUE(TestLoop::waitFor([&] { return DeviceLiveState(dialog->DeviceCopy(0)) == 0; })) << "the closed connection";
    dialog->on_pushButton_CheckVersion_clicked();
    ASSERT_TRUE(TestLoop::waitFor([&] { return dialog->Rows()[0].status == 2; }));
    timer->fire();
    EXPECT_EQ(dialog->Table()->item(0, 6)->text(), "Version Check Success");
    EXPECT_FALSE(dialog->Table()->item(0, 4)->text().isEmpty());
}

// A Focus image at the end of a file larger than any image of the family, the rest a hole: refused as too large
// before it is read, and nothing is sent.
TEST_F(UpgradeSim, FocusUpgradeOfAnOversizedFileIsRefusedUnread)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "focus", "--channels", "4", "--fps", "5", "--size", "176x144"}, "s3cret"))
        << sim.errors().toStdString();
    auto dialog = Open(5, sim.port(), "s3cret", FocusImage());
    ASSERT_EQ(dialog->FirmwareFamily(), 5);
    ASSERT_TRUE(MakeSparse(dialog->FirmwarePath(), FocusImage(), FocusUpgrade::kMaxImageBytes + 1, true));
    const qint64 readBefore = BytesReadSoFar();
    ASSERT_TRUE(CheckAndStart(*dialog));
    EXPECT_EQ(Finish(*dialog, *timer), 109);
    EXPECT_EQ(dialog->Table()->item(0, 6)->text(), "File too large Error");
    EXPECT_LT(BytesReadSoFar() - readBefore, qint64(16) << 20) << "the file was read";
    EXPECT_EQ(dialog->RunMode(), UpgradeTick::Idle);
}

// A FIFO that takes the file's place once it is opened fails the Focus upgrade at once.
TEST_F(UpgradeSim, FocusUpgradeFromAFifoFailsAtOnce)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "focus", "--channels", "4", "--fps", "5", "--size", "176x144"}, "s3cret"))
        << sim.errors().toStdString();
    auto dialog = Open(5, sim.port(), "s3cret", FocusImage());
    ASSERT_EQ(dialog->FirmwareFamily(), 5);
    ASSERT_TRUE(QFile::remove(dialog->FirmwarePath()));
    WatchedFifo fifo(dialog->FirmwarePath(), std::chrono::seconds(10));
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(CheckAndStart(*dialog));
    EXPECT_EQ(Finish(*dialog, *timer), 106);
    EXPECT_EQ(dialog->Table()->item(0, 6)->text(), "Different file Error");
    EXPECT_FALSE(fifo.waitedOn()) << "the upgrade waited on the FIFO";
}
