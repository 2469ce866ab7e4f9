#include "SettingsTestSupport.h"

#include "client/settings/SystemSetupFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace settings;
using namespace settingstest;

// A child process killed at any moment of a save must leave the old file or the new one, never a mix.

namespace {

const char kChildEnv[] = "TESSAR_SAVE_CRASH_CHILD";

QList<USERINFO> usersOf(int count)
{
    QList<USERINFO> users;
    for (int i = 0; i < count; ++i) {
        USERINFO u;
        u.ID = i + 1;
        u.setName("user" + QByteArray::number(i));
        u.setKey("{00000000-0000-0000-0000-000000000000}");
        u.setPassword("0123456789abcdef0123456789abcdef");
        u.Authority = USER_PERMISSION_ALL;
        users << u;
    }
    return users;
}

SystemSetupFile::Options optionsFor(const QString &folder)
{
    SystemSetupFile::Options o{ListFileStore(folder), {}, {}, "0", {}};
    return o;
}

// Small and large contents, so that kills land both between and inside writes.
const QList<USERINFO> &smallUsers()
{
    static const QList<USERINFO> u = usersOf(1);
    return u;
}
const QList<USERINFO> &largeUsers()
{
    static const QList<USERINFO> u = usersOf(2000);
    return u;
}

[[noreturn]] void runChild(const QString &folder)
{
    SystemSetupFile f(optionsFor(folder));
    SYSTEMSETUPINFO info;
    for (unsigned n = 0;; ++n)
        f.save(info, (n & 1) ? largeUsers() : smallUsers());
}

// Runs before main when the test program is started as the saving child.
const bool g_isChild = [] {
    if (qEnvironmentVariableIsSet(kChildEnv))
        runChild(qEnvironmentVariable(kChildEnv));
    return false;
}();

TEST(SaveCrash, KilledSaveLeavesOldOrNewFile)
{
    ASSERT_FALSE(g_isChild);
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/Tessar/");
    SYSTEMSETUPINFO info;
    SystemSetupFile parent(optionsFor(folder));
    ASSERT_TRUE(parent.save(info, smallUsers()));
    const QByteArray small = SystemSetupFile::render(info, smallUsers(), folder);
    const QByteArray large = SystemSetupFile::render(info, largeUsers(), folder);
    const QString file = folder + SystemSetupFile::kFileName;
    ASSERT_EQ(readAll(file), small);

    // A killed child never cleans up after itself: whatever temporary folders it makes go inside ours.
    const QString childTemp = tmp.path() + QStringLiteral("/child-temp");
    ASSERT_TRUE(QDir().mkpath(childTemp));
    for (int round = 0; round < 20; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildEnv), folder);
        env.insert(QStringLiteral("TMPDIR"), childTemp);
        child.setProcessEnvironment(env);
        child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {});
        ASSERT_TRUE(child.waitForStarted());
        // Once the child is saving in its loop (the file has been replaced by a different content),
        // kill it at a random moment of the following saves.
        const QByteArray before = readAll(file);
        QElapsedTimer waited;
        waited.start();
        while (readAll(file) == before && waited.elapsed() < 10000)
            QThread::msleep(1);
        ASSERT_NE(readAll(file), before) << "round " << round << ": the child never saved, so no save was cut";
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        child.kill();
        child.waitForFinished();
        const QByteArray now = readAll(file);
        ASSERT_TRUE(now == small || now == large) << "round " << round << ": " << now.size() << " bytes";
    }
    // Leftover temporary files of killed saves never carry the file's own name.
    for (const QString &name : filesIn(folder))
        EXPECT_TRUE(name == SystemSetupFile::kFileName || name.startsWith(SystemSetupFile::kFileName + QLatin1Char('.')))
            << qPrintable(name);
}

} // namespace
