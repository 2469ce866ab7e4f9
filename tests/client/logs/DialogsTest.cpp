/*
 * Tests the message box, wait, error list and about dialogs through their widgets and public
 * results. A message box is run modally in two ways: a queued action closes it from inside the
 * event loop, or a ScriptedMessages object supplies the answers and records what was shown. The
 * wait dialog is ticked by direct calls, so no test depends on real time.
 */
#include "tests/client/logs/TestPrinters.h"
#include "client/logs/DialogAbout.h"
#include "client/logs/DialogErrorMessage.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/DialogWait.h"
#include "client/logs/MessagePresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The row of buttons from left to right, by their texts.
QStringList buttonRow(DialogMessageBox &box)
{
    // The layout order is read, not the order of creation, and hidden buttons are included.
    auto *row = box.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout_Button"));
    QStringList texts;
    for (int i = 0; i < row->count(); ++i) {
        // Spacers have no widget; qobject_cast passes that null on, and they are skipped together
        // with anything that is not a button.
        if (auto *b = qobject_cast<QPushButton *>(row->itemAt(i)->widget()))
            texts << b->text();
    }
    return texts;
}

// Runs the box really modally and lets `act` close it from the event loop.
template <typename Act>
int runModal(DialogMessageBox &box, Act act)
{
    // The timer is queued before exec() blocks and fires once its loop runs. The action has to
    // close the box, or exec() would not return. Capturing by reference works because this
    // function stays on the stack until then.
    QTimer::singleShot(0, &box, [&] { act(box); });
    return box.exec();
}

// The return value of exec() tells only accepted from rejected, while GetResult() names the
// button: Cancel 0, OK 1, then added buttons from 2 upwards, so the third gives 4. Escape and
// closing the window count as Cancel.
TEST(DialogMessageBox, ResultTable)
{
    struct Case
    {
        const char *what;
        std::function<void(DialogMessageBox &)> act;
        int exec;
        int result;
    } cases[] = {
        {"OK", [](DialogMessageBox &b) { b.findChild<QPushButton *>("pushButton_OK")->click(); }, 1, 1},
        {"Cancel", [](DialogMessageBox &b) { b.findChild<QPushButton *>("pushButton_Cancel")->click(); }, 0, 0},
        {"Escape", [](DialogMessageBox &b) { QTest::keyClick(&b, Qt::Key_Escape); }, 0, 0},
        {"close", [](DialogMessageBox &b) { b.close(); }, 0, 0},
        {"first added", [](DialogMessageBox &b) { b.findChildren<QPushButton *>("m_apPushButtonList")[0]->click(); }, 1, 2},
        {"third added", [](DialogMessageBox &b) { b.findChildren<QPushButton *>("m_apPushButtonList")[2]->click(); }, 1, 4},
    };
    for (const Case &c : cases) {
        // Each case needs a new box, since added buttons and the result belong to the box. All
        // three buttons are added every time so that index 2 exists.
        DialogMessageBox box;
        box.SetMessage(QStringLiteral("Question?"));
        box.AddButton(QStringLiteral("Open"));
        box.AddButton(QStringLiteral("Two"));
        box.AddButton(QStringLiteral("Three"));
        EXPECT_EQ(runModal(box, c.act), c.exec) << c.what;
        EXPECT_EQ(box.GetResult(), c.result) << c.what;
    }
}

TEST(DialogMessageBox, AddedButtonsStandBetweenOkAndCancelAndAFourthIsIgnored)
{
    DialogMessageBox box;
    for (const char *t : {"A", "B", "C", "D"})
        box.AddButton(QLatin1String(t));
    EXPECT_EQ(buttonRow(box), (QStringList{"OK", "A", "B", "C", "Cancel"}));
    // Added buttons share one object name, so findChildren returns them together, in the order
    // they were added.
    auto added = box.findChildren<QPushButton *>(QStringLiteral("m_apPushButtonList"));
    ASSERT_EQ(added.size(), 3);
    EXPECT_EQ(added[0]->toolTip(), QStringLiteral("A"));
    EXPECT_EQ(added[0]->size(), QSize(100, 23));
    EXPECT_EQ(added[0]->focusPolicy(), Qt::NoFocus);
}

TEST(DialogMessageBox, CheckBoxFollowsClicksAndMessagesStayPlainText)
{
    DialogMessageBox box;
    box.SetCheckBox(false, QStringLiteral("Do not display again"));
    // The markup, quotes and line break check that device texts are shown literally: with
    // PlainText the tags are not interpreted.
    box.SetMessage(QStringLiteral("<b>cam</b> : \"x\"\nline two"));
    auto *check = box.findChild<QCheckBox *>(QStringLiteral("checkBox_message"));
    // The box is never shown in this test, so isHidden() is asked instead of isVisible().
    EXPECT_FALSE(check->isHidden());
    EXPECT_FALSE(box.IsCheckBoxChecked());
    check->click();
    EXPECT_TRUE(box.IsCheckBoxChecked());
    auto *label = box.findChild<QLabel *>(QStringLiteral("label_Message"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_FALSE(label->wordWrap());
}

// Delivers the event at once, without the window system. The second button argument is the set
// still held down, which is empty on release.
void sendMouse(QWidget *to, QEvent::Type type, QPoint local, QPoint global)
{
    QMouseEvent e(type, QPointF(local), QPointF(global), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

// Press on a child (in dialog coordinates), move the cursor by (30, 20), release; returns how far the box moved.
QPoint dragFrom(DialogMessageBox &box, const char *childName)
{
    auto *child = box.findChild<QWidget *>(QLatin1String(childName));
    // The events go to the box itself, not the child, so the child's centre is converted to box
    // coordinates.
    const QPoint at = child->mapTo(&box, child->rect().center());
    const QPoint before = box.pos();
    sendMouse(&box, QEvent::MouseButtonPress, at, {100, 100});
    // Only the global position changes, from (100, 100) to (130, 120). A box that follows the
    // cursor therefore moves by (30, 20).
    sendMouse(&box, QEvent::MouseMove, at, {130, 120});
    sendMouse(&box, QEvent::MouseButtonRelease, at, {130, 120});
    sendMouse(&box, QEvent::MouseMove, at, {200, 200}); // after the release nothing follows the cursor
    return box.pos() - before;
}

TEST(DialogMessageBox, DragsOnlyByTheShownTitle)
{
    DialogMessageBox box;
    box.SetMessage(QStringLiteral("Message text"));
    box.show();
    EXPECT_EQ(dragFrom(box, "label_Message"), QPoint(0, 0));
    box.ShowTitleBar();
    // Showing the title bar changes the layout. Activating it now gives the title label its real
    // place before dragFrom() takes its centre.
    box.layout()->activate();
    EXPECT_EQ(dragFrom(box, "label_Message"), QPoint(0, 0));
    EXPECT_EQ(dragFrom(box, "labelWindowTitle"), QPoint(30, 20));
}

TEST(ScriptedMessages, AnswersInOrderAndRecordsWhatWasShown)
{
    // Each pair holds the result to give and the state of the check box. The object must exist
    // before the first exec(), which then returns without a click.
    ScriptedMessages script({{2, false}, {1, true}});
    {
        DialogMessageBox box;
        box.SetMessage(QStringLiteral("Completed"));
        box.AddButton(QStringLiteral("Open"));
        // Result 2 stands for the first added button, so exec() still reports accepted, which is
        // 1.
        EXPECT_EQ(box.exec(), 1);
        EXPECT_EQ(box.GetResult(), 2);
    }
    {
        DialogMessageBox box;
        box.SetMessage(QStringLiteral("Notice"));
        box.SetCheckBox(false, QStringLiteral("Do not display again"));
        box.ShowTitleBar();
        EXPECT_EQ(box.exec(), 1);
        EXPECT_TRUE(box.IsCheckBoxChecked());
    }
    {
        DialogMessageBox box; // the script has run out: Cancel
        box.SetMessage(QStringLiteral("Delete?"));
        EXPECT_EQ(box.exec(), 0);
        EXPECT_EQ(box.GetResult(), 0);
    }
    // The box answered after the script ran out is recorded too. The count is asserted first
    // because the checks below index into the list.
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.messages(), (QStringList{"Completed", "Notice", "Delete?"}));
    EXPECT_EQ(script.shown()[0].addedButtons, QStringList{"Open"});
    EXPECT_EQ(script.shown()[1].checkBoxText, QStringLiteral("Do not display again"));
    EXPECT_TRUE(script.shown()[1].titleBar);
}

TEST(DialogWait, TickTable)
{
    DialogWait wait;
    // Tick number (1-based) -> progress value shown, dots after it.
    const struct
    {
        int tick;
        int value;
        // Every row fits value = (tick - 1) mod 40 and dots = (value + 1) / 4 rounded down, with
        // 10 wrapping to 0. Tick 36 gives 35 and 9 dots, tick 40 gives 39 and none.
        int dots;
    } table[] = {{1, 0, 0}, {3, 2, 0}, {4, 3, 1}, {8, 7, 2}, {36, 35, 9}, {39, 38, 9}, {40, 39, 0}, {41, 0, 0}, {44, 3, 1}};
    // Ticks add up over the rows on one dialog, so the table must be in rising order; going from
    // row 3 to row 4 makes a single call.
    int done = 0;
    for (const auto &row : table) {
        for (; done < row.tick; ++done)
            wait.OnTimerWait();
        EXPECT_EQ(wait.ProgressValue(), row.value) << row.tick;
        EXPECT_EQ(wait.LabelText(), QStringLiteral("Wait ") + QString(row.dots, QLatin1Char('.'))) << row.tick;
    }
    // A new text replaces the words but does not restart the count.
    wait.SetWaitText(QStringLiteral("Apply"));
    wait.OnTimerWait();
    EXPECT_EQ(wait.LabelText(), QStringLiteral("Apply.")); // tick 45: the new tick is 5
}

TEST(DialogErrorMessage, RowsNamesAndRepeats)
{
    DialogErrorMessage dialog;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    const QString failed = QStringLiteral("Gate : \"Login failed\" error occurred.");
    dialog.AddMessage(QStringLiteral("Gate"), failed);
    dialog.AddMessage(QStringLiteral("Gate"), failed); // a device that keeps failing: one row
    // The same name with a different text gets its own row, which is why "Gate" appears twice in
    // the name list.
    dialog.AddMessage(QStringLiteral("Gate"), QStringLiteral("Gate : \"Busy\" error occurred."));
    dialog.AddMessage(QStringLiteral("Yard"), QStringLiteral("Yard : \"<i>x</i>\" error occurred."));
    QTableWidget *table = dialog.Table();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("Yard : \"<i>x</i>\" error occurred."));
    EXPECT_EQ(table->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(dialog.GetErrorList(), (QStringList{"Gate", "Gate", "Yard"}));
    EXPECT_EQ(table->horizontalHeader()->sectionSize(0), 200);

    dialog.show();
    // Rejecting must neither clear the list nor look like a confirmation, so the rows are checked
    // before Ok is pressed.
    dialog.reject(); // the frame's close button: rows stay, no accepted()
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(table->rowCount(), 3);
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_Ok"))->click();
    EXPECT_EQ(accepted.count(), 1);
    // Clearing has to empty the table and the name list together.
    dialog.DelMessageListAll();
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(dialog.GetErrorList().isEmpty());
}

TEST(DialogAbout, TextsComeFromTheBuildConstants)
{
    DialogAbout about;
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("label_Title"))->text(), QStringLiteral("Tessar"));
    // The whole label is compared, so a new version or build constant means changing this text as
    // well.
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("label_Copylight"))->text(),
              QStringLiteral("Version : 1,0,6,4 ( Built on 2017/05/11 )"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
}

} // namespace
