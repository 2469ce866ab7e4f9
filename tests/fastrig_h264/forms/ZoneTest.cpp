#include "tests/fastrig_common/forms/FormsApp.h"
#include "tests/fastrig_common/forms/FormChecks.h"

#include "fastrig_common/forms/ZoneGridWidget.h"
#include "fastrig_h264/EventSection.h"
#include "fastrig_h264/forms/MotionDetectionZoneForm.h"
#include "tests/tools/WatchedFifo.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Cells = QVector<QVector<bool>>;

Cells only(int row, int column)
{
    Cells c(18, QVector<bool>(22, false));
    c[row][column] = true;
    return c;
}

TEST(FastrigZone, CellsAndBytes)
{
    EventSection ev(16);
    ev.Fill(ev.ZoneAt(0), 50, 0xFF);
    const Cells all = ConvertArraytoCtrlFormat(ev, 0);
    EXPECT_EQ(PackZoneCells(all), QByteArray(49, '\xFF') + QByteArray(1, '\x0F'));
    EXPECT_EQ(PackZoneCells(only(0, 0)), QByteArray(1, '\x01') + QByteArray(49, '\0'));
    EXPECT_EQ(PackZoneCells(only(17, 21)), QByteArray(49, '\0') + QByteArray(1, '\x08'));
    Cells row0(18, QVector<bool>(22, false));
    row0[0] = QVector<bool>(22, true);
    EXPECT_EQ(PackZoneCells(row0).left(3), QByteArray::fromHex("FFFF3F"));
    // The four upper bits of byte 49 belong to no cell.
    ev.SetU8(ev.ZoneAt(0) + 49, 0x0F);
    EXPECT_EQ(ConvertArraytoCtrlFormat(ev, 0), all);
}

TEST(FastrigZone, DialogStoresOnlyItsChannel)
{
    ensureFormsApp();
    EventSection ev(16);
    for (int c = 0; c < 16; ++c)
        ev.Fill(ev.ZoneAt(c), 50, 0xFF);
    const QByteArray before = ev.bytes();
    {
        MotionDetectionZoneForm dialog(ev, 2, 0, false, 1);
        EXPECT_TRUE(dialog.RequestedPicture().isEmpty()); // no picture without a direct link
        dialog.Zone()->setZone(only(17, 21));
        dialog.Zone()->toggleRectangle(QPoint(0, 0), QPoint(1, 0)); // off cells turned on by a drag
        dialog.SaveZone();
    }
    EXPECT_EQ(ev.Bytes(ev.ZoneAt(2), 50), QByteArray(1, '\x03') + QByteArray(48, '\0') + QByteArray(1, '\x08'));
    QByteArray expected = before;
    expected.replace(ev.ZoneAt(2), 50, ev.Bytes(ev.ZoneAt(2), 50));
    EXPECT_EQ(ev.bytes(), expected);
    {
        MotionDetectionZoneForm cancelled(ev, 3, 0, false, 1);
        cancelled.Zone()->setZone(only(0, 0));
        cancelled.reject(); // Cancel stores nothing
    }
    EXPECT_EQ(ev.Bytes(ev.ZoneAt(3), 50), QByteArray(50, '\xFF'));

    MotionDetectionZoneForm direct(ev, 11, 1, true, 1);
    EXPECT_TRUE(direct.RequestedPicture().endsWith("/tmp/KestrinImage_CH11.jpg"));
    direct.show();
    SaveShot(&direct, QStringLiteral("zone.png"));
}

// A FIFO at the capture's name leaves the plain grid at once.
TEST(FastrigZone, AFifoAtThePicturesNameLeavesThePlainGrid)
{
    ensureFormsApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KestrinImage_CH01.jpg"));
    WatchedFifo fifo(path, std::chrono::seconds(10));
    ASSERT_TRUE(fifo.made());
    ZoneGridWidget grid(18, 22);
    grid.setPicture(path);
    EXPECT_FALSE(grid.hasPicture());
    EXPECT_FALSE(fifo.waitedOn()) << "the dialog waited on the FIFO";
}

} // namespace
