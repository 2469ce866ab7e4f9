// The simulator's help names every profile it has, and every profile it names comes up.
#include "tests/tools/RecSimProcess.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Returns both output channels as one text, so a message is found whichever one it was written to.
// The exit code becomes -1 when the program crashes or has to be killed after two minutes.
QString run(const QStringList &args, int *exitCode)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(RecSimProcess::binaryDir() + "/tools/recsim/recsim", args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
    }
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // The help wraps its lines: compare words, not the layout.
    return QString::fromUtf8(p.readAll()).simplified();
}

TEST(RecSimCommandLine, HelpListsEveryProfile)
{
    int code = -1;
    const QString help = run({"--help"}, &code);
    ASSERT_EQ(code, 0) << help.toStdString();
    // An unknown profile has to fail, and its message must list the valid names just as the help
    // does.
    const QString unknown = run({"--profile", "nosuch", "--port", "0"}, &code);
    EXPECT_NE(code, 0);
    struct Profile { const char *name; QStringList extra; };
    // Kept by hand: a new profile is tested only once it is added here, with the extra arguments
    // it needs to start.
    const Profile profiles[] = {
        {"prtc", {}},         {"brenik", {}},     {"focus", {}},   {"vision", {"--event-port", "0"}}, {"pellam", {}},
        {"addressbook", {}},  {"fastrig-h264", {}}, {"fastrig-m4", {}}, {"hdcorvo", {}},
    };
    for (const auto &[name, extra] : profiles) {
        // Hyphens count as part of a name, which a plain word boundary would not do: "fastrig"
        // would not be found inside "fastrig-h264".
        const QRegularExpression word(QStringLiteral("(^|[^a-z0-9-])%1([^a-z0-9-]|$)").arg(name));
        EXPECT_TRUE(word.match(help).hasMatch()) << name << " missing from --help: " << help.toStdString();
        EXPECT_TRUE(word.match(unknown).hasMatch()) << name << " missing from: " << unknown.toStdString();
        // A profile the help names starts, and its own help answers.
        RecSimProcess sim;
        EXPECT_TRUE(sim.start(QStringList {"--profile", name} + extra, "1234")) << name << ": " << sim.errors().toStdString();
        const QString own = run({"--profile", name, "--help"}, &code);
        EXPECT_EQ(code, 0) << name << ": " << own.toStdString();
        EXPECT_TRUE(own.contains("--port")) << name << ": " << own.toStdString();
    }
}

} // namespace
