/*
 * Checks how a recorder's clock is set from a dialog, from the exact text of the HTTP and serial
 * commands up to a simulated recorder that logs what it received. Clock gives the dialog its link
 * callbacks and collects the message numbers it reports: 318 for an answer holding "OK", 319 for a
 * different answer, 269 for none. A successful serial write brings no message, so there the
 * simulator's log is searched instead. The tests that open a dialog call ensureFormsApp first and
 * turn the event loop while they wait.
 */
#include "tests/fastrig_common/forms/FormsApp.h"
#include "tests/fastrig_common/forms/OpenBoxWatch.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/PtyPair.h"
#include "tests/tools/RecSimProcess.h"
#include "tests/tools/ResidentMemory.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_h264/forms/ClockCommand.h"
#include "fastrig_h264/forms/DVRDateTimeSetupForm.h"

#include <QFile>
#include <QSerialPort>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QDateTime kWhen(QDate(2024, 5, 17), QTime(13, 45, 30));

// A file that cannot be opened yields an empty string, so a poll that runs before the log exists
// finds no match and tries again.
QString logText(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll());
}

// The message callback captures this, so a Clock has to stay at the address it was built at. Tests
// may replace single callbacks in link before calling run.
struct Clock
{
    QList<int> messages;
    DVRDateTimeSetupForm::Link link;
    Clock(bool network, quint16 port, const QString &password)
    {
        link.network = [network] { return network; };
        link.address = [] { return QStringLiteral("127.0.0.1"); };
        link.port = [port] { return port; };
        link.password = [password] { return password; };
        link.message = [this](int id) { messages.append(id); };
    }
    // Sends kWhen through a fresh dialog and turns the event loop until a message number arrives,
    // giving up after 10 s with -1. messages is not cleared, so a second run on the same object
    // would return the first run's number.
    int run()
    {
        DVRDateTimeSetupForm dialog(link);
        dialog.SetDateTime(kWhen);
        dialog.SendDateTime();
        TestLoop::waitFor([this] { return !messages.isEmpty(); }, 10000);
        return messages.value(0, -1);
    }
};

TEST(FastrigClock, CommandTexts)
{
    EXPECT_EQ(ClockCommand::HttpTime(kWhen), QStringLiteral("240517134530"));
    EXPECT_EQ(ClockCommand::HttpTime(QDateTime(QDate(2024, 1, 2), QTime(0, 5, 9))), QStringLiteral("240102000509"));
    EXPECT_EQ(ClockCommand::SerialLine(QDateTime(QDate(2024, 5, 17), QTime(0, 5, 9))),
              QByteArray("settimestr 2024 05 17 00 05 09\n"));
    // The password is passed as 7 characters, the last two of them NULs. PW carries only the first
    // five, with & and = percent-encoded. LEN=12 matches the twelve digits of REQ.
    const QUrl url = ClockCommand::HttpUrl(QStringLiteral("10.0.0.9"), 8080, QString::fromLatin1("a&b=1\0\0", 7), kWhen);
    EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(),
              "http://10.0.0.9:8080/cgi-bin/webapp.cgi?MODE=5&OP=19&ID=ADMIN&PW=a%26b%3D1&LEN=12&REQ=240517134530");
    EXPECT_EQ(ClockCommand::AnswerMessage("result OK"), 318);
    EXPECT_EQ(ClockCommand::AnswerMessage("ok"), 319);
    EXPECT_EQ(ClockCommand::AnswerMessage(""), 269);
}

TEST(FastrigClock, AgainstTheSimulatorOverHttpAndSerial)
{
    ensureFormsApp();
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.log");
    PtyPair pty;
    ASSERT_TRUE(pty.start());
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-h264", "--frame-log", log, "--serial", pty.ends[1]}, "a&b1"));

    Clock good(true, sim.port(), QStringLiteral("a&b1"));
    EXPECT_EQ(good.run(), 318);
    EXPECT_TRUE(logText(log).contains("clock http REQ=240517134530 password=ok")) << logText(log).toStdString();
    Clock wrong(true, sim.port(), QStringLiteral("a"));
    EXPECT_EQ(wrong.run(), 319);

    QSerialPort port(pty.ends[0]);
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    port.setBaudRate(115200);
    Clock serial(false, 0, QString());
    // The dialog is then driven directly, because run would sit out its whole 10 s waiting for a
    // message that a successful serial write does not give.
    serial.link.serialWrite = [&port](const QByteArray &line) {
        port.write(line);
        return true;
    };
    DVRDateTimeSetupForm dialog(serial.link);
    dialog.SetDateTime(kWhen);
    dialog.SendDateTime();
    EXPECT_TRUE(TestLoop::waitFor([&] { return logText(log).contains("clock serial"); }, 60000));
    EXPECT_TRUE(logText(log).contains("clock serial settimestr 2024 05 17 13 45 30\n")) << logText(log).toStdString();
    EXPECT_TRUE(serial.messages.isEmpty());

    Clock closed(false, 0, QString());
    closed.link.serialWrite = [](const QByteArray &) { return false; };
    EXPECT_EQ(closed.run(), 264);
}

TEST(FastrigClock, SilenceIsNoAnswer)
{
    ensureFormsApp();
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    Clock c(true, silent.serverPort(), QStringLiteral("1234"));
    // Far below the 10 s wait in run, so the 269 comes from the dialog's own timeout; run giving
    // up would yield -1.
    c.link.replyTimeoutMs = 300;
    EXPECT_EQ(c.run(), 269);
}

// A recorder answering the clock request with a 200 and a body without end: the answer is given up once it passes
// its limit and judged by what came (no "OK" in it), holding little meanwhile. The recorder is stopped should the
// bound be passed, so that a client without a limit cannot take the machine's memory. The judgement shows in a real
// message box, and within a second of that box opening the recorder sees the connection closed.
TEST(FastrigClock, EndlessAnswerIsGivenUpAtItsLimit)
{
    ensureFormsApp();
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.log");
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-h264", "--fault", "endless-answer", "--frame-log", log}, "1234"));
    const qint64 kBound = ResidentMemory::floodBound(48 << 20);
    ResidentMemory::Growth growth;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (growth.sample() > kBound)
            sim.kill();
    });
    sampler.start(5);
    Clock c(true, sim.port(), QStringLiteral("1234"));
    // The number is appended before the box is shown, so it is already recorded while the box is
    // open.
    c.link.message = [&c](int id) {
        c.messages.append(id);
        FormMessages::Show(nullptr, FormLanguage::Text(id, 1033));
    };
    OpenBoxWatch box([&log] { return logText(log).contains("http answer closed by the client"); }, 1000);
    EXPECT_EQ(c.run(), 319);
    // A last sample catches growth since the timer's latest 5 ms tick.
    growth.sample();
    EXPECT_LE(growth.most(), kBound) << "resident memory grew by " << growth.most() << " bytes";
    ASSERT_TRUE(TestLoop::waitFor([&] { return box.Closed(); }, 30000));
    EXPECT_EQ(box.Text(), FormLanguage::Text(319, 1033));
    EXPECT_TRUE(box.HeldWhileOpen());
}

} // namespace
