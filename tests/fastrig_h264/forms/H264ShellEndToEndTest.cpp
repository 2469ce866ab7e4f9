#include "tests/fastrig_common/forms/FormsApp.h"
#include "tests/fastrig_common/forms/OpenBoxWatch.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/PtyPair.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/fastrig_common/forms/FormChecks.h"

#include "client/net/QSecretDefaults.h"
#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/LinkMenus.h"
#include "fastrig_common/forms/LoginForm.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_common/forms/TransmitForm.h"
#include "fastrig_h264/H264Defaults.h"
#include "fastrig_h264/SettingsFile.h"
#include "fastrig_h264/SettingsImage.h"
#include "fastrig_h264/forms/MainForm.h"
#include "fastrig_h264/forms/SelectModel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <termios.h>

namespace {

int lines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count('\n'));
}

// Started by a viewer with a direct link and the password on standard input: the window reads the recorder once.
TEST(FastrigH264Shell, DirectLinkReadsOnceOnFirstActivation)
{
    ensureFormsApp();
    QTemporaryDir dir;
    const QString programIni = dir.filePath("program.ini");
    const QString secretsIni = dir.filePath("secrets.ini");
    ProgramSettings program(QStringLiteral("Fastrig_H264"), programIni);
    program.SetValue("Communication", "Value", "0");

    // The recorder holds settings that differ from the installer's defaults.
    H264Settings recorder(12, 0);
    recorder.SetAllDefaults(H264Defaults::From(12, 0, program, QSecretDefaults(secretsIni)));
    recorder.camera.SetCameraName(2, QStringLiteral("GATE"));
    SettingsImage image;
    image.BuildSettingsImage(recorder);
    QFile imageFile(dir.filePath("image.bin"));
    ASSERT_TRUE(imageFile.open(QIODevice::WriteOnly));
    imageFile.write(image.bytes());
    imageFile.close();

    const QString log = dir.filePath("frames.log");
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-h264", "--frame-log", log, "--image-file", imageFile.fileName()},
                          "1234"));

    ModRegistry registry(dir.filePath("registry.ini"));
    SelectModel::Environment env;
    env.registry = &registry;
    env.systemLanguageId = 1033;
    env.args = QStringList {"--password-stdin", "-4", "-NTSC", "-127.0.0.1", QStringLiteral("-%1").arg(sim.port()),
                            "-", "-1033", "-0"};
    env.stdinLine = [] { return QStringLiteral("1234"); };
    SelectModel select(env);
    H264Session session;
    QObject::connect(&select, &SelectModel::Confirmed, [&](const H264Session &s) { session = s; });
    ASSERT_TRUE(select.Load());
    ASSERT_TRUE(session.directLink);

    MessageScript script;
    MainForm::Environment mainEnv;
    mainEnv.registry = &registry;
    mainEnv.programIni = programIni;
    mainEnv.secretsIni = secretsIni;
    mainEnv.exitServer = QStringLiteral("Sobrant_H264-e2e-%1").arg(QCoreApplication::applicationPid());
    mainEnv.quit = [] {};
    int logins = 0;
    mainEnv.runLogin = [&](LoginForm &) { ++logins; return false; };
    MainForm main(session, mainEnv);
    main.Form_Load();
    ASSERT_NE(SettingsFile::Serialize(main.Settings()), SettingsFile::Serialize(recorder));
    main.show();
    main.Form_Activate();
    ASSERT_TRUE(TestLoop::waitFor([&] { return !script.texts().isEmpty(); }, 30000));
    EXPECT_EQ(script.texts(), QStringList {FormLanguage::Text(277, 1033)});
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(lines(log), 1); // one post carrying the one read request
    recorder.SetPassword(QStringLiteral("1234"));
    EXPECT_EQ(SettingsFile::Serialize(main.Settings()), SettingsFile::Serialize(recorder));
    EXPECT_TRUE(main.Links()->Menu_Network()->isChecked());

    SaveShot(&main, QStringLiteral("h264-main.png"));

    main.Form_Activate(); // activating again reads nothing
    TestLoop::waitFor([] { return false; }, 300);
    EXPECT_EQ(lines(log), 1);
    EXPECT_EQ(script.texts().size(), 1);
}

// With a serial port in use, "Setup" shows the line settings, and a language change keeps them there rather than
// putting the network caption back.
TEST(FastrigH264Shell, LanguageChangeKeepsTheSerialLineText)
{
    PtyPair pty;
    ASSERT_TRUE(pty.start());
    ensureFormsApp();
    QTemporaryDir dir;
    MainForm::Environment env;
    ModRegistry registry(dir.filePath("registry.ini"));
    env.registry = &registry;
    env.programIni = dir.filePath("program.ini");
    env.secretsIni = dir.filePath("secrets.ini");
    env.quit = [] {};
    {
        ProgramSettings program(QStringLiteral("Fastrig_H264"), env.programIni);
        program.SetValue("Communication", "Value", "1");
        program.SetValue("Properties", "CommDevice1", pty.ends[0]);
        program.SetValue("Properties", "CommPort", "1");
    }
    H264Session session;
    session.modelCode = 12;
    session.languageId = 1033;
    session.languageLoaded = true;
    MainForm main(session, env);
    main.Form_Load();
    ASSERT_TRUE(main.Links()->Menu_Com(1)->isChecked());
    EXPECT_EQ(main.Links()->Panel("Setup")->text(), QStringLiteral("115200 8-N-1"));
    main.ChangeLanguage(0);
    EXPECT_EQ(main.Links()->Panel("Setup")->text(), QStringLiteral("115200 8-N-1"));
    // Back on the network link, the panel's caption follows the language again.
    main.Links()->Menu_Network()->trigger();
    main.ChangeLanguage(0);
    EXPECT_EQ(main.Links()->Panel("Setup")->text(), FormLanguage::Text(249, 1033));
}

} // namespace

namespace {

// The main window on Com 1, one end of a socat pair whose other end a simulated recorder holds.
struct SerialInstaller
{
    QTemporaryDir dir;
    PtyPair pty;
    RecSimProcess sim;
    QString log = dir.filePath("frames.log");
    std::unique_ptr<ModRegistry> registry;
    std::unique_ptr<MainForm> main;

    bool start()
    {
        ensureFormsApp();
        if (!pty.start()) {
            ADD_FAILURE() << "no socat pair";
            return false;
        }
        if (!sim.start({"--profile", "fastrig-h264", "--serial", pty.ends[1], "--frame-log", log}, "1234")) {
            ADD_FAILURE() << sim.errors().toStdString();
            return false;
        }
        MainForm::Environment env;
        registry = std::make_unique<ModRegistry>(dir.filePath("registry.ini"));
        env.registry = registry.get();
        env.programIni = dir.filePath("program.ini");
        env.secretsIni = dir.filePath("secrets.ini");
        env.quit = [] {};
        env.runLogin = [](LoginForm &form) {
            form.txtPassword()->setText(QStringLiteral("1234"));
            form.cmd_ok_Click();
            return true;
        };
        {
            ProgramSettings program(QStringLiteral("Fastrig_H264"), env.programIni);
            program.SetValue("Communication", "Value", "1");
            program.SetValue("Properties", "CommDevice1", pty.ends[0]);
            program.SetValue("Properties", "CommPort", "1");
        }
        H264Session session;
        session.languageId = 1033;
        session.languageLoaded = true;
        main = std::make_unique<MainForm>(session, env);
        main->Form_Load();
        return main->Links()->Menu_Com(1)->isChecked();
    }
    // Starts a write (every question answered Yes) and waits until the data blocks are under way.
    bool writeUntilBlock(int block)
    {
        main->Menu_DownLoad_Click();
        return main->Transfers().Running() && TestLoop::waitFor([&] {
            TransmitForm *t = main->Transfers().Ui().Window();
            return t && t->isVisible() && t->Progress()->value() >= block;
        }, 30000);
    }
    int framesLogged(const char *command) const
    {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count(QByteArray(" X") + command)) : 0;
    }
};

// The operator closes the transfer window in the middle of a serial write: the write ends there, no message comes
// later, the recorder gets no end frame, and the next Read starts.
TEST(FastrigH264ShellLink, ClosingTheTransferWindowEndsTheWrite)
{
    SerialInstaller r;
    ASSERT_TRUE(r.start());
    MessageScript script({}, true);
    ASSERT_TRUE(r.writeUntilBlock(20));
    const int shown = int(script.texts().size());
    const int ends = r.framesLogged("16"); // the language check's end frame came before the blocks
    r.main->Transfers().Ui().Window()->close();
    EXPECT_FALSE(r.main->Transfers().Running());
    TestLoop::waitFor([] { return false; }, 3500); // past the reply watch
    EXPECT_EQ(script.texts().size(), shown) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_LT(r.framesLogged("15"), 191);
    EXPECT_EQ(r.framesLogged("16"), ends);
    r.main->Menu_UpLoad_Click();
    EXPECT_TRUE(r.main->Transfers().Running());
    r.main->Transfers().End();
}

// The serial device goes away in the block phase (the pair's far end is killed): the write ends with "no answer",
// nothing is left to write, the port is closed and shown closed, and it stops reporting errors (no write retried
// for ever).
TEST(FastrigH264ShellLink, SerialDeviceLostDuringTheWrite)
{
    SerialInstaller r;
    ASSERT_TRUE(r.start());
    MessageScript script({}, true);
    ASSERT_TRUE(r.writeUntilBlock(20));
    r.pty.stop();
    ASSERT_TRUE(TestLoop::waitFor([&] { return script.texts().contains(FormLanguage::Text(269, 1033)); }, 60000))
        << script.texts().join(QLatin1Char('|')).toStdString();
    QSerialPort &port = r.main->Transfers().Port();
    EXPECT_FALSE(r.main->Transfers().Running());
    EXPECT_FALSE(r.main->Transfers().Ui().IsOpen());
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.bytesToWrite(), 0);
    int errors = 0;
    QObject::connect(&port, &QSerialPort::errorOccurred, [&](QSerialPort::SerialPortError e) {
        errors += e != QSerialPort::NoError;
    });
    TestLoop::waitFor([] { return false; }, 1000);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(r.main->Links()->Panel("Comport")->text().isEmpty());
    EXPECT_FALSE(r.main->Links()->Menu_Com(1)->isChecked());
    EXPECT_EQ(script.texts().count(FormLanguage::Text(269, 1033)), 1);
}

// The serial device goes away while no transfer runs: the hung-up port is closed at once (left open it reports a
// read error on every turn of the event loop), without a message; the menu and the status bar both show it closed,
// and a Read afterwards says the port is closed.
TEST(FastrigH264ShellLink, SerialDeviceLostWhileIdle)
{
    SerialInstaller r;
    ASSERT_TRUE(r.start());
    MessageScript script({}, true);
    QSerialPort &port = r.main->Transfers().Port();
    LinkMenus *links = r.main->Links();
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
    r.main->Menu_UpLoad_Click();
    EXPECT_FALSE(r.main->Transfers().Running());
    EXPECT_EQ(script.texts(), QStringList {FormLanguage::Text(264, 1033)});
}

// The line stops draining in the block phase (output held as flow control holds it): the next frame waits in the
// port, the watch ends the write with "no answer", and what waited is dropped with it: once the line drains again
// none of it reaches the recorder, and a Read then runs normally.
TEST(FastrigH264ShellLink, SerialPortStuckDuringTheWrite)
{
    SerialInstaller r;
    ASSERT_TRUE(r.start());
    MessageScript script({}, true);
    ASSERT_TRUE(r.writeUntilBlock(20));
    const int handle = int(r.main->Transfers().Port().handle());
    ASSERT_EQ(::tcflow(handle, TCOOFF), 0);
    const QString noAnswer = FormLanguage::Text(269, 1033);
    ASSERT_TRUE(TestLoop::waitFor([&] { return script.texts().contains(noAnswer); }, 30000))
        << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(r.main->Transfers().Running());
    const int blocks = r.framesLogged("15");
    const int ends = r.framesLogged("16");
    EXPECT_LT(blocks, 191);
    ASSERT_EQ(::tcflow(handle, TCOON), 0);
    const int shown = int(script.texts().size());
    r.main->Menu_UpLoad_Click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return script.texts().size() > shown; }, 30000));
    EXPECT_EQ(script.texts().mid(shown), QStringList {FormLanguage::Text(277, 1033)});
    EXPECT_EQ(r.framesLogged("15"), blocks);
    EXPECT_EQ(r.framesLogged("16"), ends);
}

// A recorder answering the read with a 200 and a body without end: the answer is given up at its limit and the
// read ends with "no answer" in a real message box; within a second of that box opening the recorder sees the
// connection closed (the box opens only after the answer is let go of, not while it is being given up).
TEST(FastrigH264ShellLink, EndlessAnswerIsGivenUpAtItsLimit)
{
    ensureFormsApp();
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.log");
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-h264", "--fault", "endless-answer", "--frame-log", log}, "1234"));
    ModRegistry registry(dir.filePath("registry.ini"));
    MainForm::Environment env;
    env.registry = &registry;
    env.programIni = dir.filePath("program.ini");
    env.secretsIni = dir.filePath("secrets.ini");
    env.quit = [] {};
    ProgramSettings(QStringLiteral("Fastrig_H264"), env.programIni).SetValue("Communication", "Value", "0");
    H264Session session;
    session.languageId = 1033;
    session.languageLoaded = true;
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
