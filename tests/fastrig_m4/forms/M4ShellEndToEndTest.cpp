#include "M4Window.h"
#include "tests/fastrig_common/forms/OpenBoxWatch.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/PtyPair.h"
#include "tests/tools/RecSimProcess.h"

#include "client/net/QSecretDefaults.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/LinkMenus.h"
#include "fastrig_common/forms/LoginForm.h"
#include "fastrig_common/forms/TransmitForm.h"
#include "fastrig_m4/M4Defaults.h"
#include "fastrig_m4/M4SettingsFile.h"
#include "fastrig_m4/M4SettingsImage.h"
#include "fastrig_m4/forms/SelectModel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSerialPort>

#include <gtest/gtest.h>

#include <termios.h>

namespace {

int lines(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
}

// Started by the main client with a direct link: the first activation reads the recorder once, without a login.
TEST(FastrigM4ShellLink, DirectLinkReadsOnceOnFirstActivation)
{
    ensureFormsApp();
    QTemporaryDir dir;
    const QString programIni = dir.filePath("program.ini");
    const QString secretsIni = dir.filePath("secrets.ini");
    ProgramSettings program(QStringLiteral("Fastrig_M4"), programIni);
    program.SetValue("Communication", "Value", "2"); // no link chosen: the read takes the network one

    M4Settings recorder(8, 1);
    recorder.SetAllDefaults(M4Defaults::From(1, program, QSecretDefaults(secretsIni)));
    recorder.camera().SetCameraName(0, QStringLiteral("GATE"));
    recorder.network.SetBytes(M4NetworkRecord::NetworkPort, QByteArray("\x00\x00\x1b\xbc", 4));
    QByteArray image(M4SettingsImage::kSize, '\0');
    M4SettingsImage::Pack(recorder, image);
    QFile imageFile(dir.filePath("image.bin"));
    ASSERT_TRUE(imageFile.open(QIODevice::WriteOnly));
    imageFile.write(image);
    imageFile.close();

    const QString log = dir.filePath("frames.log");
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-m4", "--model-code", "4", "--frame-log", log, "--image-file",
                           imageFile.fileName()}, "1234"));

    ModRegistry registry(dir.filePath("registry.ini"), QStringLiteral("Software/DOZ_ADIV4/Environments"));
    SelectModel::Environment env;
    env.registry = &registry;
    env.programIni = programIni;
    env.systemLanguageId = 1033;
    env.args = QStringList {"--password-stdin", "-8", "-PAL", "-127.0.0.1", QStringLiteral("-%1").arg(sim.port()),
                            "-", "-1033", "-1"};
    env.stdinLine = [] { return QStringLiteral("1234"); };
    SelectModel select(env);
    M4Session session;
    QObject::connect(&select, &SelectModel::Confirmed, [&](const M4Session &s) { session = s; });
    ASSERT_TRUE(select.Load());
    ASSERT_TRUE(session.directLink);

    MessageScript script;
    MainForm::Environment mainEnv;
    mainEnv.registry = &registry;
    mainEnv.programIni = programIni;
    mainEnv.secretsIni = secretsIni;
    mainEnv.quit = [] {};
    int logins = 0;
    mainEnv.runLogin = [&](LoginForm &) { ++logins; return false; };
    MainForm main(session, mainEnv);
    main.Form_Load();
    const int atLoad = script.texts().size();
    main.show();
    main.Form_Activate();
    ASSERT_TRUE(TestLoop::waitFor([&] { return script.texts().size() > atLoad; }, 30000));
    EXPECT_EQ(script.texts().mid(atLoad), QStringList {FormLanguage::Text(277, 1033)});
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(lines(log), 1);
    recorder.SetPassword(QStringLiteral("1234"));
    EXPECT_EQ(M4SettingsFile::Serialize(main.Settings()), M4SettingsFile::Serialize(recorder));
    EXPECT_TRUE(main.Links()->Menu_Network()->isChecked());
    // The pages show what was read.
    EXPECT_EQ(main.Control<QLineEdit>(QStringLiteral("txtCameraName"))->text(), QStringLiteral("GATE"));
    EXPECT_EQ(main.Control<QLineEdit>(QStringLiteral("txtNetworkPort"))->text(), QStringLiteral("7100"));

    main.Form_Activate(); // activating again reads nothing
    TestLoop::waitFor([] { return false; }, 300);
    EXPECT_EQ(lines(log), 1);
}

// The serial link: the stored port opens at load at 9600 8-N-1, the port menus switch, a failing port keeps the
// open one, and a language change leaves the line text alone.
TEST(FastrigM4ShellLink, PortMenus)
{
    PtyPair first, second;
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());
    ensureFormsApp();
    QTemporaryDir dir;
    {
        ProgramSettings p(QStringLiteral("Fastrig_M4"), dir.filePath("program.ini"));
        p.SetValue("Properties", "CommDevice1", first.ends[0]);
        p.SetValue("Properties", "CommDevice2", second.ends[0]);
        p.SetValue("Properties", "CommDevice3", dir.filePath("no-such-port"));
        p.SetValue("Properties", "CommPort", "1");
    }
    M4Window w(M4Window::session(4, 0, 1033), QStringLiteral("1"), [&](MainForm::Environment &env) {
        env.programIni = dir.filePath("program.ini");
    });
    EXPECT_TRUE(w.quietBoxes.texts().isEmpty()) << w.quietBoxes.texts().join('|').toStdString();
    MessageScript script;
    LinkMenus *links = w.main->Links();
    EXPECT_TRUE(links->Menu_Com(1)->isChecked());
    EXPECT_EQ(links->Panel("Comport")->text(), QStringLiteral("Com 1"));
    EXPECT_EQ(links->Panel("Setup")->text(), QStringLiteral("9600 8-N-1"));
    EXPECT_EQ(w.main->Transfers().Port().baudRate(), 9600);
    EXPECT_EQ(links->LinkType(), 1);

    links->Menu_Com(2)->trigger();
    EXPECT_TRUE(links->Menu_Com(2)->isChecked());
    EXPECT_FALSE(links->Menu_Com(1)->isChecked());
    EXPECT_EQ(links->Panel("Comport")->text(), QStringLiteral("Com 2"));
    ProgramSettings stored(QStringLiteral("Fastrig_M4"), dir.filePath("program.ini"));
    EXPECT_EQ(stored.Value("Properties", "CommPort"), QStringLiteral("2"));

    links->Menu_Com(3)->trigger();
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_EQ(script.texts()[0], FormLanguage::Text(262, 1033));
    EXPECT_EQ(script.titles()[0], FormLanguage::Text(260, 1033));
    EXPECT_TRUE(links->Menu_Com(2)->isChecked());
    EXPECT_FALSE(links->Menu_Com(3)->isChecked());
    EXPECT_TRUE(w.main->Transfers().Port().isOpen());
    EXPECT_EQ(links->OpenPort(), 2);

    w.main->Menu_Language_Click(0);
    EXPECT_EQ(links->Panel("Setup")->text(), QStringLiteral("9600 8-N-1"));
}

} // namespace

namespace {

// Read over the serial link from a 16-channel recorder: the login window asks for the password alone, the transfer
// window counts the 281 blocks, and the pages show what was read.
TEST(FastrigM4ShellLink, SerialReadWithLogin)
{
    PtyPair pty;
    ASSERT_TRUE(pty.start());
    ensureFormsApp();
    QTemporaryDir dir;
    M4Settings recorder(16, 0);
    recorder.SetAllDefaults(M4Defaults::From(0, ProgramSettings(QStringLiteral("Fastrig_M4"), dir.filePath("p.ini")),
                                             QSecretDefaults(dir.filePath("secrets.ini"))));
    recorder.system.SetText(M4SystemRecord::DvrName, 13, QStringLiteral("YARD"));
    QByteArray image(M4SettingsImage::kSize, '\0');
    M4SettingsImage::Pack(recorder, image);
    QFile imageFile(dir.filePath("image.bin"));
    ASSERT_TRUE(imageFile.open(QIODevice::WriteOnly));
    imageFile.write(image);
    imageFile.close();
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-m4", "--model-code", "5", "--serial", pty.ends[1], "--image-file",
                           imageFile.fileName()}, "4321"));
    ProgramSettings(QStringLiteral("Fastrig_M4"), dir.filePath("program.ini"))
        .SetValue("Properties", "CommDevice1", pty.ends[0]);

    int passwordLength = 0;
    bool networkRows = true;
    M4Window w(M4Window::session(16, 0, 1033), QStringLiteral("1"), [&](MainForm::Environment &env) {
        env.programIni = dir.filePath("program.ini");
        env.runLogin = [&](LoginForm &form) {
            passwordLength = form.txtPassword()->maxLength();
            networkRows = form.txtAddress()->isVisibleTo(&form);
            form.txtPassword()->setText(QStringLiteral("4321"));
            form.cmd_ok_Click();
            return true;
        };
    });
    ASSERT_TRUE(w.main->Links()->Menu_Com(1)->isChecked());
    MessageScript script;
    int maximum = 0;
    w.main->Menu_UpLoad_Click();
    ASSERT_TRUE(TestLoop::waitFor([&] {
        if (TransmitForm *t = w.main->Transfers().Ui().Window())
            maximum = qMax(maximum, t->Progress()->maximum());
        return !script.texts().isEmpty();
    }, 60000));
    EXPECT_EQ(script.texts(), QStringList {FormLanguage::Text(277, 1033)});
    EXPECT_EQ(passwordLength, 6);
    EXPECT_FALSE(networkRows);
    EXPECT_EQ(maximum, 281);
    EXPECT_EQ(w.main->Control<QLineEdit>(QStringLiteral("txtDVRName"))->text(), QStringLiteral("YARD"));
}

} // namespace

namespace {

// A recorder that answers half a frame and then nothing: the reply watch ends the read with "no answer" instead of
// leaving the transfer window open for good. Closing the transfer window by hand ends a transfer too, so Read
// starts again afterwards.
TEST(FastrigM4ShellLink, SerialReplyCutMidFrame)
{
    PtyPair pty;
    ASSERT_TRUE(pty.start());
    ensureFormsApp();
    QTemporaryDir dir;
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-m4", "--model-code", "5", "--serial", pty.ends[1], "--fault",
                           "cut-after=0"}, "4321"));
    ProgramSettings(QStringLiteral("Fastrig_M4"), dir.filePath("program.ini"))
        .SetValue("Properties", "CommDevice1", pty.ends[0]);
    M4Window w(M4Window::session(16, 0, 1033), QStringLiteral("1"), [&](MainForm::Environment &env) {
        env.programIni = dir.filePath("program.ini");
        env.runLogin = [](LoginForm &form) {
            form.txtPassword()->setText(QStringLiteral("4321"));
            form.cmd_ok_Click();
            return true;
        };
    });
    ASSERT_TRUE(w.main->Links()->Menu_Com(1)->isChecked());
    {
        MessageScript script;
        w.main->Menu_UpLoad_Click();
        ASSERT_TRUE(w.main->Transfers().Running());
        ASSERT_TRUE(TestLoop::waitFor([&] { return !script.texts().isEmpty(); }, 60000));
        EXPECT_EQ(script.texts(), QStringList {FormLanguage::Text(269, 1033)});
        EXPECT_FALSE(w.main->Transfers().Running());
        EXPECT_FALSE(w.main->Transfers().Ui().IsOpen());
    }
    {
        // The recorder is silent now; the operator closes the transfer window before the watch runs out.
        MessageScript script;
        w.main->Menu_UpLoad_Click();
        ASSERT_TRUE(w.main->Transfers().Running());
        TransmitForm *window = w.main->Transfers().Ui().Window();
        ASSERT_TRUE(window);
        ASSERT_TRUE(TestLoop::waitFor([window] { return window->isVisible(); }, 60000));
        window->close();
        EXPECT_FALSE(w.main->Transfers().Running());
        TestLoop::waitFor([] { return false; }, 3500); // past the watch: no late "no answer"
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
        w.main->Menu_UpLoad_Click();
        EXPECT_TRUE(w.main->Transfers().Running());
        w.main->Transfers().End();
    }
}

} // namespace

namespace {

// The serial device goes away in the block phase of a write (the pair's far end is killed): the write ends with
// "no answer", nothing is left to write, the port is closed and shown closed, and it stops reporting errors (no
// write retried for ever).
TEST(FastrigM4ShellLink, SerialDeviceLostDuringTheWrite)
{
    PtyPair pty;
    ASSERT_TRUE(pty.start());
    ensureFormsApp();
    QTemporaryDir dir;
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-m4", "--model-code", "5", "--serial", pty.ends[1]}, "4321"));
    ProgramSettings(QStringLiteral("Fastrig_M4"), dir.filePath("program.ini"))
        .SetValue("Properties", "CommDevice1", pty.ends[0]);
    M4Window w(M4Window::session(16, 0, 1033), QStringLiteral("1"), [&](MainForm::Environment &env) {
        env.programIni = dir.filePath("program.ini");
        env.runLogin = [](LoginForm &form) {
            form.txtPassword()->setText(QStringLiteral("4321"));
            form.cmd_ok_Click();
            return true;
        };
    });
    ASSERT_TRUE(w.main->Links()->Menu_Com(1)->isChecked());
    MessageScript script({}, true);
    w.main->Menu_DownLoad_Click();
    ASSERT_TRUE(w.main->Transfers().Running()) << script.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(TestLoop::waitFor([&] {
        TransmitForm *t = w.main->Transfers().Ui().Window();
        return t && t->isVisible() && t->Progress()->value() >= 20;
    }, 60000));
    pty.stop();
    const QString noAnswer = FormLanguage::Text(269, 1033);
    ASSERT_TRUE(TestLoop::waitFor([&] { return script.texts().contains(noAnswer); }, 60000))
        << script.texts().join(QLatin1Char('|')).toStdString();
    QSerialPort &port = w.main->Transfers().Port();
    EXPECT_FALSE(w.main->Transfers().Running());
    EXPECT_FALSE(w.main->Transfers().Ui().IsOpen());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.bytesToWrite(), 0);
    int errors = 0;
    QObject::connect(&port, &QSerialPort::errorOccurred, [&](QSerialPort::SerialPortError e) {
        errors += e != QSerialPort::NoError;
    });
    TestLoop::waitFor([] { return false; }, 1000);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(w.main->Links()->Panel("Comport")->text().isEmpty());
    EXPECT_FALSE(w.main->Links()->Menu_Com(1)->isChecked());
    EXPECT_EQ(script.texts().count(noAnswer), 1);
}

// The main window on Com 1, one end of a socat pair whose other end a simulated 4-channel recorder holds.
struct M4SerialInstaller
{
    PtyPair pty;
    QTemporaryDir dir;
    RecSimProcess sim;
    QString log = dir.filePath("frames.log");
    std::unique_ptr<M4Window> w;

    bool start()
    {
        ensureFormsApp();
        if (!pty.start()) {
            ADD_FAILURE() << "no socat pair";
            return false;
        }
        if (!sim.start({"--profile", "fastrig-m4", "--model-code", "3", "--serial", pty.ends[1], "--frame-log", log},
                       "4321")) {
            ADD_FAILURE() << sim.errors().toStdString();
            return false;
        }
        ProgramSettings(QStringLiteral("Fastrig_M4"), dir.filePath("program.ini"))
            .SetValue("Properties", "CommDevice1", pty.ends[0]);
        w = std::make_unique<M4Window>(M4Window::session(4, 0, 1033), QStringLiteral("1"),
                                       [this](MainForm::Environment &env) {
                                           env.programIni = dir.filePath("program.ini");
                                           env.runLogin = [](LoginForm &form) {
                                               form.txtPassword()->setText(QStringLiteral("4321"));
                                               form.cmd_ok_Click();
                                               return true;
                                           };
                                       });
        return w->main->Links()->Menu_Com(1)->isChecked();
    }
    MainForm &main() { return *w->main; }
    int framesLogged(const char *command) const
    {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count(QByteArray(" X") + command)) : 0;
    }
};

// The serial device goes away while no transfer runs: the hung-up port is closed at once (left open it reports a
// read error on every turn of the event loop), without a message; the menu and the status bar both show it closed,
// and a Read afterwards says the port is closed.
TEST(FastrigM4ShellLink, SerialDeviceLostWhileIdle)
{
    M4SerialInstaller r;
    ASSERT_TRUE(r.start());
    MessageScript script({}, true);
    QSerialPort &port = r.main().Transfers().Port();
    LinkMenus *links = r.main().Links();
    ASSERT_EQ(links->Panel("Comport")->text(), QStringLiteral("Com 1"));
    r.pty.stop();
    ASSERT_TRUE(TestLoop::waitFor([&] { return !port.isOpen(); }, 60000));
    int errors = 0;
    QObject::connect(&port, &QSerialPort::errorOccurred, [&](QSerialPort::SerialPortError e) {
        errors += e != QSerialPort::NoError;
    });
    TestLoop::waitFor([] { return false; }, 1000);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(links->Panel("Comport")->text().isEmpty());
    EXPECT_EQ(links->Panel("status")->pixmap().toImage().pixelColor(7, 7), QColor(192, 0, 0));
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(links->Menu_Com(n)->isChecked()) << n;
    r.main().Menu_UpLoad_Click();
    EXPECT_FALSE(r.main().Transfers().Running());
    EXPECT_EQ(script.texts(), QStringList {FormLanguage::Text(264, 1033)});
}

// The line stops draining in the block phase (output held as flow control holds it): the next frame waits in the
// port, the watch ends the write with "no answer", and what waited is dropped with it: once the line drains again
// none of it reaches the recorder, and a Read then runs normally.
TEST(FastrigM4ShellLink, SerialPortStuckDuringTheWrite)
{
    M4SerialInstaller r;
    ASSERT_TRUE(r.start());
    MessageScript script({}, true);
    r.main().Menu_DownLoad_Click();
    ASSERT_TRUE(r.main().Transfers().Running()) << script.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(TestLoop::waitFor([&] {
        TransmitForm *t = r.main().Transfers().Ui().Window();
        return t && t->isVisible() && t->Progress()->value() >= 20;
    }, 60000));
    const int handle = int(r.main().Transfers().Port().handle());
    ASSERT_EQ(::tcflow(handle, TCOOFF), 0);
    const QString noAnswer = FormLanguage::Text(269, 1033);
    ASSERT_TRUE(TestLoop::waitFor([&] { return script.texts().contains(noAnswer); }, 30000))
        << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(r.main().Transfers().Running());
    const int blocks = r.framesLogged("15");
    const int ends = r.framesLogged("16");
    EXPECT_LT(blocks, 111);
    ASSERT_EQ(::tcflow(handle, TCOON), 0);
    const int shown = int(script.texts().size());
    r.main().Menu_UpLoad_Click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return script.texts().size() > shown; }, 30000));
    EXPECT_EQ(script.texts().mid(shown), QStringList {FormLanguage::Text(277, 1033)});
    EXPECT_EQ(r.framesLogged("15"), blocks);
    EXPECT_EQ(r.framesLogged("16"), ends);
}

// A recorder answering the read with a 200 and a body without end: the answer is given up at its limit and the
// read ends with "no answer" in a real message box; within a second of that box opening the recorder sees the
// connection closed (the box opens only after the answer is let go of, not while it is being given up).
TEST(FastrigM4ShellLink, EndlessAnswerIsGivenUpAtItsLimit)
{
    ensureFormsApp();
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.log");
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-m4", "--fault", "endless-answer", "--frame-log", log}, "1234"));
    ModRegistry registry(dir.filePath("registry.ini"), QStringLiteral("Software/DOZ_ADIV4/Environments"));
    MainForm::Environment env;
    env.registry = &registry;
    env.programIni = dir.filePath("program.ini");
    env.secretsIni = dir.filePath("secrets.ini");
    env.quit = [] {};
    ProgramSettings(QStringLiteral("Fastrig_M4"), env.programIni).SetValue("Communication", "Value", "0");
    M4Session session = M4Window::session(4, 0, 1033);
    session.directLink = true;
    session.dvrAddress = QStringLiteral("127.0.0.1");
    session.dvrPort = sim.port();
    session.password = QStringLiteral("1234");
    MainForm main(session, env);
    {
        MessageScript loading;
        main.Form_Load();
    }
    main.show();
    auto closedByClient = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("http answer closed by the client");
    };
    OpenBoxWatch box(closedByClient, 1000);
    main.Menu_UpLoad_Click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return box.Closed(); }, 60000));
    EXPECT_EQ(box.Text(), FormLanguage::Text(269, 1033));
    EXPECT_TRUE(box.HeldWhileOpen());
    EXPECT_FALSE(main.Transfers().Running());
    EXPECT_FALSE(main.Transfers().Ui().IsOpen());
}

} // namespace
