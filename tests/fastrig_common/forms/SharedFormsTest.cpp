/*
 * Drives the forms and helpers that the installers share: login, the communication menu, the exit
 * notice, stored values and language captions. Each test builds its own objects, with ini files in
 * a temporary folder where it needs them. Expected messages are looked up by number through
 * FormLanguage::Text in language 1033, the language the forms are given too. Message boxes are
 * caught by a MessageScript, which has to exist before the step that raises one.
 */
#include "FormsApp.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/PtyPair.h"

#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/forms/ExitNotice.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/LinkMenus.h"
#include "fastrig_common/forms/LoginForm.h"
#include "fastrig_common/forms/ModRegistry.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QSerialPort>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The language has to match the 1033 used for the expected texts, or the message comparisons below
// fail.
LoginForm::Options english()
{
    LoginForm::Options o;
    o.languageId = 1033;
    o.languageLoaded = true;
    return o;
}

// An empty port becomes 80, while a typed 0 is kept as 0. The port is compared just for accepted
// rows, so the 0 in the refused ones is filler.
TEST(FastrigLoginForm, NetworkLinkChecksAddressAndPort)
{
    ensureFormsApp();
    struct Case { QString address, port; bool accepted; quint16 portValue; };
    const Case cases[] = {
        {"   ", "80", false, 0},            // blanks only: 289
        {"", "", false, 0},
        {"dvr/../x", "80", false, 0},       // not a host name: 289
        {"192.168.1.20", "", true, 80},     // empty port box: 80
        {"recorder.local", "0", true, 0},
    };
    for (const Case &c : cases) {
        // A fresh script for each row, so the count of one message belongs to this row alone; it
        // also keeps a real box from waiting for a click.
        MessageScript script;
        LoginForm form(english());
        form.SetConnectType(0);
        form.txtAddress()->setText(c.address);
        form.txtPort()->setText(c.port);
        form.txtPassword()->setText("1234");
        form.cmd_ok_Click();
        EXPECT_EQ(form.LoggedIn(), c.accepted) << c.address.toStdString();
        if (c.accepted) {
            EXPECT_EQ(form.Values().port, c.portValue);
            EXPECT_EQ(form.Values().password, QStringLiteral("1234"));
            EXPECT_TRUE(script.texts().isEmpty());
        } else {
            // ASSERT rather than EXPECT, because texts()[0] below would index an empty list if no
            // message had come.
            ASSERT_EQ(script.texts().size(), 1);
            EXPECT_EQ(script.texts()[0], FormLanguage::Text(289, 1033));
            EXPECT_TRUE(script.texts()[0].contains("host name")); // the wording says what is wanted
        }
    }
}

TEST(FastrigLoginForm, EnterIsOkAndCancelTakesNothing)
{
    ensureFormsApp();
    {
        LoginForm form(english());
        form.SetConnectType(1); // serial: the password alone
        EXPECT_TRUE(form.txtAddress()->isHidden());
        // 1920 / 15 is 128, the height without the address; the network layout in the second half
        // takes 2820 / 15 = 188.
        EXPECT_EQ(form.height(), 1920 / 15);
        form.show();
        // The keys arrive one at a time, so "!" alone is dropped and the "12" after it still gets
        // in; Return then does what OK does.
        QTest::keyClicks(form.txtPassword(), "ab!12"); // "!" is not a text key
        QTest::keyClick(form.txtPassword(), Qt::Key_Return);
        EXPECT_TRUE(form.LoggedIn());
        EXPECT_EQ(form.Values().password, QStringLiteral("ab12"));
    }
    {
        LoginForm form(english());
        form.SetConnectType(0);
        EXPECT_EQ(form.height(), 2820 / 15);
        form.txtAddress()->setText("10.0.0.1");
        form.txtPassword()->setText("secret");
        form.findChild<QPushButton *>("cmd_cancel")->click();
        EXPECT_FALSE(form.LoggedIn());
        // Cancel leaves Values() empty although both boxes were filled in.
        EXPECT_TRUE(form.Values().password.isEmpty());
    }
}

// Walks one LinkMenus through its states, so the steps depend on their order: port 1 opens, port 2
// fails and falls back, then the network link takes over. Device 1 is one end of a live
// pseudo-terminal pair; device 2 names a path that does not exist in the fresh temporary folder,
// so opening it must fail.
TEST(FastrigLinkMenus, PortsOverSocatAndAMissingPort)
{
    ensureFormsApp();
    PtyPair pty;
    ASSERT_TRUE(pty.start());
    QTemporaryDir dir;
    ProgramSettings program("Fastrig_H264", dir.filePath("p.ini"));
    program.SetValue("Properties", "CommDevice1", pty.ends[0]);
    program.SetValue("Properties", "CommDevice2", dir.filePath("no-such-tty"));
    QMainWindow window;
    QMenu *menu = window.menuBar()->addMenu("Communication");
    QSerialPort port;
    LinkMenus::Options options;
    options.languageId = 1033;
    LinkMenus links(menu, window.statusBar(), port, program, options, &window);
    MessageScript script;

    // Nothing stored: the serial link on port 1.
    ASSERT_TRUE(links.OpenCommPort());
    EXPECT_TRUE(links.Menu_Com(1)->isChecked());
    EXPECT_EQ(links.Panel("Comport")->text(), QStringLiteral("Com 1"));
    EXPECT_EQ(program.Value("Properties", "CommPort"), QStringLiteral("1"));

    ASSERT_TRUE(links.ChoosePort(1));
    EXPECT_EQ(links.Panel("Setup")->text(), QStringLiteral("115200 8-N-1"));
    // A failed choice gives one message, text 261 under title 260, and brings the earlier port
    // back, so the tick must not stay on the item just clicked.
    links.Menu_Com(2)->trigger();
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_EQ(script.texts()[0], FormLanguage::Text(261, 1033));
    EXPECT_EQ(script.titles()[0], FormLanguage::Text(260, 1033));
    EXPECT_TRUE(port.isOpen()); // port 1 opened again
    EXPECT_TRUE(links.Menu_Com(1)->isChecked());
    EXPECT_FALSE(links.Menu_Com(2)->isChecked());
    EXPECT_FALSE(links.Menu_Network()->isChecked());
    EXPECT_EQ(links.LinkType(), 1);

    // Going to the network closes the serial port, clears its tick and its panel, and stores 0,
    // the same number SetConnectType takes for a network link.
    links.Menu_Network()->trigger();
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(links.Menu_Network()->isChecked());
    EXPECT_FALSE(links.AnyPortChecked());
    EXPECT_TRUE(links.Panel("Comport")->text().isEmpty());
    EXPECT_EQ(program.Value("Communication", "Value"), QStringLiteral("0"));
}

TEST(FastrigForms, ExitNoticeIsOneTwelveByteRecord)
{
    ensureFormsApp();
    EXPECT_EQ(ExitNotice::Record().toHex(), QByteArray("300400000000000000000000"));
    // The process id keeps two test runs on one machine from listening on the same name.
    const QString name = QStringLiteral("fastrig-test-%1").arg(QCoreApplication::applicationPid());
    QLocalServer server;
    ASSERT_TRUE(server.listen(name));
    QByteArray got;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket *s = server.nextPendingConnection();
        // `s` is captured by value because the local is gone when data arrives. The bytes are
        // appended, since a stream socket may deliver the record in pieces.
        QObject::connect(s, &QLocalSocket::readyRead, [&, s] { got += s->readAll(); });
    });
    EXPECT_TRUE(ExitNotice::Post(name));
    EXPECT_TRUE(TestLoop::waitFor([&] { return got.size() >= 12; }, 5000));
    EXPECT_EQ(got, ExitNotice::Record());
    EXPECT_FALSE(ExitNotice::Post(name + "-nobody"));
}

TEST(FastrigForms, RegistryValuesAndLanguageDressing)
{
    ensureFormsApp();
    QTemporaryDir dir;
    ModRegistry missing(dir.filePath("none.ini"));
    QString text = "kept";
    EXPECT_FALSE(missing.GetRegValue("Language", text)); // no key at all
    ModRegistry reg(dir.filePath("reg.ini"));
    // Writing one value creates the file, which is what turns the next lookup of the absent
    // Language from false into true.
    ASSERT_TRUE(reg.SetRegValue("VideoType", "1"));
    EXPECT_TRUE(reg.GetRegValue("Language", text)); // a missing value: true, text unchanged
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_TRUE(reg.GetRegValue("VideoType", text));
    EXPECT_EQ(text, QStringLiteral("1"));

    QWidget window;
    // The tag is the number of the caption to look up: 238 for the title, 235 for the label.
    // ApplyLanguage reaches the label through its window and leaves `plain`, which has no tag,
    // with its own text.
    FormLanguage::SetTag(&window, 238);
    auto *label = new QLabel("design", &window);
    FormLanguage::SetTag(label, 235);
    auto *plain = new QLabel("untouched", &window);
    FormLanguage::ApplyLanguage(1033, &window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Select Model"));
    EXPECT_EQ(label->text(), QStringLiteral("Model"));
    EXPECT_EQ(plain->text(), QStringLiteral("untouched"));
    EXPECT_EQ(FormLanguage::FontFor(1041, 9).family(), QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(FormLanguage::FontFor(1042, 9).family(), QStringLiteral("Noto Sans CJK KR"));
    // Taken after the 1033 dressing, so the comparison shows what the call for 9999 alone does.
    const QFont before = window.font();
    FormLanguage::ApplyLanguage(9999, &window); // no row: font kept, captions emptied as the table has none
    EXPECT_EQ(window.font(), before);
}

// The standard buttons of the installers' questions follow the chosen language where Qt has it.
TEST(FormLanguage, QtStandardButtonsFollowTheLanguage)
{
    QWidget window;
    // Going from 1042 to 1033 shows that a translation is taken out again, and the second 1041
    // that it can come back.
    const std::pair<int, bool> cases[] = {{1041, true}, {1042, true}, {1033, false}, {1041, true}};
    for (const auto &[languageId, translated] : cases) {
        FormLanguage::ApplyLanguage(languageId, &window);
        QMessageBox question;
        EXPECT_EQ(question.addButton(QMessageBox::No)->text() != QLatin1String("&No"), translated) << languageId;
    }
    // The message box has no tie to `window`, so the language acts on the whole application; going
    // back to 1033 keeps later tests in English.
    FormLanguage::ApplyLanguage(1033, &window);
}

} // namespace
