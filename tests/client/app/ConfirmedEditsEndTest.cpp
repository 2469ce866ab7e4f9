// An edit confirmed in the Device Manager (or applied from the address book's Tessar side) is taken over only after
// every device has disconnected, half a second later at the earliest. Tessar ended within that time, by a signal,
// File > Exit, its close button or a logout followed by a signal, keeps it: the next start finds it in the device
// list, as it finds a group renamed in the main window's own editor just before a signal. The program runs in a
// process of its own (this test program in the operator's role, running Tessar's own start and end) on the demo's
// documents, with the recorder simulator as the recorder and as the address-book server.
#include "TessarRun.h"
#include "client/app/MainWindow.h"
#include "client/app/TessarMain.h"
#include "client/devices/DialogAddressBookCreate.h"
#include "client/devices/DialogAddressBookLogin.h"
#include "client/devices/DialogAddressBookManager.h"
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogDeviceManager.h"
#include "client/devices/DialogGroupEdit.h"
#include "client/devices/VMTreeWidget.h"
#include "client/devices/WidgetTableDragAndDrop.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/DialogTutorial.h"
#include "client/logs/DialogWait.h"
#include "client/net/TextField.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/DeviceListFile.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/tabs/MainWindowRight.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <utility>

#include <unistd.h>

namespace {

const QString kDeviceName = QStringLiteral("Demo recorder");
const QString kGroupName = QStringLiteral("Demo");
const QString kNewDeviceName = QStringLiteral("Gate recorder");
const QString kNewGroupName = QStringLiteral("Yard");

// What the operator edits and how it is confirmed.
const QString kRenameDevice = QStringLiteral("rename-device");               // then OK
const QString kRenameConnectedDevice = QStringLiteral("rename-connected");  // Connect All first, then OK
const QString kRenameGroup = QStringLiteral("rename-group");                 // then Apply
// Renamed in the main window's own group editor, which writes the list before it returns.
const QString kRenameGroupInTree = QStringLiteral("rename-group-in-tree");
// Deleted on the Tessar side of the address book, which is then applied to Tessar while it stays open.
const QString kDeleteInAddressBook = QStringLiteral("address-book-delete");
// How the program is ended at once.
const QString kExit = QStringLiteral("exit");
const QString kCloseButton = QStringLiteral("close-button");
const QString kLogout = QStringLiteral("logout"); // then SIGTERM

// ---- The operator, inside the Tessar process ----

// Answers what Tessar asks, makes the edit and confirms it, then ends Tessar while the take-over of the edited list
// still waits (or at once, for the main window's own editor), after saying so on standard output.
class Operator : public QObject
{
public:
    Operator(QString edit, QString way) : m_edit(std::move(edit)), m_way(std::move(way))
    {
        // Two timers: a box opened by what the operator does holds the step that opened it, and Qt never runs a
        // timer's handler inside itself.
        connect(&m_answer, &QTimer::timeout, this, &Operator::answer);
        connect(&m_tick, &QTimer::timeout, this, &Operator::step);
        m_answer.start(50);
        m_tick.start(50);
        m_since.start();
        // The end is asked for as the take-over's wait shows, not at a later tick: on a busy machine a tick can come
        // after the take-over is done, and the end would no longer meet it.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_confirmed && !m_done && qobject_cast<DialogWait *>(watched)) {
            if (MainWindow *w = window(); w && listApplyWait(*w) == watched) {
                m_done = true;
                // Queued: the end comes from the event loop, as an operator's or the system's does, not from inside
                // the call that shows the wait.
                QMetaObject::invokeMethod(
                    this, [this] { endNow(*window()); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static MainWindow *window()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *main = qobject_cast<MainWindow *>(w))
                return main;
        return nullptr;
    }

    void fail(const QString &why)
    {
        std::fprintf(stderr, "operator: %s\n", qPrintable(why));
        std::fflush(stderr);
        m_tick.stop();
        m_answer.stop();
    }

    static void click(QWidget *dialog, const char *name)
    {
        auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }

    // Types over the whole text of a line edit.
    static void retype(QWidget *dialog, const char *name, const QString &text)
    {
        auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(name));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    bool renamesGroup() const { return m_edit == kRenameGroup; }

    // The wait dialog of the window's take-over, once it shows (the address book's own, of its server requests,
    // is another).
    static const DialogWait *listApplyWait(const MainWindow &w)
    {
        const DialogAddressBookManager *book = w.GetAddressBookManager();
        for (const DialogWait *wait : w.findChildren<DialogWait *>())
            if (wait->isVisible() && (!book || wait != book->WaitDialog()))
                return wait;
        return nullptr;
    }

    void answer()
    {
        // Answers go on once the end began: the close asks for the password.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *login = qobject_cast<DialogLogin *>(modal)) {
            login->findChild<QLineEdit *>(QStringLiteral("lineEdit_Password"))->setText(QStringLiteral("482957"));
            click(login, "pushButton_OK");
        } else if (qobject_cast<DialogMessageBox *>(modal)) {
            click(modal, "pushButton_OK");
        } else if (qobject_cast<DialogTutorial *>(modal)) {
            click(modal, "pushButton_close");
        } else if (auto *manager = qobject_cast<DialogDeviceManager *>(modal)) {
            inManager(*manager);
        } else if (qobject_cast<DialogDeviceEdit *>(modal)) {
            retype(modal, "lineEdit_DeviceName", kNewDeviceName);
            click(modal, "pushButton_OK");
        } else if (qobject_cast<DialogGroupEdit *>(modal)) {
            retype(modal, "lineEdit_GroupName", kNewGroupName);
            click(modal, "pushButton_OK");
        } else if (qobject_cast<DialogAddressBookLogin *>(modal)) {
            // An account first (the server starts empty), then the login to it.
            if (!m_accountMade) {
                m_accountMade = true;
                click(modal, "pushButton_Manager");
                return;
            }
            retype(modal, "lineEdit_ID", QStringLiteral("operator"));
            retype(modal, "lineEdit_Password", QStringLiteral("secret"));
            click(modal, "pushButton_OK");
        } else if (qobject_cast<DialogAddressBookCreate *>(modal)) {
            retype(modal, "lineEdit_ID", QStringLiteral("operator"));
            retype(modal, "lineEdit_Password", QStringLiteral("secret"));
            retype(modal, "lineEdit_Password_2", QStringLiteral("secret"));
            click(modal, "pushButton_Create");
        } else if (auto *book = qobject_cast<DialogAddressBookManager *>(modal)) {
            inAddressBook(*book);
        }
    }

    // The group (the first row, chosen as the manager opens) or its device (the first row of the device table) is
    // edited, then the edit is confirmed once the manager's table shows it. For the address book, its button.
    void inManager(DialogDeviceManager &manager)
    {
        if (m_confirmed)
            return;
        if (m_edit == kDeleteInAddressBook) {
            if (std::exchange(m_editorAsked, true))
                return;
            click(&manager, "pushButton_AddressBook"); // its notice is answered OK
            return;
        }
        QTableWidget *table = renamesGroup() ? static_cast<QTableWidget *>(manager.GroupTable())
                                             : static_cast<QTableWidget *>(manager.DeviceTable());
        const QTableWidgetItem *first = table->item(0, 0);
        if (!first)
            return fail(QStringLiteral("the manager shows no %1").arg(renamesGroup() ? "group" : "device"));
        if (first->text() == (renamesGroup() ? kNewGroupName : kNewDeviceName)) {
            m_confirmed = true; // before the click: the take-over may begin inside it
            click(&manager, renamesGroup() ? "pushButton_Apply" : "pushButton_OK");
            return;
        }
        if (std::exchange(m_editorAsked, true))
            return;
        if (!renamesGroup())
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(first).center());
        click(&manager, renamesGroup() ? "pushButton_Group_Edit" : "pushButton_Device_Edit");
    }

    // The recorder is chosen on the Tessar side, deleted there and the side applied to Tessar; the address book
    // stays open, and the end comes while the take-over waits.
    void inAddressBook(DialogAddressBookManager &book)
    {
        if (m_confirmed)
            return;
        auto *local = book.findChild<VMTreeWidget *>(QStringLiteral("m_pVMTreeWidgetTessar"));
        const QList<QTreeWidgetItem *> found = local->findItems(kDeviceName, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.size() != 1)
            return fail(QStringLiteral("the Tessar side does not show the recorder once"));
        local->scrollToItem(found[0]);
        QTest::mouseClick(local->viewport(), Qt::LeftButton, {}, local->visualItemRect(found[0]).center());
        click(&book, "pushButton_Tessar_Del");
        if (!local->findItems(kDeviceName, Qt::MatchExactly | Qt::MatchRecursive).isEmpty())
            return fail(QStringLiteral("the recorder was not deleted on the Tessar side"));
        m_confirmed = true; // before the click: the take-over may begin inside it
        click(&book, "pushButton_Tessar_Upload");
    }

    void step()
    {
        MainWindow *w = window();
        if (QApplication::activeModalWidget() || m_done || !w || !w->isVisible())
            return;
        if (m_since.elapsed() > 120000)
            return fail(QStringLiteral("stuck in phase %1").arg(m_phase));
        switch (m_phase) {
        case 0:
            if (m_edit == kRenameConnectedDevice)
                w->GetMainWindowRight()->GetToolbar()->GetBtnConnectAll()->click(); // its question is answered OK
            if (m_edit == kDeleteInAddressBook) {
                // Where this operator's address-book server is: a program setting, and a port of the test's own.
                QSettings().setValue(QStringLiteral("AddressBook/Server"), QStringLiteral("127.0.0.1"));
                w->GetAddressBookManager()->SetServerPort(qEnvironmentVariableIntValue("TESSAR_TEST_ADDRESSBOOK_PORT"));
            }
            m_phase = 1;
            return;
        case 1:
            // Connected: the take-over has a device to wait for.
            if (m_edit == kRenameConnectedDevice && DeviceLiveState(w->Lists().devices[0]) != 2)
                return;
            if (m_edit == kRenameGroupInTree) {
                // Edit with nothing chosen in the tree edits the first group; its editor is answered meanwhile.
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnEdit")), Qt::LeftButton);
                if (TextField::Get(w->Lists().groups[0].szGroupName, 64) != kNewGroupName)
                    return fail(QStringLiteral("the group was not renamed"));
                return endNow(*w);
            }
            QTest::mouseClick(w->GetMainWindowRight()->GetToolbar()->GetBtnDeviceManager(), Qt::LeftButton);
            m_phase = 2;
            return;
        default:
            // The end is asked for as the take-over's wait shows (eventFilter); a confirmed edit whose take-over
            // showed no wait never meets the end. The tick can come in the manager's last turn of its own loop,
            // after its OK and before the main window goes on to show the wait (a late tick on a busy machine):
            // only a tick from the main window's loop, the next one, finds out.
            if (m_confirmed && !listApplyWait(*w) && m_ticksAfterTheManager++ > 0)
                return fail(QStringLiteral("the take-over was not under way after the manager closed"));
        }
    }

    void endNow(MainWindow &w)
    {
        m_done = true;
        std::printf("ending by %s\n", qPrintable(m_way));
        std::fflush(stdout);
        if (m_way == kExit) {
            w.findChild<QAction *>(QStringLiteral("actionExit"))->trigger(); // the password question is answered
        } else if (m_way == kCloseButton) {
            w.windowHandle()->close();
        } else if (m_way == kLogout) {
            w.findChild<QAction *>(QStringLiteral("actionLogout"))->trigger();
            ::kill(::getpid(), SIGTERM);
        } else {
            ::kill(::getpid(), m_way.toInt());
        }
    }

    QString m_edit;
    QString m_way;
    QTimer m_answer;
    QTimer m_tick;
    QElapsedTimer m_since;
    int m_phase = 0;
    int m_ticksAfterTheManager = 0;
    bool m_editorAsked = false;
    bool m_accountMade = false;
    bool m_confirmed = false;
    bool m_done = false;
};

// Run by the tests below in a process of their own; skipped in a plain run of this program.
TEST(TessarOperator, RunsTessar)
{
    const QStringList scenario = qEnvironmentVariable("TESSAR_TEST_OPERATOR").split(u' ');
    if (scenario.size() != 2)
        GTEST_SKIP() << "the Tessar process of the tests below";
    Operator operatorRole(scenario[0], scenario[1]);
    std::exit(app::RunTessar(*qApp));
}

// ---- The tests ----

// The names of the used entries of a list, in id order.
template <typename Entry, std::size_t N> QString namesOf(const QList<Entry> &list, char (Entry::*name)[N])
{
    QStringList names;
    for (const Entry &entry : list)
        if ((entry.*name)[0] != '\0')
            names << TextField::Get(entry.*name, N);
    return names.join(u'|');
}

TEST(ConfirmedEditsEnd, AnEditConfirmedJustBeforeTheEndIsInTheDeviceList)
{
    struct Case
    {
        const char *what;
        QString edit;
        QString way;
        QString devices; // in the device list after the end
        QString groups;
    };
    const QString sigterm = QString::number(SIGTERM);
    const Case cases[] = {
        {"device renamed, OK, SIGTERM", kRenameDevice, sigterm, kNewDeviceName, kGroupName},
        {"device renamed, OK, SIGHUP", kRenameDevice, QString::number(SIGHUP), kNewDeviceName, kGroupName},
        {"device renamed, OK, Ctrl-C", kRenameDevice, QString::number(SIGINT), kNewDeviceName, kGroupName},
        {"device renamed, OK, File > Exit", kRenameDevice, kExit, kNewDeviceName, kGroupName},
        {"device renamed, OK, the window's close button", kRenameDevice, kCloseButton, kNewDeviceName, kGroupName},
        {"device renamed, OK, Logout, SIGTERM", kRenameDevice, kLogout, kNewDeviceName, kGroupName},
        {"connected device renamed, OK, SIGTERM", kRenameConnectedDevice, sigterm, kNewDeviceName, kGroupName},
        {"group renamed, Apply, SIGTERM", kRenameGroup, sigterm, kDeviceName, kNewGroupName},
        {"group renamed in the main window's editor, SIGTERM", kRenameGroupInTree, sigterm, kDeviceName,
         kNewGroupName},
        {"device deleted on the address book's Tessar side, applied, SIGTERM", kDeleteInAddressBook, sigterm, {},
         kGroupName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TessarRun run;
        ASSERT_NO_FATAL_FAILURE(run.prepare());
        RecSimProcess addressBook;
        if (c.edit == kDeleteInAddressBook) {
            ASSERT_TRUE(addressBook.start({"--profile", "addressbook"}, "unused"))
                << addressBook.errors().toStdString();
            run.env.insert("TESSAR_TEST_ADDRESSBOOK_PORT", QString::number(addressBook.port()));
        }
        ASSERT_NO_FATAL_FAILURE(run.start(c.edit + u' ' + c.way));
        ASSERT_EQ(run.line(QStringLiteral("ending by "), 180000), c.way) << run.errors.toStdString();
        EXPECT_TRUE(run.ends()) << "still running 30 s after the end: " << run.errors.toStdString();
        EXPECT_EQ(run.tessar.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.tessar.exitCode(), 0) << run.errors.toStdString();

        // What the next start reads.
        settings::DeviceGroupLists lists;
        settings::DeviceListFile file({settings::ListFileStore(run.documents.path()), {}});
        ASSERT_EQ(file.load(lists, settings::ListFilePrompts()), settings::DeviceListFile::LoadResult::Loaded);
        ASSERT_FALSE(file.wasSetAside());
        EXPECT_EQ(namesOf(lists.devices, &DEVICEINFO::szDeviceName).toStdString(), c.devices.toStdString());
        EXPECT_EQ(namesOf(lists.groups, &GROUPINFO::szGroupName).toStdString(), c.groups.toStdString());
    }
}

} // namespace
