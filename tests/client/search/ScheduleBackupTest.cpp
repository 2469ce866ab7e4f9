/*
 * Checks the fixed look of the backup dialog and that using it leaves its table alone. The first
 * test compares headers, widths, selection rules and buttons with literal values, then shows the
 * dialog and saves a picture of it. The second takes a snapshot of the table's texts, clicks
 * buttons and sends a double click, and compares with that snapshot while the dialog is open and
 * again after both ways of closing it.
 */
#include "client/devices/WidgetTableDragAndDrop.h"
#include "client/search/DialogScheduleBackup.h"
#include "tests/tools/Shots.h"

#include <QHeaderView>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QStringList cells(const QTableWidget *t)
{
    // Entries run row by row, so with seven columns cell (0, 3) is entry 3. A cell without an item
    // gives an empty string, which keeps one entry per cell.
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c)
            out << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return out;
}

TEST(ScheduleBackupDialog, SevenColumnsWithTheirTextsAndWidths)
{
    DialogScheduleBackup dialog;
    EXPECT_EQ(dialog.windowTitle(), "Schedule Backup");
    EXPECT_EQ(dialog.size(), QSize(987, 416));
    WidgetTableDragAndDrop *t = dialog.Table();
    // A wrong count stops the test here, since the loop below dereferences a header item for each
    // of the seven columns.
    ASSERT_EQ(t->columnCount(), 7);
    const QList<std::pair<QString, int>> columns = {{"Backup name", 150},      {"Device name", 150},
                                                    {"Address", 150},          {"Period of backup", 150},
                                                    {"Shedule Time", 120},     {"Backup Start", 120},
                                                    {"Period of data", -1}};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(t->horizontalHeaderItem(c)->text(), columns[c].first) << c;
        // The -1 marks the stretching last column, which has no fixed width to compare.
        if (columns[c].second > 0)
            EXPECT_EQ(t->columnWidth(c), columns[c].second) << c;
    }
    QHeaderView *header = t->horizontalHeader();
    EXPECT_EQ(header->objectName(), "tableWidget_BackupHHeader");
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(header->sectionResizeMode(6), QHeaderView::Stretch);
    EXPECT_EQ(t->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(t->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(t->dragDropMode(), QAbstractItemView::DropOnly);
    EXPECT_EQ(t->rowCount(), 1);
    EXPECT_EQ(cells(t).size(), 7);
    EXPECT_EQ(cells(t).count(cells(t).first()), 7); // one placeholder in every cell
    QStringList buttons;
    for (const char *name : {"pushButton_Add", "pushButton_Edit", "pushButton_Delete", "pushButton_Close"}) {
        auto *b = dialog.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->minimumSize(), QSize(120, 25));
        EXPECT_EQ(b->maximumSize(), QSize(120, 25));
        buttons << b->text();
    }
    EXPECT_EQ(buttons, QStringList({"Add", "Edit", "Delete", "Close"}));
    dialog.show();
    SaveShot(&dialog, QStringLiteral("schedule-backup.png"));
}

TEST(ScheduleBackupDialog, ButtonsChangeNothingAndClosingOnlyHides)
{
    DialogScheduleBackup dialog;
    dialog.show();
    WidgetTableDragAndDrop *t = dialog.Table();
    const QStringList before = cells(t);
    for (const char *name : {"pushButton_Add", "pushButton_Edit", "pushButton_Delete"})
        dialog.findChild<QPushButton *>(QLatin1String(name))->click();
    t->setCurrentCell(0, 3);
    // The signal is sent directly, so no screen position has to be worked out for the cell.
    emit t->cellDoubleClicked(0, 3);
    EXPECT_EQ(cells(t), before);
    EXPECT_TRUE(dialog.isVisible());

    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Close"))->click();
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    // close() returns false when the close event is ignored, so the dialog has to hide itself
    // while refusing the event.
    EXPECT_FALSE(dialog.close()); // the window's close button hides it, the window stays
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(cells(t), before);
}

} // namespace
