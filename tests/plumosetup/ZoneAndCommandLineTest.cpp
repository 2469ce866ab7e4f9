// The setup tool's command line, the zone grid and tiles of the video window, and which live frames
// the picture path decodes.
#include "plumosetup/DecodeContinuity.h"
#include "plumosetup/PlumoCommandLine.h"
#include "plumosetup/ZoneGrid.h"

#include <gtest/gtest.h>

TEST(PlumoCommandLine, Table)
{
    struct Case {
        QStringList args;
        QString title;
        QString address;
        int port;
        QString user;
    };
    const Case cases[] = {
        {{"-T", "RemoteSetup", "-N", "Office", "-A", "192.0.2.10", "-P", "9000", "-I", "admin"},
         "RemoteSetup - Office", "192.0.2.10", 9000, "admin"},
        {{"-A", "host", "-P"}, "", "host", 8000, ""},         // -P last
        {{"-P", "abc", "-I", "u"}, "", "", 0, "u"},            // not a number
        {{"-N", "Front Door", "-x", "-A", "h"}, "Front Door", "h", 8000, ""}, // one element keeps its blank
        {{"-N", "'Front", "-I", "it's"}, "Front", "", 8000, "it"}, // an unclosed quote, a cut at the apostrophe
        {{"-N", "'Front Door'", "-A", "'h'x"}, "Front Door", "h", 8000, ""},  // quoted values
        {{"-t", "lower", "-I", "a"}, "", "", 8000, "a"},       // flags compare with case
        {{}, "", "", 8000, ""},
    };
    for (const Case& c : cases) {
        const PlumoCommandLine line = PlumoCommandLine::parse(c.args);
        EXPECT_EQ(line.title, c.title) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.address, c.address) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.port, c.port) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.userId, c.user) << c.args.join(' ').toStdString();
    }
}

TEST(ZoneGrid, DragsFlipRectangles)
{
    const QSize client(660, 450);
    EXPECT_EQ(ZoneGrid::cellRect(1, 1, client), QRect(QPoint(30, 30), QPoint(60, 60)));
    ZoneGrid grid;
    ASSERT_TRUE(grid.flip({35, 35}, {95, 65}, client));
    for (int r = 0; r < ZoneGrid::kRows; ++r)
        for (int c = 0; c < ZoneGrid::kColumns; ++c)
            EXPECT_EQ(grid.cell(r, c), r >= 1 && r <= 2 && c >= 1 && c <= 3) << r << "," << c;
    const QByteArray mask = grid.mask();
    EXPECT_EQ(quint8(mask[4]), 0b1110);
    EXPECT_EQ(quint8(mask[8]), 0b1110);

    ZoneGrid one;
    one.flip({100, 100}, {110, 105}, client);
    EXPECT_TRUE(one.cell(3, 3));
    one.flip({95, 95}, {95, 95}, client);
    EXPECT_FALSE(one.cell(3, 3)) << "a second press in the cell flips it back";
    EXPECT_FALSE(one.flip({100, 100}, {50, 120}, client)) << "a release left of the press flips nothing";

    ZoneGrid full;
    full.setAll(true);
    full.flip({0, 0}, {60, 60}, client);
    EXPECT_FALSE(full.cell(0, 0));
    EXPECT_FALSE(full.cell(2, 2));
    EXPECT_TRUE(full.cell(3, 3));
    EXPECT_EQ(full.mask().mid(60), QByteArray(20, '\xFF')) << "rows outside the grid pass through";
    // Points beyond the client stay on the grid's last cell, never on bits past it.
    ZoneGrid edge;
    edge.flip({650, 440}, {2000, 2000}, client);
    EXPECT_TRUE(edge.cell(14, 21));
    EXPECT_EQ(edge.mask().count('\0'), 79);

    QByteArray bytes(80, '\0');
    bytes[79] = char(0x80);
    edge.setMask(bytes);
    EXPECT_EQ(edge.mask(), bytes);
}

TEST(TileLayout, SnapsNearEdges)
{
    const QSize client(643, 485);
    EXPECT_EQ(TileLayout::tile(0, 5, client), QRect(0, 0, 643, 485));
    // 4 x 4: W/4 = 160, the last column ends at 640 > 633 and snaps to 643.
    EXPECT_EQ(TileLayout::tile(3, 3, client), QRect(QPoint(480, 0), QPoint(642, 120)));
    EXPECT_EQ(TileLayout::tile(3, 15, client), QRect(QPoint(480, 363), QPoint(642, 484)));
    EXPECT_EQ(TileLayout::tile(3, 16, client), TileLayout::tile(3, 0, client)) << "tile t uses t mod n*n";
    const QSize exact(400, 400);
    EXPECT_EQ(TileLayout::tile(1, 1, exact), QRect(200, 0, 200, 200));
}

TEST(DecodeContinuity, WaitsForKeyFrames)
{
    DecodeContinuity c;
    EXPECT_FALSE(c.shouldDecode(2, 1, 0)) << "a P-frame before any key frame";
    EXPECT_TRUE(c.shouldDecode(2, 0, 1));
    // The key frame fails to decode: nothing is remembered, the P-frames after it are dropped.
    EXPECT_FALSE(c.shouldDecode(2, 1, 1));
    EXPECT_FALSE(c.shouldDecode(2, 2, 1));
    c.decoded(2, 0, 2);
    EXPECT_TRUE(c.shouldDecode(2, 1, 2));
    c.decoded(2, 1, 2);
    EXPECT_FALSE(c.shouldDecode(2, 2, 3)) << "a P-frame of another group";
    EXPECT_FALSE(c.shouldDecode(2, 3, 2)) << "a gap";
    EXPECT_TRUE(c.shouldDecode(2, 2, 2));
    EXPECT_FALSE(c.shouldDecode(20, 0, 1)) << "channel 20 never reaches a slot";
    c.decoded(20, 0, 1);
    EXPECT_FALSE(c.shouldDecode(-1, 0, 1));
}
