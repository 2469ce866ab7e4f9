/*
 * Checks that a recorder configuration survives the trip from file to model and back without
 * unwanted changes. Loading puts a working copy, TEMP.ini, in the fixture's folder. Open fills the
 * model from it one category at a time, Commit writes that category back, Discard restores the
 * model, and SaveConfig produces the file to hand over. The tests compare the result with the
 * source by diff, by field or by bytes, and finish with folders that do not exist, where the calls
 * must return false.
 */
#include "ConfigFixture.h"

#include "corvo_hd/panel/ConfigIni.h"

#include <QProcess>
#include <gtest/gtest.h>

using corvo::ConfigCategory;

namespace {

// Both sample tests below loop over this array, so a category missing here is neither opened nor
// compared by them.
const ConfigCategory AllCategories[] = {ConfigCategory::System,  ConfigCategory::Camera,   ConfigCategory::Event,
                                        ConfigCategory::Record,  ConfigCategory::Network,  ConfigCategory::Playback,
                                        ConfigCategory::Monitor};

// The lines diff(1) reports as removed ("<") and added (">").
QStringList diffLines(const QString &a, const QString &b)
{
    // Needs a diff program on the search path. If it cannot start, the output is empty and so is
    // the list, which the caller's non-empty expectation turns into a failure.
    QProcess diff;
    diff.start(QStringLiteral("diff"), {a, b});
    diff.waitForFinished();
    QStringList out;
    // Hunk headers such as "3c3" and the "---" separators match neither prefix and are dropped.
    // Trimming also takes off the carriage return that ends a line of a CRLF file.
    for (const QByteArray &line : diff.readAllStandardOutput().split('\n')) {
        if (line.startsWith("< ") || line.startsWith("> "))
            out << QString::fromUtf8(line).trimmed();
    }
    return out;
}

} // namespace

// Every category read and written through the working copy changes nothing but what is meant to change.
// Each is saved alone, on a fresh model, as an operator who opens only that one: a key it writes without
// having read it would show here with the model's empty value.
TEST(ConfigRoundTrip, EveryCategoryWritesBackWhatItRead)
{
    // Differences pile up over all the passes, so a line changed by two categories would appear
    // twice and fail against the single entry expected below.
    QStringList got;
    for (ConfigCategory c : AllCategories) {
        ConfigFixture f;
        f.model.modelCode = 1;
        ASSERT_TRUE(f.copy.LoadConfigFile(f.model, ConfigFixture::sample()));
        f.copy.Open(f.model, c);
        ASSERT_TRUE(f.copy.Commit(f.model, c));
        ASSERT_TRUE(f.copy.SaveConfig(f.model, f.path("Upload.ini")));
        got << diffLines(ConfigFixture::sample(), f.path("Upload.ini"));
        // The saved file must be unreadable for group and others; the mask leaves the owner's bits
        // out of the check.
        EXPECT_EQ(QFile(f.path("Upload.ini")).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                  QFile::Permissions());
    }

    // These are the intended changes: four initialState keys go from 0 to 1, the user name is
    // replaced, and setupMode and the playback section are added.
    QStringList want;
    for (int a = 0; a < 4; ++a)
        want << QStringLiteral("< initialState%1=0").arg(a);
    want << QStringLiteral("< userName=old-login");
    for (int a = 0; a < 4; ++a)
        want << QStringLiteral("> initialState%1=1").arg(a);
    want << QStringLiteral("> setupMode=1") << QStringLiteral("> userName=dvr@site.example")
         << QStringLiteral("> [PLAYBACK]") << QStringLiteral("> selectChannel=0") << QStringLiteral("> startingPoint=0")
         << QStringLiteral("> audioOnOff=0");
    // One list is in category order and the other is grouped by kind of change, so both are
    // sorted. Sorting keeps duplicates, so a repeated change still shows.
    got.sort();
    want.sort();
    EXPECT_EQ(got, want);
}

TEST(ConfigRoundTrip, ModelHoldsTheFileValues)
{
    ConfigFixture f;
    f.model.modelCode = 1;
    ASSERT_TRUE(f.copy.LoadConfigFile(f.model, ConfigFixture::sample()));
    for (ConfigCategory c : AllCategories)
        f.copy.Open(f.model, c);
    const corvo::ConfigModel &m = f.model;
    EXPECT_EQ(m.sysinfo.maxChan, 16);
    EXPECT_EQ(m.videoChannelsText, QStringLiteral("VIDEO 16CH"));
    EXPECT_EQ(m.audioChannelsText, QStringLiteral("AUDIO 4CH"));
    EXPECT_EQ(m.sysinfo.version, QStringLiteral("2.4.17"));
    EXPECT_EQ(m.sysinfo.qualityTable[2], 5);
    EXPECT_EQ(m.general.holidayNum, 3);
    EXPECT_EQ(m.general.holidays[1], 1225);
    EXPECT_EQ(m.general.serverDomain, QStringLiteral("pool.ntp.example"));
    EXPECT_EQ(m.alarmOutCount, 4);
    EXPECT_EQ(m.alarm[1].power, 1);
    EXPECT_EQ(m.dvrUsers[0].id, QStringLiteral("admin"));
    EXPECT_EQ(m.dvrUsers[5].id, QStringLiteral("NONE"));
    EXPECT_EQ(m.clientUsers[1].id, QStringLiteral("remote1"));
    EXPECT_EQ(m.camera.channel[0].name, QStringLiteral("Entrée"));
    EXPECT_EQ(m.camera.channel[2].name, QStringLiteral("출입구"));
    EXPECT_EQ(m.camera.channel[15].name, QStringLiteral("CAM16"));
    EXPECT_EQ(m.camera.seqCameoChanBit, 65535);
    EXPECT_EQ(m.camera.channel[4].order, 4);
    EXPECT_EQ(m.camera.channel[3].order, -1);
    // The sample's tables follow formulas, so a wrong index gives a wrong number. Here 77 * 37 =
    // 2849, which is below 65536 and stays as it is; the motion entry below is 217 + 63 = 280.
    EXPECT_EQ(m.camera.channel[3].privateZone[5], (3 * 24 + 5) * 37 % 65536);
    EXPECT_EQ(m.spotCount, 3);
    EXPECT_EQ(m.event.channel[7].motion[9], (7 * 31 + 9 * 7) % 4096);
    EXPECT_EQ(m.event.channel[1].sensorInitialState, 1); // 0x5A5A: bit 1 set
    EXPECT_EQ(m.event.channel[0].sensorInitialState, 0);
    EXPECT_EQ(m.event.channel[4].sensorName, QStringLiteral("Door 5"));
    // Works out as 7 % 4 - 1 = 2; the resolution on the next line is 4 % 3 + 1 = 2.
    EXPECT_EQ(m.record.custom[2][5], (2 + 5) % 4 - 1);
    EXPECT_EQ(m.record.channel[4].cameraResol, 4 % 3 + 1);
    EXPECT_EQ(m.network.hostname, QStringLiteral("dvr-lobby"));
    EXPECT_EQ(m.network.csTcpPort, 9010);
    EXPECT_EQ(m.network.baudRate485, 4);
    EXPECT_EQ(m.network.emailAddress[2], QStringLiteral("guard2@site.example"));
    EXPECT_EQ(m.network.loginID, QStringLiteral("dvr-login"));
    EXPECT_EQ(m.network.serverPort, QStringLiteral("587"));
    EXPECT_EQ(m.sysinfo.cameraType[4], 1);
    EXPECT_EQ(m.sysinfo.audioOnOff[3], 1);
    EXPECT_EQ(m.sysinfo.overwriteOnOff, 1);
    EXPECT_EQ(m.monitor.saverEnable, -1);
}

TEST(ConfigRoundTrip, SaveAndCloseOfTwoCategories)
{
    ConfigFixture f;
    f.model.modelCode = 1;
    ASSERT_TRUE(f.copy.LoadConfigFile(f.model, ConfigFixture::sample()));
    // Has to be read after loading, which creates the file, and before the first Commit, as the
    // size check at the end measures against it.
    const QByteArray before = f.read("TEMP.ini");

    f.copy.Open(f.model, ConfigCategory::Camera);
    f.model.camera.channel[1].name = QStringLiteral("Hall");
    ASSERT_TRUE(f.copy.Commit(f.model, ConfigCategory::Camera));
    f.copy.Open(f.model, ConfigCategory::Network);
    // This edit lives only in the model. Discard must bring back the stored name, and the later
    // save must not carry the edit along.
    f.model.network.hostname = QStringLiteral("changed");
    f.copy.Discard(f.model, ConfigCategory::Network);
    EXPECT_EQ(f.model.network.hostname, QStringLiteral("dvr-lobby"));

    ASSERT_TRUE(f.copy.SaveConfig(f.model, f.path("Upload.ini")));
    const QByteArray upload = f.read("Upload.ini");
    EXPECT_EQ(upload, f.read("TEMP.ini"));
    EXPECT_TRUE(upload.contains("cameraName1=Hall\r\n"));
    EXPECT_TRUE(upload.contains("hostname=dvr-lobby\r\n"));
    EXPECT_EQ(upload.size(), before.size() - 1); // "Lobby" became "Hall"; nothing else moved
}

TEST(ConfigRoundTrip, FailedWritesAreReported)
{
    ConfigFixture f;
    ASSERT_TRUE(f.load("[SYSINFO]\r\nmaxChan=4\r\n"));
    EXPECT_FALSE(f.copy.SaveConfig(f.model, f.path("missing-folder/Upload.ini")));

    // The source file is readable here, but the working copy's own folder is missing, so loading
    // fails for want of a place to write.
    corvo::ConfigWorkingCopy nowhere(f.path("missing-folder"));
    EXPECT_FALSE(nowhere.LoadConfigFile(f.model, f.path("Download.ini")));
    EXPECT_FALSE(nowhere.Commit(f.model, ConfigCategory::System));
    EXPECT_FALSE(nowhere.SaveConfig(f.model, f.path("Upload.ini")));
    // The target folder does exist this time, so a failed save must not leave even an empty file
    // there.
    EXPECT_FALSE(QFile::exists(f.path("Upload.ini")));
}
