/*
 * Checks the H264 motion zone from its packed bytes up to the picture drawn under the grid. A zone
 * is 18 rows of 22 cells, packed row by row into 50 bytes with the lowest bit first. The dialog
 * tests edit a grid and compare the whole event section, so a write outside the chosen channel
 * shows. The picture tests put regular files, links and FIFOs at the capture's name and check both
 * what is drawn and that a FIFO was not waited on.
 */
#include "tests/fastrig_common/forms/FormsApp.h"
#include "tests/fastrig_common/forms/FormChecks.h"

#include "fastrig_common/forms/ZoneGridWidget.h"
#include "fastrig_h264/EventSection.h"
#include "fastrig_h264/forms/MotionDetectionZoneForm.h"
#include "tests/tools/WatchedFifo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Cells = QVector<QVector<bool>>;

// Builds a zone with a single cell on, so a test can tell which bit that cell packs into.
Cells only(int row, int column)
{
    Cells c(18, QVector<bool>(22, false));
    c[row][column] = true;
    return c;
}

TEST(FastrigZone, CellsAndBytes)
{
    // The 396 cells need 49 full bytes and four bits of a fiftieth. Cell (17, 21) is number 17 *
    // 22 + 21 = 395, which is byte 49, bit 3, hence 0x08; packing all cells gives 0x0F there
    // although 0xFF was stored.
    EventSection ev(16);
    ev.Fill(ev.ZoneAt(0), 50, 0xFF);
    const Cells all = ConvertArraytoCtrlFormat(ev, 0);
    EXPECT_EQ(PackZoneCells(all), QByteArray(49, '\xFF') + QByteArray(1, '\x0F'));
    EXPECT_EQ(PackZoneCells(only(0, 0)), QByteArray(1, '\x01') + QByteArray(49, '\0'));
    EXPECT_EQ(PackZoneCells(only(17, 21)), QByteArray(49, '\0') + QByteArray(1, '\x08'));
    Cells row0(18, QVector<bool>(22, false));
    row0[0] = QVector<bool>(22, true);
    // A row does not end on a byte boundary: 22 bits give FF FF and six bits of the third byte,
    // 3F, and row 1 goes on at bit 6.
    EXPECT_EQ(PackZoneCells(row0).left(3), QByteArray::fromHex("FFFF3F"));
    // The four upper bits of byte 49 belong to no cell.
    ev.SetU8(ev.ZoneAt(0) + 49, 0x0F);
    EXPECT_EQ(ConvertArraytoCtrlFormat(ev, 0), all);
}

TEST(FastrigZone, DialogStoresOnlyItsChannel)
{
    ensureFormsApp();
    EventSection ev(16);
    // With all channels full of ones, a stray write of zone data to a neighbour would clear bits
    // and be seen.
    for (int c = 0; c < 16; ++c)
        ev.Fill(ev.ZoneAt(c), 50, 0xFF);
    const QByteArray before = ev.bytes();
    {
        MotionDetectionZoneForm dialog(ev, 2, 0, false, 1);
        EXPECT_TRUE(dialog.RequestedPicture().isEmpty()); // no picture without a direct link
        dialog.Zone()->setZone(only(17, 21));
        // The point's x is the column: (0, 0) to (1, 0) turns on the first two cells of row 0,
        // which pack into 0x03. The cell set before it must survive as 0x08 in the last byte.
        dialog.Zone()->toggleRectangle(QPoint(0, 0), QPoint(1, 0)); // off cells turned on by a drag
        dialog.SaveZone();
    }
    EXPECT_EQ(ev.Bytes(ev.ZoneAt(2), 50), QByteArray(1, '\x03') + QByteArray(48, '\0') + QByteArray(1, '\x08'));
    // Only channel 2's 50 bytes are taken from the result, having been checked just above; the
    // rest must equal the state before the dialog.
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
    // Opening a FIFO for reading normally blocks until a writer comes, which would freeze the
    // dialog, so the grid has to turn the name down without waiting.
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

// The capture beside the program, as the dialog finds it: a regular file or a link to one shows, under the grid; a
// FIFO, even at the end of a link, leaves the plain grid at once.
TEST(FastrigZone, ThePictureShowsWhenItsNameIsALink)
{
    ensureFormsApp();
    enum class At { File, Link, LinkToLink, LinkToFifo };
    struct Case {
        const char* what;
        At at;
        bool shown;
    };
    const Case cases[] = {
        {"a regular file", At::File, true},
        {"a link to a JPEG", At::Link, true},
        {"a link to a link to a JPEG", At::LinkToLink, true},
        {"a link to a FIFO", At::LinkToFifo, false},
    };
    const int channel = 13;
    // This path is the program's own and not in the temporary directory, so the test creates its
    // folder and removes the picture itself.
    const QString path = MotionDetectionZoneForm::PicturePath(channel);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QTemporaryDir elsewhere;
    const QString jpeg = elsewhere.filePath(QStringLiteral("capture.jpg"));
    QImage green(352, 240, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    ASSERT_TRUE(green.save(jpeg, "JPG"));
    const QString link = elsewhere.filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(jpeg, link));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Neither copy nor link replaces an existing name, so the last case's entry has to go
        // first. Removing a link leaves its target, which later cases still use.
        QFile::remove(path);
        // Declared before the dialog, so the FIFO outlives it; it is set in the one case that
        // expects no picture, the branch that reads it below.
        std::unique_ptr<WatchedFifo> fifo;
        switch (c.at) {
        case At::File:
            ASSERT_TRUE(QFile::copy(jpeg, path));
            break;
        case At::Link:
            ASSERT_TRUE(QFile::link(jpeg, path));
            break;
        case At::LinkToLink:
            ASSERT_TRUE(QFile::link(link, path));
            break;
        case At::LinkToFifo:
            fifo = std::make_unique<WatchedFifo>(elsewhere.filePath(QStringLiteral("fifo.jpg")), std::chrono::seconds(10));
            ASSERT_TRUE(fifo->made());
            ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("fifo.jpg")), path));
            break;
        }
        EventSection ev(16); // no cell of the zone is on: the grid shows the picture or its plain ground alone
        MotionDetectionZoneForm dialog(ev, channel, 0, true, 1);
        dialog.show();
        const QImage shot = dialog.Zone()->grab().toImage();
        // Inside a cell, away from the grid's lines.
        const QColor middle = shot.pixelColor(int(shot.width() * 10.5 / 22), int(shot.height() * 8.5 / 18));
        if (c.shown) {
            // The bounds are loose because JPEG is lossy and need not give back the exact colour
            // (0, 200, 0).
            EXPECT_TRUE(middle.green() > 150 && middle.red() < 60 && middle.blue() < 60) << middle.name().toStdString();
            if (c.at == At::Link)
                SaveShot(&dialog, QStringLiteral("zone-linked-picture.png"));
        } else {
            EXPECT_EQ(middle, QColor(48, 48, 48)) << middle.name().toStdString();
            EXPECT_FALSE(fifo->waitedOn()) << "the dialog waited on the FIFO";
        }
    }
    QFile::remove(path);
}

} // namespace
