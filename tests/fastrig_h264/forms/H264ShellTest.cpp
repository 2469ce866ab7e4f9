/*
 * Drives the H264 program's front end from argument list to main window. The command line and the
 * lists are checked as plain values, while SelectModel and MainForm run on a registry and ini
 * files in a temporary directory. A dialog hands its choice on as an H264Session through the
 * Confirmed signal, and a MainForm is built from such a session. MessageScript collects the
 * messages shown and supplies the answers to questions, so it is created before the call whose
 * messages a test checks.
 */
#include "tests/fastrig_common/forms/FormsApp.h"
#include "tests/tools/EventLoop.h"

#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/LoginForm.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_h264/forms/H264CommandLine.h"
#include "fastrig_h264/forms/H264Lists.h"
#include "fastrig_h264/forms/MainForm.h"
#include "fastrig_h264/forms/SelectModel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Splitting keeps empty parts, so two blanks in a row give an empty item, which one of the refused
// rows below needs. An empty line would give a list holding one empty string, so the check for no
// arguments passes {} instead.
QStringList words(const char *line) { return QString::fromLatin1(line).split(' '); }

// The items go by position: channels, video standard, address, port, password, language id, launch
// flag and, as an optional eighth, the model. Seven items are the least that is accepted.
TEST(FastrigH264CommandLine, ItemsAndRefusals)
{
    // In video, 0 is NTSC and 1 is PAL. The three numbers count in valid rows; refused rows carry
    // zeros that are not compared.
    struct Case { const char *line; bool valid; int channels, model, video; };
    // Where no model item is taken, the channel count picks the model: 4 gives 12 and 16 gives 15.
    // With exactly eight items the last names it, so the PAL row with 8 channels ends at 20.
    const Case cases[] = {
        {"-4 -NTSC -192.168.1.20 -80 -1234 -1033 -0", true, 4, 12, 0},
        {"-16 -NTSC -192.168.1.20 -80 -1234 -1033 -0", true, 16, 15, 0}, // the count picks its first model
        {"-8 -PAL -dvr -8080 -1234 -1042 -1 -20", true, 8, 20, 1},
        {"-4 -ntsc -dvr -80 -1234 -1033 -1", true, 4, 12, 1},               // not "NTSC" exactly: PAL
        {"-4 -NTSC -dvr -80 -1234 -1033 -1 -19 -x", true, 4, 12, 0},        // nine items: no model item
        {"-4 -NTSC -dvr -80 -1234 -1033", false, 0, 0, 0},                  // six items
        {"-4 -NTSC  -80 -1234 -1033 -1 -12", false, 0, 0, 0},               // an empty item
        {"-5 -NTSC -dvr -80 -1234 -1033 -1", false, 0, 0, 0},
        {"-4 -NTSC -dvr -70000 -1234 -1033 -1", false, 0, 0, 0},
        {"-4 -NTSC -dvr -80 -123456789 -1033 -1", false, 0, 0, 0},          // nine characters
        {"-4 -NTSC -dvr -80 -1234 -E -1", false, 0, 0, 0},
        {"-4 -NTSC -dvr -80 -1234 -1033 -1 -22", false, 0, 0, 0},           // model outside 12..21
        {"-4 -NTSC -dvr -80 -1234 -1033 -1 -15", false, 0, 0, 0},           // 16 channels, not 4
    };
    for (const Case &c : cases) {
        // None of these rows has --password-stdin, so no reader for standard input is passed.
        const H264CommandLine l = H264CommandLine::Parse(words(c.line), nullptr);
        // A refused line still counts as present: it tells "arguments were given but are wrong"
        // from "no arguments at all".
        EXPECT_TRUE(l.present);
        EXPECT_EQ(l.valid, c.valid) << c.line << " " << l.error.toStdString();
        if (!c.valid) {
            // A refusal must come with a text, since the dialog has to tell the user something.
            EXPECT_FALSE(l.error.isEmpty());
            continue;
        }
        EXPECT_EQ(l.channels, c.channels) << c.line;
        EXPECT_EQ(l.modelCode, c.model) << c.line;
        EXPECT_EQ(l.videoType, c.video) << c.line;
    }
    // The first row again, for the items the table has no column for.
    const H264CommandLine first = H264CommandLine::Parse(words(cases[0].line), nullptr);
    EXPECT_EQ(first.address, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(first.port, 80);
    EXPECT_EQ(first.password, QStringLiteral("1234"));
    EXPECT_EQ(first.languageId, 1033);
    EXPECT_EQ(first.launchFlag, 0);
    // No arguments is not an error but an ordinary start.
    EXPECT_FALSE(H264CommandLine::Parse({}, nullptr).present);

    int asked = 0;
    // Counts its calls, so that the test can tell one read of standard input from several.
    auto stdinLine = [&] { ++asked; return QStringLiteral("1234"); };
    // With the switch in front, the password item is a bare "-" and the password comes from the
    // reader, which must be asked exactly once.
    const H264CommandLine piped = H264CommandLine::Parse(
        QStringList {"--password-stdin"} + words("-4 -NTSC -127.0.0.1 -80 - -1033 -1"), stdinLine);
    EXPECT_TRUE(piped.valid);
    EXPECT_EQ(piped.password, QStringLiteral("1234"));
    EXPECT_EQ(asked, 1);
    // The switch and a password in the arguments exclude each other: the line is refused.
    EXPECT_FALSE(H264CommandLine::Parse(QStringList {"--password-stdin"} + words("-4 -NTSC -h -80 -pw -1033 -1"),
                                        stdinLine).valid);
    // Without the switch the argv word is taken, for viewers that pass it so.
    EXPECT_EQ(H264CommandLine::Parse(words("-4 -NTSC -h -80 -pw -1033 -1"), stdinLine).password, QStringLiteral("pw"));

    // This line names no recorder: its port is 0 and its password equals the text given to the
    // call. The next two lines change one item at a time, port 1 and then a password one digit
    // short, and each turns the answer to false.
    const H264CommandLine none = H264CommandLine::Parse(words("-4 -NTSC -0.0.0.0 -0 -64823957 -1033 -1"), nullptr);
    EXPECT_TRUE(none.NamesNoRecorder("64823957"));
    EXPECT_FALSE(H264CommandLine::Parse(words("-4 -NTSC -0.0.0.0 -1 -64823957 -1033 -1"), nullptr)
                     .NamesNoRecorder("64823957"));
    EXPECT_FALSE(H264CommandLine::Parse(words("-4 -NTSC -0.0.0.0 -0 -6482395 -1033 -1"), nullptr)
                     .NamesNoRecorder("64823957"));
}

// Storage for one simulated installation, empty at first. The directory is declared before the
// registry because the registry's path is taken from it, and so it is also destroyed after it. The
// environments point at this registry, so a Start has to outlive the forms made from it.
struct Start
{
    QTemporaryDir dir;
    ModRegistry registry {dir.filePath("registry.ini")};
    SelectModel::Environment env(int systemLanguage, QStringList args = {})
    {
        SelectModel::Environment e;
        e.registry = &registry;
        e.systemLanguageId = systemLanguage;
        e.args = std::move(args);
        return e;
    }
    // The tests read an empty result as "nothing stored".
    QString stored(const QString &name)
    {
        QString v;
        registry.GetRegValue(name, v);
        return v;
    }
    // Writes the program ini as well as filling the structure, so it has to run before the
    // MainForm is constructed. The quit callback does nothing, which lets the test go on after a
    // window asks to end the program.
    MainForm::Environment mainEnv()
    {
        MainForm::Environment e;
        e.registry = &registry;
        e.programIni = dir.filePath("program.ini");
        e.secretsIni = dir.filePath("secrets.ini");
        e.quit = [] {};
        // The serial link is the default one: these windows start on the network link instead, and no port
        // they could still open is the machine's real one (another program may hold it).
        ProgramSettings program(QStringLiteral("Fastrig_H264"), e.programIni);
        program.SetValue("Communication", "Value", "0");
        for (int n = 1; n <= 4; ++n)
            program.SetValue("Properties", QStringLiteral("CommDevice%1").arg(n), dir.filePath("no-such-tty"));
        return e;
    }
};

// Every block has a Start of its own, so a language stored in one can't decide the outcome of the
// next.
TEST(FastrigH264Start, LanguageOnFirstStartAndStoredTexts)
{
    ensureFormsApp();
    {
        Start s;
        SelectModel dialog(s.env(1033));
        // False means that the dialog still needs the user; an accepted command line gives true.
        EXPECT_FALSE(dialog.Load());
        EXPECT_EQ(s.stored("Language"), QStringLiteral("1033"));
        EXPECT_EQ(dialog.Session().languageId, 1033);
        EXPECT_TRUE(dialog.Session().languageLoaded);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Model"));
    }
    {
        Start s;
        SelectModel dialog(s.env(2057));
        dialog.Load();
        // System language 2057 is neither stored nor replaced by 1033: the session simply has no
        // language loaded.
        EXPECT_TRUE(s.stored("Language").isEmpty());
        EXPECT_FALSE(dialog.Session().languageLoaded);
    }
    {
        Start s;
        // The stored text has to match exactly. "01033" has the numeric value 1033 but leaves the
        // language id at 0, and the system language does not step in for it.
        s.registry.SetRegValue("Language", "01033");
        s.registry.SetRegValue("VideoType", "1");
        SelectModel dialog(s.env(1033));
        dialog.Load();
        EXPECT_EQ(dialog.Session().languageId, 0);
        EXPECT_EQ(dialog.Session().videoType, 1);
        H264Session session;
        // The session is copied out of the signal, because the main window below is built from it
        // after Confirm has returned.
        QObject::connect(&dialog, &SelectModel::Confirmed, [&](const H264Session &got) { session = got; });
        dialog.Combo_Model()->setCurrentIndex(3);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test
        // sends it itself. Index 3 ends as model code 15.
        emit dialog.Combo_Model()->activated(3);
        dialog.Confirm();
        EXPECT_EQ(session.modelCode, 15);
        MessageScript script;
        MainForm main(session, s.mainEnv());
        main.Form_Load();
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
        // With language id 0 the window loads without a message, but the language menu is
        // disabled.
        EXPECT_FALSE(main.LanguageMenu()->menuAction()->isEnabled());
        // The title joins both choices: model 15 from the combo box and PAL from the stored
        // VideoType of 1.
        EXPECT_EQ(main.windowTitle(), QStringLiteral("Fastrig_H264 - FHD-1612(PAL)"));
    }
}

TEST(FastrigH264Start, RefusedCommandLineShowsTheDialog)
{
    ensureFormsApp();
    Start s;
    MessageScript script;
    // Four items are below the minimum of seven, and the message must name that number. The dialog
    // then stays open for a manual choice.
    SelectModel dialog(s.env(1033, words("-4 -NTSC -dvr -80")));
    EXPECT_FALSE(dialog.Load());
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].contains("7")) << script.texts()[0].toStdString();
    EXPECT_FALSE(dialog.Session().directLink);

    SelectModel direct(s.env(1033, words("-8 -PAL -127.0.0.1 -8080 -1234 -1033 -0")));
    bool confirmed = false;
    // Connected before Load, because an accepted command line confirms inside that call.
    QObject::connect(&direct, &SelectModel::Confirmed, [&] { confirmed = true; });
    EXPECT_TRUE(direct.Load());
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(direct.Session().directLink);
    // The line has no model item, so 8 channels give model 14.
    EXPECT_EQ(direct.Session().modelCode, 14);
    EXPECT_EQ(direct.Session().launchFlag, 0);
    // The video type of the command line is also written to the registry, PAL as "1".
    EXPECT_EQ(s.stored("VideoType"), QStringLiteral("1"));
}

TEST(FastrigH264Lists, FillListsByModel)
{
    // The sizes follow from channels and model. Aux functions number 8 plus two per channel: 16,
    // 24 and 40. Models 12 and 15 have one spot entry more than channels, 5 and 17, while models
    // 19, 20 and 21 have 12, 12 and 24.
    struct Case { int channels, model, aux, spots; };
    const Case cases[] = {{4, 19, 16, 12}, {8, 20, 24, 12}, {16, 21, 40, 24}, {16, 15, 40, 17}, {4, 12, 16, 5}};
    for (const Case &c : cases) {
        const H264Lists l = H264Lists::Fill(c.channels, c.model, 0);
        EXPECT_EQ(l.auxFunctions.size(), c.aux) << c.model;
        EXPECT_EQ(l.spots.size(), c.spots) << c.model;
        // One entry more than there are channels.
        EXPECT_EQ(l.channelsAll.size(), c.channels + 1);
        EXPECT_EQ(l.channelLinks.last(), QStringLiteral("NONE"));
        EXPECT_EQ(l.matrixEnabled, c.channels != 4);
    }
    // Video type 1 is PAL, which decides the resolutions and the top frame rate of 25 checked
    // below.
    const H264Lists l = H264Lists::Fill(16, 21, 1);
    EXPECT_EQ(l.channels.first(), QStringLiteral("CH  1"));
    // Two blanks before the digits, 10 to 16 included, as Fastrig_M4 writes them.
    EXPECT_EQ(l.channels.at(9), QStringLiteral("CH  10"));
    EXPECT_EQ(l.channels.last(), QStringLiteral("CH  16"));
    EXPECT_EQ(l.sensors.first(), QStringLiteral("Sensor  1"));
    EXPECT_EQ(l.sensors.last(), QStringLiteral("Sensor  16"));
    EXPECT_EQ(l.auxFunctions.last(), QStringLiteral("ALARM CH-16"));
    // Seven entries come before the first VLOSS one. The numbers here have two digits, unlike
    // those in the channel names.
    EXPECT_EQ(l.auxFunctions[7], QStringLiteral("VLOSS CH-01"));
    EXPECT_EQ(l.timezones.size(), 76);
    EXPECT_EQ(l.timezones.last(), QStringLiteral("Asia/Kamchatka"));
    EXPECT_EQ(l.resolutions, (QStringList {"720 x 288", "360 x 288", "720 x 576"}));
    EXPECT_EQ(l.frameRates.last(), 25);
    EXPECT_EQ(l.matrixStarts.size(), 256);
    // The text of an entry is its own index.
    EXPECT_EQ(l.forcedDeletions[100], QStringLiteral("100"));
    EXPECT_EQ(l.relayTimes.size(), 13);
}

TEST(FastrigH264Main, LanguageItemsPagesAndExitNotice)
{
    ensureFormsApp();
    // The process id keeps test runs at the same time from sharing a server name.
    const QString server = QStringLiteral("Sobrant_H264-test-%1").arg(QCoreApplication::applicationPid());
    QLocalServer listener;
    // The server listens before any window exists, since the notice is sent while a window closes.
    ASSERT_TRUE(listener.listen(server));
    int records = 0;
    QObject::connect(&listener, &QLocalServer::newConnection, [&] {
        QLocalSocket *s = listener.nextPendingConnection();
        // A record is 12 bytes long. The socket pointer is captured by value because the local
        // variable is gone once the outer lambda returns.
        QObject::connect(s, &QLocalSocket::readyRead, [&, s] { records += int(s->readAll().size() / 12); });
    });
    struct Case { int launchFlag; bool exitItem; int records; };
    // The notice goes out when the close box ends a window started with launch flag 0. The Exit
    // item sends none, and neither does the close box with launch flag 1.
    const Case cases[] = {{0, false, 1}, {0, true, 0}, {1, false, 0}};
    for (const Case &c : cases) {
        Start s;
        H264Session session;
        session.languageId = 1033;
        session.languageLoaded = true;
        session.launchFlag = c.launchFlag;
        MainForm::Environment env = s.mainEnv();
        env.exitServer = server;
        ProgramSettings(QStringLiteral("Fastrig_H264"), env.programIni).SetValue("Communication", "Value", "0");
        MainForm main(session, env);
        main.Form_Load();
        main.FillLists();
        EXPECT_EQ(main.LanguageItems().size(), 18);
        EXPECT_TRUE(main.LanguageItems()[0]->isChecked());
        EXPECT_EQ(main.VisiblePage(), 0);
        main.Menu_Click(5);
        // The window is not shown yet, so isVisible would be false for any page; isVisibleTo asks
        // whether the page would appear with its window.
        EXPECT_TRUE(main.Page(5)->isVisibleTo(&main));
        EXPECT_FALSE(main.Page(0)->isVisibleTo(&main));
        EXPECT_EQ(main.MenuButton(5)->palette().color(QPalette::Button), QColor(255, 224, 192));
        main.show();
        // The counter is shared by all rows and starts again for each.
        records = 0;
        if (c.exitItem)
            main.Menu_Exit_Click();
        else
            main.close();
        // An expected record ends the wait at once, with 5 seconds as the limit. Where none is
        // expected, the full 300 ms pass to show that nothing arrives.
        TestLoop::waitFor([&] { return records > 0; }, c.records ? 5000 : 300);
        EXPECT_EQ(records, c.records) << c.launchFlag << c.exitItem;
        // The close box keeps the link choice; Exit does not write it.
        EXPECT_EQ(ProgramSettings(QStringLiteral("Fastrig_H264"), env.programIni).Value("Communication", "Value"),
                  QStringLiteral("0"));
    }
}

// A write passes two gates in order: the question about weak accounts, then the login. Stopping at
// either must leave the transfer engine idle.
TEST(FastrigH264Main, WriteAsksAboutWeakAccountsAndLoginCancelKeepsThePassword)
{
    ensureFormsApp();
    Start s;
    H264Session session;
    session.languageId = 1033;
    session.languageLoaded = true;
    session.password = QStringLiteral("old");
    MainForm::Environment env = s.mainEnv();
    int logins = 0;
    // Stands in for the modal login: it types a password and then cancels, so a form that took the
    // text over regardless would be caught.
    env.runLogin = [&](LoginForm &form) {
        ++logins;
        form.txtPassword()->setText(QStringLiteral("typed"));
        return false; // Cancel
    };
    ProgramSettings(QStringLiteral("Fastrig_H264"), env.programIni).SetValue("Communication", "Value", "0");
    MainForm main(session, env);
    main.Form_Load();
    {
        // The defaults give USER_1..USER_5 network access with an empty password: asked first, No stops the write.
        MessageScript script({false});
        main.Menu_DownLoad_Click();
        EXPECT_EQ(script.questions(), 1);
        EXPECT_TRUE(script.texts().value(0).contains("USER_1")) << script.texts().value(0).toStdString();
        // "No" must end the write before the login is reached.
        EXPECT_EQ(logins, 0);
        EXPECT_EQ(main.Engine().Running(), TransferEngine::Kind::None);
    }
    {
        MessageScript script({true});
        main.Menu_DownLoad_Click();
        EXPECT_EQ(logins, 1);
        EXPECT_EQ(main.Engine().Running(), TransferEngine::Kind::None); // login cancelled: nothing sent
        EXPECT_EQ(main.Session().password, QStringLiteral("old"));     // and the password kept
        // The settings hold the password as eight bytes filled up with NULs. The length is given
        // because QByteArray would otherwise stop at the first NUL.
        EXPECT_EQ(main.Settings().password(), QByteArray("old\0\0\0\0\0", 8));
    }
}

TEST(FastrigH264Main, MissingLanguageLibraryChangesNothing)
{
    ensureFormsApp();
    Start s;
    H264Session session;
    session.languageId = 1033;
    session.languageLoaded = true;
    MainForm main(session, s.mainEnv());
    main.Form_Load();
    // Created after Form_Load, so that it holds nothing but what the clicks cause.
    MessageScript script;
    // Language_Click counts from 1 and LanguageItems from 0: click 5 belongs to item 4, and click
    // 1 to item 0.
    main.Language_Click(5); // GERMAN: no table in the build
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_EQ(script.texts()[0], QStringLiteral("'ZetLanGerman.lng' Load Error"));
    EXPECT_EQ(main.Session().languageId, 1033);
    // The check mark must stay with the language in use, although another item was clicked.
    EXPECT_TRUE(main.LanguageItems()[0]->isChecked());
    EXPECT_FALSE(main.LanguageItems()[4]->isChecked());
    main.Language_Click(1); // the checked one again: texts reloaded, value written again
    EXPECT_EQ(s.stored("Language"), QStringLiteral("1033"));
}

} // namespace
