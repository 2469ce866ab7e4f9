// The date and time page and the system information pages.
#include "plumosetup/pages/CDialogSetupSysInfo.h"
#include "plumosetup/pages/CDialogSetupSysSet.h"
#include "plumosetup/pages/CDialogSetupSysSetTime.h"
#include "plumosetup/pages/CDialogSetupSysSetTimeDate.h"
#include "plumosetup/pages/CDialogSetupSysSetTimeTime.h"
#include "plumosetup/pages/InfoText.h"
#include "plumosetup/ui/CControlButtonEx.h"
#include "plumosetup/ui/CControlSetupItem.h"
#include "tests/plumosetup/pages/PageFixture.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace PageFixture;

// Drives the date and time page and the information pages through their widgets and reads the
// results from the rows and from the image the menu's parser holds. The time tests fix the page's
// clock first, load an image, then go through area 6 to sub-page 1005. Edits of the switch and the
// server name land in image bytes, while the two pickers change only what rows 4 and 5 show. The
// information rows come from a device block filled from login and status bytes, and showing them
// leaves the image unmodified.
TEST(TimePage, NtpZoneAndServer)
{
    CDialogSetupSysSetTime::SetClock([] { return QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9)); });
    Editor e(4);
    QByteArray image = fixture();
    // Byte 252 is the switch that row 3 shows; 5 instead of 1 checks that another non-zero value
    // still reads ON.
    image[252] = 5;
    image[242] = 13;
    e.menu->SetSetupData(image);
    auto* area = e.open<CDialogSetupSysSet>(6);
    area->RowButton(2)->click();
    auto* time = static_cast<CDialogSetupSysSetTime*>(area->SubPage(1005));
    ASSERT_TRUE(time);
    EXPECT_EQ(time->ValueControl(3)->centreButton()->text(), QStringLiteral("ON"));
    EXPECT_FALSE(time->RowButton(4)->isVisible());
    EXPECT_TRUE(time->RowButton(7)->isVisible());
    EXPECT_EQ(time->RowButton(7)->geometry().y(), time->RowButton(4)->geometry().y()) << "in row 4's place";
    EXPECT_FALSE(time->RowButton(6)->isVisible()) << "the apply row goes with the date and time rows";
    EXPECT_EQ(time->ValueControl(2)->centreButton()->text(), QStringLiteral(" Tokyo/Osaka +9"));
    EXPECT_EQ(time->ValueControl(4)->GetText(), QStringLiteral("2024 / 02 / 29"));
    EXPECT_EQ(time->ValueControl(5)->GetText(), QStringLiteral("07 : 05 : 09"));

    // SetText does not report a change, so the handler is called by hand. The text starts at byte
    // 256 with two bytes per unit: of the 70 letters the last one kept is unit 63, at 256 + 2 * 63
    // = 256 + 126.
    time->ValueControl(7)->SetText(QString(70, QLatin1Char('n')));
    time->OnTextChanged(time->ValueControl(7));
    EXPECT_EQ(quint8(e.menu->Parser().Image()[256 + 126]), 'n') << "64 units kept";
    time->OnValueChanged(time->ValueControl(3), 0);
    EXPECT_EQ(quint8(e.menu->Parser().Image()[252]), 0);
    EXPECT_TRUE(time->RowButton(4)->isVisible());
    EXPECT_FALSE(time->RowButton(7)->isVisible());
    // The clock is static and outlives the page, so an empty function takes the fixed time out
    // again for later tests.
    CDialogSetupSysSetTime::SetClock({});
}

// The date and time pickers, through their buttons: what they choose shows in rows 4 and 5, and "Apply Date /
// Time" says that nothing is sent; no byte of the image changes.
TEST(TimePage, PickersShowTheirChoiceAndApplySaysNothingIsSent)
{
    CDialogSetupSysSetTime::SetClock([] { return QDateTime(QDate(2024, 2, 29), QTime(7, 5, 9)); });
    Editor e(4);
    QByteArray image = fixture();
    // With the switch off, rows 4, 5 and 6 are visible and can take the clicks below.
    image[252] = 0;
    e.menu->SetSetupData(image);
    auto* area = e.open<CDialogSetupSysSet>(6);
    QTest::mouseClick(area->RowButton(2), Qt::LeftButton);
    auto* time = static_cast<CDialogSetupSysSetTime*>(area->SubPage(1005));
    ASSERT_TRUE(time);
    // This copy keeps the old bytes even if the parser's image is written later, which makes the
    // comparison at the end meaningful.
    const QByteArray before = e.menu->Parser().Image();

    QTest::mouseClick(time->RowButton(4), Qt::LeftButton);
    CDialogSetupSysSetTimeDate* date = time->DatePage();
    ASSERT_TRUE(date);
    EXPECT_TRUE(date->isVisibleTo(time));
    EXPECT_EQ(date->ValueControl(0)->centreButton()->text(), QStringLiteral("2024"));
    QTest::mouseClick(date->ValueControl(0)->forwardButton(), Qt::LeftButton); // 2025: no 29 February
    // A chooser posts its change to the page instead of calling it, so events must run before
    // Chosen() is read.
    QApplication::processEvents();
    EXPECT_EQ(date->Chosen(), QDate(2025, 2, 28));
    CControlSetupItem* calendar = date->ValueControl(2);
    // The day is looked up by its text because its cell moves with the month: February 2025 starts
    // on a Saturday, cell 6, which puts the 14th in cell 19. If no cell matches, the count stops
    // at 42 and the assertion ends the test before a cell out of range is used.
    int cell = 0;
    while (cell < 42 && calendar->dayCell(cell)->text() != QStringLiteral("14"))
        ++cell;
    ASSERT_LT(cell, 42);
    QTest::mouseClick(calendar->dayCell(cell), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(date->Chosen(), QDate(2025, 2, 14));
    QTest::mouseClick(date->PreviousButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(time->ValueControl(4)->GetText(), QStringLiteral("2025 / 02 / 14"));
    EXPECT_TRUE(time->RowButton(6)->isVisible());

    QTest::mouseClick(time->RowButton(5), Qt::LeftButton);
    CDialogSetupSysSetTimeTime* clock = time->TimePage();
    ASSERT_TRUE(clock);
    QTest::mouseClick(clock->ValueControl(0)->backButton(), Qt::LeftButton);
    QApplication::processEvents();
    QTest::mouseClick(clock->PreviousButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(time->ValueControl(5)->GetText(), QStringLiteral("06 : 05 : 09"));

    EXPECT_TRUE(time->Note().isEmpty());
    QTest::mouseClick(time->RowButton(6), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(time->Note().startsWith(QStringLiteral("The recorder's clock is not set from here")))
        << time->Note().toStdString();
    EXPECT_EQ(e.menu->Parser().Image(), before);
    CDialogSetupSysSetTime::SetClock({});
}

TEST(InfoPages, TextsSizesAndDisks)
{
    struct Size {
        quint32 gb;
        const char* text;
    };
    // 1024 is still shown in GB and 1025 already in TB, with one decimal.
    for (const Size& s : {Size {1024, "1024 GB"}, Size {1025, "1.0 TB"}, Size {2000, "2.0 TB"}, Size {1800, "1.8 TB"},
                          Size {0, "0 GB"}})
        EXPECT_EQ(InfoText::size(s.gb), QString::fromLatin1(s.text)) << s.gb;
    EXPECT_EQ(InfoText::model(0), QString());
    EXPECT_EQ(InfoText::model(4), QString());
    EXPECT_EQ(InfoText::model(2), QStringLiteral("8CH DVR"));

    Editor e(4);
    QByteArray login(48 + 512, '\0');
    login[4] = 3, login[8] = 4, login[9] = 2, login[10] = 1;
    // Bytes 12 to 15 are now 1, 0, 0, 4, which row 1 shows as 1.0.0.4.
    login[12] = 1, login[15] = 4;
    const char mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    for (int i = 0; i < 6; ++i)
        login[16 + i] = mac[i];
    QByteArray status(96, '\0');
    // 200 would be -56 in a signed char, so the percent row shows whether the byte is read as
    // unsigned.
    status[1] = char(200);
    status[8] = 3, status[9] = 3, status[10] = 2;
    status[64] = char(0xE8), status[65] = 0x03;             // disk 0: 1000 GB
    // Each disk takes four bytes, size then used space, low byte first: 0x03E8 is 1000. Two
    // counted disks give 2000 GB, shown as 2.0 TB, and 2000 - 200 = 1800 GB free, shown as 1.8 TB.
    status[68] = char(0xE8), status[69] = 0x03, status[70] = char(200); // disk 1: 1000 GB, 200 used
    status[72] = char(0xE8), status[73] = 0x03;             // disk 2 unformatted: not counted
    DeviceInfoBlock info;
    info.fillFromLogin(login);
    info.fillFromStatus(status);
    e.menu->CopyDeviceInfo(info.bytes());
    auto* page = e.open<CDialogSetupSysInfo>(7);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->ValueControl(0)->GetText(), QStringLiteral("16CH DVR"));
    EXPECT_EQ(page->ValueControl(1)->GetText(), QStringLiteral("1.0.0.4"));
    EXPECT_EQ(page->ValueControl(2)->GetText(), QStringLiteral("PAL"));
    EXPECT_EQ(page->ValueControl(3)->GetText(), QStringLiteral("2"));
    EXPECT_EQ(page->ValueControl(4)->GetText(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    page->RowButton(6)->click();
    CDialogSetupBase* hdd = page->SubPage(1009);
    ASSERT_TRUE(hdd);
    EXPECT_EQ(hdd->ValueControl(2)->GetText(), QStringLiteral("2.0 TB"));
    EXPECT_EQ(hdd->ValueControl(3)->GetText(), QStringLiteral("1.8 TB"));
    EXPECT_EQ(hdd->ValueControl(4)->GetText(), QStringLiteral("200 %")) << "an unsigned percent";
    EXPECT_FALSE(e.menu->Parser().IsModified()) << "information pages write nothing";
}
