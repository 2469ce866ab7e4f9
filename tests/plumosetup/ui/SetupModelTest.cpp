// The editor's plain pieces: texts by id, captions, row geometry, header rule, option stepping,
// calendar cells and colours.
#include "plumosetup/ui/CalendarCells.h"
#include "plumosetup/ui/ChoiceList.h"
#include "plumosetup/ui/SetupGeometry.h"
#include "plumosetup/ui/SetupStyle.h"
#include "plumosetup/ui/SetupText.h"

#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Checks the parts of the editor that need no widget: text lookup, captions, rectangles, option
// stepping, calendar cells and colours. Each test feeds fixed inputs to plain functions or to a
// local ChoiceList and compares the results, so the tests share no state and can run in any order.
// Bad ids, languages and indexes are part of the inputs, because these functions answer them with
// an empty text, a clamped index or -1.
TEST(SetupText, TableByIdAndLanguage)
{
    struct Case {
        int id;
        int language;
        QString text;
    };
    const Case cases[] = {
        {0, 0, QStringLiteral("Setup")},
        {1, 0, QString::fromUtf8("▶")},
        {1, 1, QString::fromUtf8("▶")},
        {1, 2, QString::fromUtf8("▶")},
        {24, 0, QStringLiteral("    Camera Name")},
        {229, 0, QStringLiteral("DVR Name && ID")},
        {397, 0, QStringLiteral("Hard numbers")},
        {21, 0, QString()},  // an id without text
        {401, 0, QString()},
        {402, 1, QString::fromUtf8("入力したパスワードを保存するには「%1」を押してください。")},
        {417, 1, QString::fromUtf8("最初から")},
        {428, 2, QString::fromUtf8("설정이 적용되었습니다: 레코더의 응답이 늦게 도착했습니다.")},
        {431, 0, QString()}, // past the tables
        {-1, 0, QString()},
        {0, 3, QString()},   // unknown language
        {0, -1, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSetupText(c.id, c.language), c.text) << c.id << "/" << c.language;

    // All three tables hold the same 269 ids, indents kept.
    int count = 0;
    // Only English texts are counted. As each id must be empty or filled alike in all languages,
    // the total of 269 then holds for the other two tables as well.
    for (int id = 0; id <= 430; ++id) {
        const QString en = GetSetupText(id, 0);
        count += !en.isEmpty();
        for (int language : {1, 2}) {
            const QString other = GetSetupText(id, language);
            EXPECT_EQ(en.isEmpty(), other.isEmpty()) << id << "/" << language;
            // Counts leading spaces as the length lost by removing them: "    Camera Name" goes
            // from 15 to 11 characters, an indent of 4.
            const auto indent = [](const QString& t) { return t.size() - QString(t).remove(QRegularExpression("^ +")).size(); };
            EXPECT_EQ(indent(en), indent(other)) << id << "/" << language;
        }
    }
    EXPECT_EQ(count, 269);
    EXPECT_NE(GetSetupText(13, 1), GetSetupText(13, 0)) << "Japanese wording of its own";
    EXPECT_NE(GetSetupText(13, 2), GetSetupText(13, 0));
}

TEST(SetupText, CaptionShowsOneAmpersand)
{
    // Qt buttons take a single & as a shortcut mark, so the table doubles it. A caption drawn as
    // plain text needs the pair folded to one, while a lone & stays.
    EXPECT_EQ(SetupCaption(QStringLiteral("DVR Name && ID")), QStringLiteral("DVR Name & ID"));
    EXPECT_EQ(SetupCaption(QStringLiteral("Software Upgrade & More")), QStringLiteral("Software Upgrade & More"));
    EXPECT_EQ(SetupCaption(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(SetupGeometry, RowsMenuAndHeader)
{
    EXPECT_EQ(SetupGeometry::rowHeight(400), 30);
    EXPECT_EQ(SetupGeometry::rowHeight(200), 18);
    // Rows start at y 50 and are one pixel apart: with a height of 18 they lie at 50, 69 and 88.
    // Each column is half the width less 10, so 600 gives 290.
    EXPECT_EQ(SetupGeometry::rowButton(0, 600, 200), QRect(0, 50, 290, 18));
    EXPECT_EQ(SetupGeometry::rowButton(1, 600, 200).y(), 69);
    EXPECT_EQ(SetupGeometry::rowButton(2, 600, 200).y(), 88);
    EXPECT_EQ(SetupGeometry::rowValue(2, 600, 200), QRect(300, 88, 290, 18));
    // The two buttons leave a gap of 10 around the middle, 295 to 305 at width 600, and end at the
    // bottom edge: 378 + 22 = 400.
    EXPECT_EQ(SetupGeometry::previousButton(600, 400), QRect(195, 378, 100, 22));
    EXPECT_EQ(SetupGeometry::applyButton(600, 400), QRect(305, 378, 100, 22));
    // At 260 the formula gives exactly 30, the cap; 400 and 900 would give more and stay at 30.
    for (int h : {100, 200, 260, 400, 900})
        EXPECT_EQ(SetupGeometry::menuRowHeight(h), std::min((h - 20) / 8, 30)) << h;
    EXPECT_EQ(SetupGeometry::menuButton(2, 700, 180), QRect(20, 50 + 2 * 21, 670, 20));
    EXPECT_EQ(SetupGeometry::menuPage(700, 500), QRect(20, 0, 670, 490));

    const QString setup = QStringLiteral("Setup");
    // A blank row text keeps the old header, so a row without a caption does not wipe it.
    EXPECT_EQ(SetupGeometry::headerText(setup, QStringLiteral("old"), QStringLiteral("    ")), QStringLiteral("old"));
    EXPECT_EQ(SetupGeometry::headerText(setup, QStringLiteral("old"), QString()), QStringLiteral("old"));
    EXPECT_EQ(SetupGeometry::headerText(setup, QString(), QStringLiteral("    Camera Name")),
              QStringLiteral("Setup - Camera Name"));
}

TEST(ChoiceList, SelectStepAndRange)
{
    ChoiceList list;
    EXPECT_FALSE(list.select(2));
    EXPECT_EQ(list.stepBack(), -1);
    EXPECT_EQ(list.stepForward(), -1);
    for (const char* t : {"a", "b", "c", "d"})
        list.add(QString::fromLatin1(t));
    struct Step {
        int select;
        int expected;
    };
    for (const Step& s : {Step {-5, 0}, Step {99, 3}, Step {2, 2}}) {
        list.select(s.select);
        EXPECT_EQ(list.selected(), s.expected) << s.select;
    }
    list.select(0);
    // Selecting clamps, but stepping wraps: back from 0 gives 3, and forward from there gives 0.
    EXPECT_EQ(list.stepBack(), 3);
    EXPECT_EQ(list.stepForward(), 0);

    ChoiceList ports;
    // The second argument is a count, not the last value: 65536 entries from 0 end at 65535.
    ports.setRange(0, 65536);
    EXPECT_EQ(ports.count(), 65536);
    ports.select(65535);
    EXPECT_EQ(ports.text(65535), QStringLiteral("65535"));
    EXPECT_EQ(ports.stepForward(), 0);
    EXPECT_EQ(ports.text(ports.selected()), QStringLiteral("0"));
    EXPECT_EQ(ports.stepBack(), 65535);
    EXPECT_EQ(ports.text(70000), QString());
    ChoiceList grown;
    // Entries can follow a range: 1 and 2 become "CH 1" and "CH 2", and "ALL" gets index 2.
    grown.setRange(1, 2, QStringLiteral("CH %1"));
    grown.add(QStringLiteral("ALL"));
    EXPECT_EQ(grown.count(), 3);
    EXPECT_EQ(grown.text(1), QStringLiteral("CH 2"));
    EXPECT_EQ(grown.text(2), QStringLiteral("ALL"));
}

TEST(CalendarCells, MonthsLayOut)
{
    struct Case {
        int year, month, first, last;
    };
    // The last cell is the first plus the days less one: February 2024 gives 4 + 29 - 1 = 32. 2000
    // is a leap year and 1900 is not, and March 2025 reaches cell 36, in the sixth week.
    for (const Case& c : {Case {2024, 2, 4, 32}, Case {2023, 2, 3, 30}, Case {2025, 3, 6, 36}, Case {2000, 2, 2, 30},
                          Case {1900, 2, 4, 31}}) {
        int shown = 0, firstCell = -1, lastCell = -1;
        for (int cell = 0; cell < CalendarCells::kCells; ++cell) {
            const int day = CalendarCells::dayOfCell(cell, c.year, c.month);
            // Day 0 marks a cell outside the month.
            if (!day)
                continue;
            if (firstCell < 0)
                firstCell = cell;
            lastCell = cell;
            EXPECT_EQ(day, ++shown) << c.year << "-" << c.month;
        }
        EXPECT_EQ(firstCell, c.first) << c.year << "-" << c.month;
        EXPECT_EQ(lastCell, c.last) << c.year << "-" << c.month;
        // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0, the first column.
        EXPECT_EQ(firstCell, QDate(c.year, c.month, 1).dayOfWeek() % 7);
    }
}

TEST(SetupStyle, ColourRefsKeepRedAndBlue)
{
    struct Case {
        quint32 ref;
        QColor color;
    };
    // The greys read the same with red and blue swapped; the other three colours are the ones that
    // would show a swap.
    for (const Case& c : {Case {SetupStyle::kBackground, QColor(0xEB, 0xEB, 0xEB)},
                          Case {SetupStyle::kAccent, QColor(0x6E, 0x84, 0x9A)},
                          Case {SetupStyle::kHighlight, QColor(0xFF, 0xCC, 0x33)},
                          Case {SetupStyle::kFacePressed, QColor(0xC8, 0x9A, 0x33)},
                          Case {SetupStyle::kText, QColor(0x72, 0x72, 0x72)}})
        EXPECT_EQ(SetupStyle::color(c.ref), c.color) << std::hex << c.ref;
    EXPECT_EQ(SetupStyle::fontFamily(1), QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(SetupStyle::fontFamily(2), QStringLiteral("Noto Sans CJK KR"));
}
