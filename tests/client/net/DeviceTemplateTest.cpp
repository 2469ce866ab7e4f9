/*
 * Checks the XML text that QClientMgr::GetDefaultDeviceInfo produces for device model types, and
 * the built-in values and overrides that QSecretDefaults serves. Both test groups share one
 * fixture, which names a private settings file through an environment variable; a test that wants
 * an override writes it with set() before it asks for a template or constructs QSecretDefaults.
 * templateOf() fetches a template in two calls, length first and bytes second, and xmlWellFormed()
 * hands the result to the external xmllint program.
 */
#include "client/net/DeviceTemplate.h"
#include "client/net/QClientMgr.h"
#include "client/net/QSecretDefaults.h"
#include "tests/tools/WatchedFifo.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Points the secret defaults at an empty temporary settings file for the whole test binary.
class SecretsFile : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so each starts with its own directory
    // and no settings file; m_path is only a name until set() writes to it. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("Secrets.ini");
        qputenv("TESSAR_SECRETS_FILE", m_path.toLocal8Bit());
    }
    // The variable belongs to the whole process, so it is cleared before a later test can see a
    // path whose directory goes away with m_dir.
    void TearDown() override { qunsetenv("TESSAR_SECRETS_FILE"); }

    void set(const QString &key, const QString &value)
    {
        // The object must go out of scope before the file is read, because its destructor writes
        // the pending value to disk.
        QSettings s(m_path, QSettings::IniFormat);
        s.setValue(key, value);
    }

    QTemporaryDir m_dir;
    QString m_path;
};

QByteArray templateOf(int modelType)
{
    int len = -1;
    // Without a buffer the call only reports the length. An unknown model type returns false and
    // becomes an empty array here.
    if (!QClientMgr::GetDefaultDeviceInfo(modelType, nullptr, &len))
        return QByteArray();
    // Twice the length, filled with zeros, leaves room to notice an overrun: for a length of 700
    // the first zero must sit at index 700, so a zero inside the text or a stray character right
    // after it fails the check.
    QByteArray buf(2 * len, '\0');
    int again = -1;
    QClientMgr::GetDefaultDeviceInfo(modelType, buf.data(), &again);
    EXPECT_EQ(again, len);
    EXPECT_EQ(buf.indexOf('\0'), len) << "exactly len bytes, no terminator";
    return buf.left(len);
}

bool xmlWellFormed(const QByteArray &xml)
{
    QProcess p;
    p.start("xmllint", {"--noout", "-"});
    p.write(xml);
    // Closing the channel gives xmllint its end of input; without it the program would keep
    // reading and waitForFinished() would run into its timeout.
    p.closeWriteChannel();
    p.waitForFinished();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

using DeviceTemplates = SecretsFile;

// Spacing and spelling are part of the expected bytes, including "protocal" and the uneven blanks
// around the equals signs, so tidying either side alone breaks the match. Runs of 12 or 16 spaces
// stand between elements, with no line breaks.
TEST_F(DeviceTemplates, VelmarTemplateIsExactToTheByte)
{
    const QByteArray s12(12, ' '), s16(16, ' ');
    const QByteArray want = "<DeviceInfo ID=\"0\" Name=\"\" >" + s12 + "<Info>" + s16
        + "<ModelName type=\"string\">KVN-P6XXD</ModelName>" + s16 + "<ModelType type=\"int\">8</ModelType>" + s16
        + "<AutoLogin Type=\"int\" >1</AutoLogin>" + s16 + "<IncludeEventView type=\"int\" >0</IncludeEventView>"
        + s12 + "</Info>" + s12 + "<User>" + s16 + "<ID type=\"string\" >admin</ID>" + s16
        + "<Password type=\"string\" >482957</Password>" + s12 + "</User>" + s12
        + "<Command_Stream protocal=\"TCP\" Address =\"192.168.0.100\" >" + s16
        + "<Port type=\"int\" Name=\"Service Port\" >9010</Port>" + s16
        + "<Port type=\"int\" Name=\"Web Port\" >80</Port>" + s16
        + "<DualStreaming type=\"int\" Name=\"Dual Streaming\" >0</DualStreaming>" + s16
        + "<EnableCameraMask type=\"int\" Name=\"EnableCameraMask\" >65535</EnableCameraMask>" + s12
        + "</Command_Stream>" + s12 + "<Data_Stream protocal=\"TCP\" Address = \"\">" + s12 + "</Data_Stream>"
        + s12 + "</DeviceInfo>";
    EXPECT_EQ(templateOf(8), want);
}

TEST_F(DeviceTemplates, FamilyValuesAndWellFormed)
{
    struct Case
    {
        int modelType;
        const char *modelName;
        const char *modelTypeText;
        const char *user;
        const char *password;
        const char *servicePort;
        const char *secondPort;   // null: none
    };
    const Case cases[] = {
        {2, "KVN-T35/T36/T37/T38/T4XX", "2", "ADMIN", "482957", "7000", nullptr},
        {3, "RZXXX Camera", "3", "admin", "8609", "2700", "Name=\"Event Port\" >2300<"},
        {4, "KVN-T2XX/T3XX/T31XX", "4", "ADMIN", "482957", "7000", nullptr},
        {5, "KVN-MB40NN", "5", "admin", "8609", "9010", "Name=\"Web Port\" >80<"},
        {8, "KVN-P6XXD", "8", "admin", "482957", "9010", "Name=\"Web Port\" >80<"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.modelType);
        const QByteArray t = templateOf(c.modelType);
        EXPECT_TRUE(xmlWellFormed(t));
        EXPECT_FALSE(t.contains('\n'));
        EXPECT_TRUE(t.contains(QByteArray(">") + c.modelName + "</ModelName>"));
        EXPECT_TRUE(t.contains(QByteArray(">") + c.modelTypeText + "</ModelType>"));
        EXPECT_TRUE(t.contains(QByteArray(">") + c.user + "</ID>"));
        EXPECT_TRUE(t.contains(QByteArray(">") + c.password + "</Password>"));
        EXPECT_TRUE(t.contains(QByteArray("\"Service Port\" >") + c.servicePort + "</Port>"));
        // The trailing blank in the pattern restricts the count to Port start tags. A null
        // secondPort means one port, and it must not reach contains() below.
        EXPECT_EQ(t.count("<Port "), c.secondPort ? 2 : 1);
        if (c.secondPort) {
            EXPECT_TRUE(t.contains(c.secondPort));
        }
    }
    // Types 6 and 7 share the template of type 5 byte for byte, so their ModelType element also
    // reads 5.
    EXPECT_EQ(templateOf(6), templateOf(5));
    EXPECT_EQ(templateOf(7), templateOf(5));
}

TEST_F(DeviceTemplates, UnknownModelTypesWriteNothing)
{
    // Values on both sides of the accepted range 2 to 8. The preset length and text show that a
    // refused call leaves both outputs as they were.
    for (int modelType : {0, 1, 9, 31, -1}) {
        char buf[8] = "keepme";
        int len = 1234;
        EXPECT_FALSE(QClientMgr::GetDefaultDeviceInfo(modelType, buf, &len));
        EXPECT_EQ(len, 1234);
        EXPECT_STREQ(buf, "keepme");
    }
}

// The override is looked up per model type: setting type 8 changes that template and leaves type 2
// on its built-in value. Markup characters must be escaped on insertion, or the template would
// stop being well-formed.
TEST_F(DeviceTemplates, FactoryPasswordFollowsTheSettingAndIsEscaped)
{
    set("FactoryPassword/8", "a<b&c");
    const QByteArray t = templateOf(8);
    EXPECT_TRUE(t.contains(">a&lt;b&amp;c</Password>"));
    EXPECT_TRUE(xmlWellFormed(t));
    EXPECT_TRUE(templateOf(2).contains(">482957</Password>"));
}

using SecretDefaults = SecretsFile;

TEST_F(SecretDefaults, BuiltInValuesWithoutSettings)
{
    const QSecretDefaults s;
    EXPECT_EQ(s.SettingsPath(), m_path);
    EXPECT_EQ(s.PrtcLoginConstant().size(), 8);
    EXPECT_EQ(s.FactoryPassword(8), "482957");
    EXPECT_EQ(s.FactoryPassword(3), "8609");
    EXPECT_EQ(s.FactoryPassword(9), "");
}

// Read on a connection's thread at each login: a FIFO at the name gives the built-in values at once.
TEST_F(SecretDefaults, AFifoAtTheSettingsNameGivesTheBuiltInValuesAtOnce)
{
    // Taken while nothing exists at the path, so it is the built-in value to compare with once the
    // FIFO is there.
    const QByteArray builtIn = QSecretDefaults().PrtcLoginConstant();
    WatchedFifo fifo(m_path, std::chrono::seconds(10));
    ASSERT_TRUE(fifo.made());
    const QSecretDefaults s;
    EXPECT_EQ(s.PrtcLoginConstant(), builtIn);
    EXPECT_EQ(s.FactoryPassword(8), "482957");
    EXPECT_FALSE(fifo.waitedOn()) << "the read waited on the FIFO";
}

TEST_F(SecretDefaults, SettingsReplaceValidValuesOnly)
{
    const QByteArray builtIn = QSecretDefaults().PrtcLoginConstant();
    struct Case
    {
        const char *loginConstant;
        bool taken;
    };
    // Only exactly eight digits are accepted. The valid case runs first, so each later one also
    // shows that a rejected value falls back to the built-in constant and not to the value
    // accepted before it.
    for (const Case &c : {Case{"12345678", true}, Case{"1234567", false}, Case{"123456789", false},
                          Case{"1234567a", false}}) {
        set("PrtcLoginConstant", c.loginConstant);
        EXPECT_EQ(QSecretDefaults().PrtcLoginConstant(), c.taken ? QByteArray(c.loginConstant) : builtIn)
            << c.loginConstant;
    }
    set("FactoryPassword/3", "cam-pass");
    set("FactoryPassword/5", QString(36, 'x'));   // does not fit the device record's password field
    // Constructed after both writes. One unusable entry falls back alone, while the valid entry
    // for type 3 still applies.
    const QSecretDefaults s;
    EXPECT_EQ(s.FactoryPassword(3), "cam-pass");
    EXPECT_EQ(s.FactoryPassword(5), "8609");
}
