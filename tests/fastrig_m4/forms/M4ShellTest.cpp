/*
 * Drives the M4 main window through its menus and checks what the user and the stored settings
 * see: captions, link choice, language, exit notice, defaults, passwords and login. A test builds
 * an M4Window, calls a Menu_... method directly, then reads the widgets, the session, the settings
 * records or the ini files back. Dialogs and the login window are replaced by callbacks in the
 * Environment, and message boxes by a MessageScript. The language folder and text cache are shared
 * by the whole process, so tests that redirect them reset them before they end.
 */
#include "M4Window.h"

#include "fastrig_common/LanguageText.h"
#include "fastrig_common/forms/ExitNotice.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/LinkMenus.h"
#include "fastrig_common/forms/LoginForm.h"
#include "tests/tools/FifoRelease.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The text starts empty, so an empty result means that no language has been stored.
QString registryLanguage(const M4Window &w)
{
    QString text;
    w.registry.GetRegValue(QStringLiteral("Language"), text);
    return text;
}

// Shows which link is in effect and in which language: the network link reads "Network", or "Red"
// when the Spanish text is used.
QString setupPanel(const M4Window &w) { return w.main->Links()->Panel(QStringLiteral("Setup"))->text(); }

TEST(FastrigM4Shell, CaptionsAndLinkChoice)
{
    // The second argument is the video system: 1 gives PAL in the title, 0 gives NTSC.
    EXPECT_EQ(M4Window(8, 1).main->windowTitle(), QStringLiteral("Fastrig_M4 - 8CH DVR(PAL)"));
    M4Window w(16, 0);
    EXPECT_EQ(w.main->windowTitle(), QStringLiteral("Fastrig_M4 - 16CH DVR(NTSC)"));
    EXPECT_EQ(w.main->findChild<QLabel *>(QStringLiteral("Label7"))->text(), QStringLiteral("MPEG4"));
    // isVisibleTo() asks whether the button would show along with the main window, so the result
    // doesn't depend on the window being on screen.
    EXPECT_FALSE(w.main->MenuButton(7)->isVisibleTo(w.main.get()));
    EXPECT_TRUE(w.main->Links()->Menu_Network()->isChecked());
    EXPECT_EQ(setupPanel(w), QStringLiteral("Network"));

    EXPECT_EQ(setupPanel(M4Window(4, 0, 1034)), QStringLiteral("Red"));
    // A stored choice of neither link: nothing ticked, the network link in effect.
    M4Window neither(4, 0, 1033, QStringLiteral("2"));
    EXPECT_FALSE(neither.main->Links()->Menu_Network()->isChecked());
    EXPECT_EQ(neither.main->Links()->LinkType(), 0);
    EXPECT_EQ(setupPanel(neither), QStringLiteral("Network"));

    // Without its language library the window keeps its own texts and the language cannot change.
    M4Session bare = M4Window::session(4, 0, 1042);
    // session() always sets this flag, so the case without a library has to clear it by hand.
    bare.languageLoaded = false;
    M4Window plain(bare, QStringLiteral("0"));
    EXPECT_FALSE(plain.main->LanguageMenu()->menuAction()->isEnabled());
    // The tick follows the session's language id, 1042, even though that language's library isn't
    // loaded.
    EXPECT_TRUE(plain.main->LanguageItem(1)->isChecked());
}

TEST(FastrigM4Shell, LanguageMenu)
{
    // Interface Korean, the German library missing: the Korean load error and no change.
    {
        M4Window w(4, 0, 1042);
        // Declared after the window so that this script, not the window's own quietBoxes, receives
        // the messages.
        MessageScript script;
        w.main->Menu_Language_Click(4);
        EXPECT_EQ(script.texts(), QStringList {QStringLiteral("ZetLanGerman.lng을 로드할 수 없습니다.")});
        EXPECT_EQ(w.main->Session().languageId, 1042);
        EXPECT_TRUE(w.main->LanguageItem(1)->isChecked());
        EXPECT_FALSE(w.main->LanguageItem(4)->isChecked());
        EXPECT_TRUE(registryLanguage(w).isEmpty());
    }
    {
        M4Window w(4, 0, 1033);
        MessageScript script;
        w.main->Menu_Language_Click(1);
        // The file named is that of the language asked for, while the wording is in the language
        // still in effect, here English.
        EXPECT_EQ(script.texts(), QStringList {QStringLiteral("'ZetLanKorean.lng' Load Error")});
        EXPECT_EQ(w.main->Session().languageId, 1033);
    }

    // With the Spanish and Slovak libraries present, the network link's panel reads "Red" in Spanish only.
    QTemporaryDir lang;
    const QString build = qEnvironmentVariable("TESSAR_BINARY_DIR");
    ASSERT_TRUE(QFile::copy(build + QStringLiteral("/lang/ZetLanEnglish.lng"), lang.filePath("ZetLanEnglish.lng")));
    struct Library { const char *name; int id; const char *text; };
    for (const Library &l : {Library {"ZetLanSpain", 1034, "102\tGrabar\n"}, Library {"ZetLanSlovak", 1051, "102\tZaznam\n"}}) {
        QFile source(lang.filePath(QLatin1String(l.name) + QStringLiteral(".txt")));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        // One table entry: id 102, a tab, then the text. Entry 102 is what MenuButton(1) is
        // checked against further down.
        source.write(l.text);
        // Closing flushes QFile's buffer; the generator is a separate process and could otherwise
        // read an empty file.
        source.close();
        // execute() waits for the generator and returns its exit code, or a negative value if it
        // can't start or crashes, so comparing with 0 catches each of these.
        ASSERT_EQ(QProcess::execute(build + QStringLiteral("/fastrig_common/fastrig_lnggen"),
                                    {source.fileName(), lang.filePath(QLatin1String(l.name) + QStringLiteral(".lng")),
                                     QString::number(l.id)}), 0);
    }
    M4Window w(4, 0, 1034);
    LanguageText::SetFolder(lang.path());
    // The window above was built against the previous folder, so texts cached from there must go
    // before the new libraries can take effect.
    LanguageText::ClearCache();
    MessageScript script;
    EXPECT_EQ(setupPanel(w), QStringLiteral("Red"));
    w.main->Menu_Language_Click(9);
    EXPECT_EQ(setupPanel(w), QStringLiteral("Network"));
    // The registry keeps the language by name, while the session keeps its number, 1051.
    EXPECT_EQ(registryLanguage(w), QStringLiteral("SLOVAK"));
    EXPECT_EQ(w.main->Session().languageId, 1051);
    EXPECT_TRUE(w.main->LanguageItem(9)->isChecked());
    w.main->Menu_Language_Click(3);
    EXPECT_EQ(setupPanel(w), QStringLiteral("Red"));
    EXPECT_EQ(registryLanguage(w), QStringLiteral("SPAIN"));
    // The captions follow the language's texts.
    EXPECT_EQ(w.main->MenuButton(1)->text(), QStringLiteral("Grabar"));
    EXPECT_TRUE(script.texts().isEmpty());
    // The temporary folder is deleted when the test returns, so the forms setup is run again and
    // the cache dropped to keep its texts out of later tests.
    ensureFormsApp();
    LanguageText::ClearCache();
}

// The language tables lie beside the program. A FIFO at the name of the program's own table (read as the
// window is made) held the start for ever; it is passed over as a table that is not there, and the
// common table's texts show.
TEST(FastrigM4Shell, AProgramTableThatIsAFifoHoldsNoStart)
{
    QTemporaryDir lang;
    const QString build = qEnvironmentVariable("TESSAR_BINARY_DIR");
    ASSERT_TRUE(QFile::copy(build + QStringLiteral("/lang/ZetLanEnglish.lng"), lang.filePath("ZetLanEnglish.lng")));
    ASSERT_TRUE(QDir(lang.path()).mkdir(QStringLiteral("Fastrig_M4")));
    // The program's own table has the same file name as the common one but lies in the Fastrig_M4
    // subfolder; only that one becomes a FIFO.
    FifoRelease fifo(lang.filePath("Fastrig_M4/ZetLanEnglish.lng"));
    ASSERT_TRUE(fifo.made());
    {
        // The folder is changed in the adjust callback because the constructor runs it after
        // ensureFormsApp() and before MainForm exists, so the form already meets the FIFO while it
        // is being made.
        M4Window w(M4Window::session(4, 0, 1033), QStringLiteral("0"),
                   [&](MainForm::Environment &) { LanguageText::SetFolder(lang.path()); });
        EXPECT_FALSE(fifo.released()) << "the start waited on the FIFO";
        EXPECT_EQ(setupPanel(w), QStringLiteral("Network"));
    }
    ensureFormsApp();
    LanguageText::ClearCache();
}

TEST(FastrigM4Shell, ExitNoticeOnlyOnClose)
{
    // The process id keeps test runs going on at the same time from sharing one server name.
    const QString name = QStringLiteral("Sobrant_M4-test-%1").arg(QCoreApplication::applicationPid());
    QLocalServer server;
    // A socket file left behind by a crashed run would make listen() fail on Unix.
    QLocalServer::removeServer(name);
    ASSERT_TRUE(server.listen(name));
    QByteArray received;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket *s = server.nextPendingConnection();
        // The socket pointer is captured by value because the variable ends with the outer lambda.
        // Appending allows for a record that arrives in pieces.
        QObject::connect(s, &QLocalSocket::readyRead, [&, s] { received += s->readAll(); });
    });
    M4Session viewer = M4Window::session(8, 0, 1033);
    viewer.launchFlag = 0;
    auto toServer = [&](MainForm::Environment &env) { env.exitServer = name; };

    // "Exit(&X)": nothing posted, the link choice not stored.
    {
        // Stored link "2" is neither link, so 0 is in effect. That difference is what tells the
        // two ways out apart: an unsaved choice stays "2", a saved one becomes "0".
        M4Window w(viewer, QStringLiteral("2"), toServer);
        w.main->Menu_Exit_Click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(received.isEmpty());
        EXPECT_EQ(ProgramSettings("Fastrig_M4", w.programIni()).Value("Communication", "Value"), QStringLiteral("2"));
    }
    // Closing: the notice to the viewer and the link choice stored.
    M4Window w(viewer, QStringLiteral("2"), toServer);
    w.main->close();
    // Server and window share this thread, so nothing arrives unless events are processed here.
    // The loop ends at 12 bytes or after 50 passes of at most 20 ms, about a second, so a lost
    // notice fails the comparison instead of hanging the test.
    for (int i = 0; i < 50 && received.size() < 12; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(received, ExitNotice::Record());
    EXPECT_EQ(ProgramSettings("Fastrig_M4", w.programIni()).Value("Communication", "Value"), QStringLiteral("0"));
}

TEST(FastrigM4Shell, AboutBoxAndDefaults)
{
    M4Window w(8, 0);
    QDialog *shown = nullptr;
    QString name;
    M4Window about(M4Window::session(8, 0, 1033), QStringLiteral("0"), [&](MainForm::Environment &env) {
        env.runDialog = [&](QDialog &d) {
            shown = &d;
            // The label is read while the dialog is open, since it may be gone once the callback
            // returns; afterwards the pointer is only compared with null.
            name = d.findChild<QLabel *>(QStringLiteral("Label1(0)"))->text();
            return d.windowTitle() == QStringLiteral("Fastrig_M4 Information");
        };
    });
    about.main->Menu_About_Click();
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(name, QStringLiteral("Fastrig_M4(Ver 1.13)"));

    // Defaults again: the records as at load, the channel lists on their first entries.
    const QByteArray loaded = w.main->Settings().camera().bytes();
    w.main->Settings().camera().SetCameraName(0, QStringLiteral("X"));
    w.combo("Combo_CameraSetup_Channel")->setCurrentIndex(5);
    w.main->Menu_default_Click();
    EXPECT_EQ(w.main->Settings().camera().bytes(), loaded);
    EXPECT_EQ(w.combo("Combo_CameraSetup_Channel")->currentIndex(), 0);
    // Channel names count from 1, so list index 0 shows "CH-1".
    EXPECT_EQ(w.main->Control<QLineEdit>("txtCameraName")->text(), QStringLiteral("CH-1"));
}

TEST(FastrigM4Shell, WriteAsksWhileFactoryPasswordsRemain)
{
    int logins = 0;
    M4Window w(M4Window::session(4, 0, 1033), QStringLiteral("0"), [&](MainForm::Environment &env) {
        // Counts the calls and returns false, as a login closed without OK does.
        env.runLogin = [&](LoginForm &) { ++logins; return false; };
    });
    {
        // The single scripted answer is No, which must stop the write before the login window
        // opens.
        MessageScript script({false});
        w.main->Menu_DownLoad_Click();
        EXPECT_EQ(script.questions(), 1);
        ASSERT_EQ(script.texts().size(), 1);
        EXPECT_TRUE(script.texts()[0].contains(QStringLiteral("Admin, User, System, PPPoE")));
        EXPECT_EQ(logins, 0);
    }
    // All four passwords named in the question are replaced, since one left at its factory value
    // would bring the question back. The system password keeps to six digits from 1 to 8.
    M4Settings &s = w.main->Settings();
    s.network.SetText(M4NetworkRecord::AdminPassword, 7, QStringLiteral("731"));
    s.network.SetText(M4NetworkRecord::UserPassword, 7, QStringLiteral("732"));
    s.network.SetText(M4NetworkRecord::PppoePassword, 13, QStringLiteral("733"));
    s.system.SetText(M4SystemRecord::SystemPassword, 7, QStringLiteral("123456"));
    MessageScript script;
    w.main->Menu_DownLoad_Click();
    EXPECT_EQ(script.questions(), 0);
    EXPECT_EQ(logins, 1); // on to the login window
}

// The password typed into the login window counts only when the window closes with OK.
TEST(FastrigM4Shell, LoginPasswordOnlyOnOk)
{
    // Captured by reference below, so one window can be answered first with Cancel and then with
    // OK.
    bool accept = false;
    M4Window w(M4Window::session(4, 0, 1033), QStringLiteral("0"), [&](MainForm::Environment &env) {
        env.runLogin = [&](LoginForm &form) {
            form.txtAddress()->setText(QStringLiteral("127.0.0.1"));
            form.txtPassword()->setText(QStringLiteral("9876"));
            // Leaves the box before a button is pressed, as a user would, so that whatever the
            // form does on losing focus has already happened.
            form.txtPassword()->clearFocus();
            if (accept)
                form.cmd_ok_Click();
            else
                form.cmd_cancel_Click();
            return accept;
        };
    });
    const QByteArray before = w.main->Settings().password();
    w.main->Menu_UpLoad_Click();
    EXPECT_EQ(w.main->Settings().password(), before);
    EXPECT_TRUE(w.main->Session().password.isEmpty());
    EXPECT_FALSE(w.main->Transfers().Running());

    accept = true;
    w.main->Menu_UpLoad_Click();
    // The explicit length keeps the two trailing NULs: four typed characters are padded to the
    // record's six bytes.
    EXPECT_EQ(w.main->Settings().password(), QByteArray("9876\0\0", 6));
    EXPECT_EQ(w.main->Session().dvrPort, 80);
    // Ends the transfer side after the accepted login, before the window is destroyed.
    w.main->Transfers().End();
}

} // namespace
