// The recorder log viewer: its rules, the export bytes, and a search against the simulated Velmar recorder.
#include "client/logs/MessagePresenter.h"
#include "client/net/LogData.h"
#include "client/net/TextField.h"
#include "client/net/focus/FocusRegistration.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/search/DialogLogView.h"
#include "client/search/DialogSelectDate.h"
#include "client/search/LogViewRules.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/Shots.h"

#include <QDateTime>
#include <QFile>
#include <QTableWidget>
#include <QTcpServer>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

using namespace LogViewRules;

TEST(LogViewRulesTable, DayRangeIsClampedToTenDays)
{
    const QDate d(2024, 3, 20);
    struct Row { bool start; QDate picked; QDate wantStart, wantEnd; };
    const Row rows[] = {
        {true, d.addDays(-20), d.addDays(-20), d.addDays(-11)}, // 20 days before the end: end = start + 9
        {true, d.addDays(-10), d.addDays(-10), d},              // 10 days apart: both stay
        {false, d.addDays(-12), d.addDays(-21), d.addDays(-12)}, // end 12 days before the start
        {true, QDate(), d, d},                                    // a cancelled dialog changes nothing
    };
    for (const Row &r : rows) {
        const Range in {d, d};
        const Range out = r.start ? PickStart(in, r.picked) : PickEnd(in, r.picked);
        EXPECT_EQ(out.start, r.wantStart) << r.picked.toString().toStdString();
        EXPECT_EQ(out.end, r.wantEnd) << r.picked.toString().toStdString();
    }
}

TEST(LogViewRulesTable, KindBoxesAndBits)
{
    Boxes b;
    EXPECT_EQ(KindBits(b), 0x0F);
    b = {false, true, false, false, false};
    b = ClickAll(b); // All while only System is checked clears every box
    EXPECT_FALSE(b.all || b.system || b.setup || b.network || b.event);
    EXPECT_EQ(KindBits(b), 0);
    b = ClickAll(b);
    EXPECT_TRUE(b.all && b.system && b.setup && b.network && b.event);
    b.network = false;
    EXPECT_FALSE(ClickKind(b).all);
    b.network = true;
    EXPECT_TRUE(ClickKind(b).all);
    EXPECT_EQ(KindBits({false, true, false, false, false}), 0x01);
    EXPECT_EQ(KindBits({false, false, false, false, true}), 0x02);
    EXPECT_EQ(KindBits({false, false, true, false, false}), 0x04);
    EXPECT_EQ(KindBits({false, false, false, true, false}), 0x08);
}

TEST(LogViewRulesTable, ExportBytesByHand)
{
    const Range range {QDate(2024, 3, 5), QDate(2024, 3, 7)};
    QList<Row> rows;
    rows.append({"2024/03/05 07:08:09", "admin", "Login( admin )"});
    QByteArray expected("\xEF\xBB\xBF");
    expected += "Device Name   : DVR\r\n";
    expected += "Time range    : 2024/03/05 ~ 2024/03/07\r\n";
    expected += "Search option : System / Network\r\n\r\n\r\n";
    expected += "NUM   | TIME                | USER               | DATA                    \r\n";
    expected += QByteArray(109, '-') + "\r\n";
    expected += "01    | 2024/03/05 07:08:09 | admin              | Login( admin )\r\n";
    EXPECT_EQ(ExportText("DVR", range, {false, true, false, true, false}, rows), expected);

    // Row 100 shifts its bars; a long user name is cut on a character boundary and padded with blanks.
    for (int i = 1; i < 100; ++i)
        rows.append({"2024/03/05 07:08:09", QString::fromUtf8("사용자사용자"), "x"});
    const QList<QByteArray> lines = ExportText("DVR", range, {}, rows).split('\n');
    const QByteArray last = lines[lines.size() - 2];
    EXPECT_TRUE(last.startsWith("100    | "));
    EXPECT_EQ(last.indexOf('|'), 7);
    const QByteArray user = last.mid(last.indexOf('|', 8) + 2, 15);
    EXPECT_EQ(user, QString::fromUtf8("사용자사용").toUtf8()); // 5 characters of 3 bytes
    const QByteArray shortUser = lines[lines.size() - 3].mid(lines[lines.size() - 3].indexOf('|', 8) + 2, 15);
    EXPECT_FALSE(shortUser.contains('\0'));
    // Header lines follow the kinds: none checked leaves the option line empty.
    EXPECT_TRUE(ExportText("DVR", range, {false, false, false, false, false}, {}).contains("Search option : \r\n"));
    // Bad bytes in a recorder's text are replaced, never passed on.
    const char field[8] = {'a', char(0xFF), 'b', 0, 'z', 'z', 'z', 'z'};
    EXPECT_EQ(FieldText(field, 8), QString("a") + QChar(0xFFFD) + "b");
}

namespace {
class LogView : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterVelmarClient();
        RegisterFocusClient();
    }
    // Searches the last five days and waits for the end; false when the search never ends.
    static bool searchAndWait(DialogLogView &dialog)
    {
        DialogLogView::DateDialogRunner() = [](DialogSelectDate &date) {
            const QDate start = QDateTime::currentDateTimeUtc().date().addDays(-4);
            date.SetSelectDate({quint16(start.year()), quint8(start.month()), quint8(start.day())});
            return int(QDialog::Accepted);
        };
        dialog.on_pushButton_DateStart_clicked();
        DialogLogView::DateDialogRunner() = nullptr;
        dialog.on_pushButton_SearchLog_clicked();
        return TestLoop::waitFor([&] { return !dialog.IsSearching(); }, 15000);
    }
    static void expectRowsNumberedInOrder(QTableWidget *t)
    {
        for (int r = 0; r < t->rowCount(); ++r)
            ASSERT_EQ(t->item(r, 0)->text(), QString::number(r + 1));
    }
    DEVICEINFO device(int model, quint16 port)
    {
        DEVICEINFO d;
        d.wDeviceID = 4;
        d.btModel = std::uint8_t(model);
        TextField::Set(d.szDeviceName, sizeof d.szDeviceName, QStringLiteral("DVR"));
        TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
        d.wLivePort = port;
        TextField::Set(d.szUser, sizeof d.szUser, QStringLiteral("admin"));
        TextField::Set(d.szPassword, sizeof d.szPassword, QStringLiteral("secret1"));
        return d;
    }
};
} // namespace

TEST_F(LogView, SearchesPagesOnTheKeptConnectionAndExports)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--channels", "4"}, "secret1"));
    ScriptedMessages messages({{1, false}});
    DialogLogView dialog;
    const DEVICEINFO d = device(8, sim.port());
    dialog.SetDeviceInfo(&d);
    dialog.show();
    // Five days back: the start day is picked in the date dialog.
    DialogLogView::DateDialogRunner() = [](DialogSelectDate &date) {
        const QDate start = QDateTime::currentDateTimeUtc().date().addDays(-4);
        date.SetSelectDate({quint16(start.year()), quint8(start.month()), quint8(start.day())});
        return int(QDialog::Accepted);
    };
    dialog.on_pushButton_DateStart_clicked();
    DialogLogView::DateDialogRunner() = nullptr;
    dialog.on_pushButton_SearchLog_clicked();
    ASSERT_TRUE(TestLoop::waitFor([&] { return !dialog.IsSearching(); }, 60000)) << messages.messages().join('|').toStdString();
    QTableWidget *t = dialog.Table();
    ASSERT_GT(t->rowCount(), 16); // more than one page
    for (int r = 0; r < t->rowCount(); ++r)
        ASSERT_EQ(t->item(r, 0)->text(), QString::number(r + 1));
    const int rows = t->rowCount();
    EXPECT_EQ(dialog.Logins(), 1);
    SaveShot(&dialog, QStringLiteral("log-view.png"));

    dialog.on_pushButton_SearchLog_clicked(); // again, on the kept connection
    ASSERT_TRUE(TestLoop::waitFor([&] { return !dialog.IsSearching(); }, 60000));
    EXPECT_EQ(t->rowCount(), rows);
    EXPECT_EQ(dialog.Logins(), 1);

    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    DialogLogView::SaveChooser() = [&] { return path; };
    dialog.on_pushButton_Save_clicked();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 7 + rows); // three header lines, two empty ones, column header, rule
    ASSERT_FALSE(messages.shown().isEmpty());
    EXPECT_TRUE(messages.shown().last().message.startsWith("Completed save log"));
    // A file that cannot be written is reported, never "Completed".
    DialogLogView::SaveChooser() = [&] { return dir.filePath("missing/log.txt"); };
    dialog.on_pushButton_Save_clicked();
    EXPECT_TRUE(messages.shown().last().message.startsWith("The log could not be saved."));
    DialogLogView::SaveChooser() = nullptr;
}

TEST_F(LogView, ModelsWithoutALogAreRefusedWithoutConnecting)
{
    for (int model : {2, 3, 4}) {
        ScriptedMessages messages;
        DialogLogView dialog;
        const DEVICEINFO d = device(model, 1);
        dialog.SetDeviceInfo(&d);
        dialog.show();
        dialog.on_pushButton_SearchLog_clicked();
        ASSERT_EQ(messages.shown().size(), 1) << model;
        EXPECT_EQ(messages.shown()[0].message, "This model does not support logView.");
        EXPECT_FALSE(dialog.IsSearching());
        EXPECT_EQ(dialog.Logins(), 0);
    }
}

// The Focus recorder answers in one chain of pages; the viewer gathers them on its own connection.
TEST_F(LogView, FocusRecorderPagesArriveAsOneChain)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "focus", "--channels", "4", "--log-page", "3"}, "secret1"));
    ScriptedMessages messages;
    DialogLogView dialog;
    const DEVICEINFO d = device(5, sim.port());
    dialog.SetDeviceInfo(&d);
    dialog.show();
    ASSERT_TRUE(searchAndWait(dialog)) << messages.messages().join('|').toStdString();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.messages().join('|').toStdString();
    QTableWidget *t = dialog.Table();
    ASSERT_GT(t->rowCount(), 3); // more than one page
    expectRowsNumberedInOrder(t);
    for (int r = 0; r < t->rowCount(); ++r)
        EXPECT_FALSE(t->item(r, 3)->text().isEmpty()) << "row " << r;
    const int rows = t->rowCount();
    ASSERT_TRUE(searchAndWait(dialog));
    EXPECT_EQ(t->rowCount(), rows);
    EXPECT_EQ(dialog.Logins(), 1);
}

// A page of no entries that is not the last one is reported and the search goes on to the real pages.
TEST_F(LogView, EmptyPageWithoutEndMarkKeepsSearching)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--channels", "4", "--log-empty-page"}, "secret1"));
    ScriptedMessages messages({}, {1, false});
    DialogLogView dialog;
    const DEVICEINFO d = device(8, sim.port());
    dialog.SetDeviceInfo(&d);
    dialog.show();
    ASSERT_TRUE(searchAndWait(dialog)) << messages.messages().join('|').toStdString();
    EXPECT_EQ(messages.messages(), QStringList{"No data. \n\n"});
    ASSERT_GT(dialog.Table()->rowCount(), 0);
    expectRowsNumberedInOrder(dialog.Table());
}

// A login the recorder refuses shows the client's text and ends the search; a recorder that is not there
// ends it without a box (the socket's own text is not the client's).
TEST_F(LogView, SocketErrorsShowTheClientTextAndEndTheSearch)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--channels", "4"}, "another-password"));
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    struct Case { const char *what; quint16 port; QStringList messages; };
    const Case cases[] = {
        {"refused login", sim.port(), {"Password miss"}},
        {"nobody listening", closedPort, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages messages({}, {1, false});
        DialogLogView dialog;
        const DEVICEINFO d = device(8, c.port);
        dialog.SetDeviceInfo(&d);
        dialog.show();
        ASSERT_TRUE(searchAndWait(dialog));
        EXPECT_EQ(messages.messages(), c.messages);
        EXPECT_EQ(dialog.Table()->rowCount(), 0);
    }
}

// The client frees each batch as soon as the call returns (as the network side does): the viewer's rows
// come from its own copy. Under ASan a late read of the batch is reported.
TEST_F(LogView, BatchIsCopiedBeforeTheClientFreesIt)
{
    DialogLogView dialog;
    for (int batch = 0; batch < 2; ++batch) {
        auto entries = std::make_unique<LOG_DATA[]>(3);
        for (int i = 0; i < 3; ++i)
            TextField::Set(entries[i].szText, sizeof entries[i].szText, QStringLiteral("entry %1").arg(batch * 3 + i));
        dialog.OnLiveReceivedLogData(4, 3, entries.get(), batch == 1);
        std::memset(entries.get(), 0x5A, 3 * sizeof(LOG_DATA));
        entries.reset();
    }
    ASSERT_TRUE(TestLoop::waitFor([&] { return dialog.Table()->rowCount() == 6; }, 60000));
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(dialog.Table()->item(r, 3)->text(), QStringLiteral("entry %1").arg(r));
}
