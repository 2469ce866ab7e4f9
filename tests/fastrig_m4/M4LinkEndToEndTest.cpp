/*
 * Runs the M4 transfer against a simulated recorder in its own process, over a serial
 * pseudo-terminal pair and over HTTP. Both link tests share one round trip: a writer sends changed
 * settings, a second rig with plain defaults reads them back, and the two serialized images must
 * match. The simulator's frame log then shows how the frames travelled on that link. A last test
 * reads the simulator's untouched settings and checks that they make sense.
 */
#include "M4Fixture.h"
#include "tests/fastrig_common/TransferRig.h"
#include "tests/tools/PtyPair.h"
#include "tests/tools/RecSimProcess.h"

#include "fastrig_common/HttpTransferLink.h"
#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/SerialLinkSetup.h"
#include "fastrig_common/SerialTransferLink.h"
#include "fastrig_m4/M4SettingsFile.h"
#include "fastrig_m4/M4TransferImage.h"

#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using M4Rig = TransferRig<M4Settings, M4TransferImage>;

// Skipping empty parts drops the piece after the final line feed, so each entry is a real log
// line.
QStringList logLines(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The link must already be connected to a simulator started with the same password as set here.
// The camera name is changed in the writer alone, so the reader can hold it only if it went
// through the recorder.
void writeThenRead(TransferLink *link)
{
    M4Rig writer(link, TransferProfile::M4(), defaultM4(4));
    writer.settings.SetPassword(QStringLiteral("482957"));
    writer.settings.camera().SetCameraName(2, QStringLiteral("LOBBY"));
    // A completed write ends with 285 and a completed read with 277; on failure the collected
    // message texts say what went wrong.
    ASSERT_EQ(writer.run(true), 285) << writer.ui.texts.join(QLatin1Char('|')).toStdString();
    M4Rig reader(link, TransferProfile::M4(), defaultM4(4));
    reader.settings.SetPassword(QStringLiteral("482957"));
    ASSERT_EQ(reader.run(false), 277);
    EXPECT_EQ(M4SettingsFile::Serialize(reader.settings), M4SettingsFile::Serialize(writer.settings));
}

TEST(M4Link, SerialWriteAndReadThroughSocat)
{
    TestLoop::ensureApp();
    PtyPair pty;
    ASSERT_TRUE(pty.start());
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.log");
    RecSimProcess sim;
    // The simulator holds one end of the pair and the program opens the other, so bytes written at
    // one side are read at the other.
    ASSERT_TRUE(sim.start({"--profile", "fastrig-m4", "--serial", pty.ends[1], "--frame-log", log}, "482957"));
    ProgramSettings program(QStringLiteral("Fastrig_M4"), dir.filePath("p.ini"));
    // Port number 2 is looked up under this key, so the device has to be stored before
    // ChoosePort(2).
    program.SetValue("Properties", "CommDevice2", pty.ends[0]);
    QSerialPort port;
    SerialLinkSetup setup(port, program, TransferProfile::M4().lineSettings);
    ASSERT_TRUE(setup.ChoosePort(2).ok);
    EXPECT_EQ(port.baudRate(), 9600);
    SerialTransferLink link(&port, TransferProfile::M4().serialTrailer);
    writeThenRead(&link);
    // Every frame: a line feed before it and a 0x00 after it (seen before the next frame).
    const QStringList lines = logLines(log);
    ASSERT_FALSE(lines.isEmpty());
    // Nothing precedes the first frame but its own line feed; each later one also shows the 0x00
    // that closed the frame before it.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("serial pre=0a X")));
    for (const QString &line : lines.mid(1))
        EXPECT_TRUE(line.startsWith(QStringLiteral("serial pre=000a X"))) << line.toStdString();
}

TEST(M4Link, HttpWriteAndRead)
{
    TestLoop::ensureApp();
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.log");
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "fastrig-m4", "--frame-log", log}, "482957"));
    HttpTransferLink link;
    ASSERT_TRUE(link.SetAddress(QStringLiteral("127.0.0.1"), sim.port()));
    writeThenRead(&link);
    // The first word of a log line identifies its post, so the set counts posts however many
    // frames each one carried.
    QSet<QString> posts;
    for (const QString &line : logLines(log))
        posts.insert(line.section(QLatin1Char(' '), 0, 0));
    EXPECT_EQ(posts.size(), 6); // five for the write, one for the read
}

} // namespace

namespace {

// Accepts space to tilde and refuses empty text, which all_of alone would let through.
bool printable(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= ' ' && c <= '~'; });
}

// The simulated recorder's factory settings read as a recorder fresh from the factory: names to read, ports in
// "(0~9999)" and an address.
TEST(M4Link, FactorySettingsAreReadable)
{
    TestLoop::ensureApp();
    for (int channels : {4, 16}) {
        RecSimProcess sim;
        ASSERT_TRUE(sim.start({"--profile", "fastrig-m4", "--model-code", channels == 4 ? "3" : "5"}, "482957"));
        HttpTransferLink link;
        ASSERT_TRUE(link.SetAddress(QStringLiteral("127.0.0.1"), sim.port()));
        M4Rig reader(&link, TransferProfile::M4(), defaultM4(channels));
        reader.settings.SetPassword(QStringLiteral("482957"));
        // The reader starts from defaults that are readable themselves, so the checks below mean
        // something only after a completed read.
        ASSERT_EQ(reader.run(false), 277) << channels;
        const M4Settings &s = reader.settings;
        for (int c = 0; c < channels; ++c)
            EXPECT_TRUE(printable(s.camera().Title(c))) << channels << " camera " << c;
        EXPECT_TRUE(printable(s.system.Text(M4SystemRecord::DvrName, 13)));
        for (int port : {M4NetworkRecord::DdnsPort1, M4NetworkRecord::DdnsPort2, M4NetworkRecord::NetworkPort,
                         M4NetworkRecord::DhcpPort, M4NetworkRecord::PppoePort})
            EXPECT_LE(s.network.U32(port), 9999u) << channels << " port at " << port;
        EXPECT_NE(s.network.U32(M4NetworkRecord::IpAddress), 0u);
        // Reads the first byte of the mask alone.
        EXPECT_EQ(s.network.U8(M4NetworkRecord::SubnetMask), 255);
    }
}

} // namespace
