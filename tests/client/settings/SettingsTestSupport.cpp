/*
 * Helpers that judge the settings code from outside: md5sum and xmllint run as child processes, so
 * their verdicts do not depend on the code under test. The file helpers swallow failures, and
 * readAll then returns empty bytes. RecordingPrompts turns each question or message into a list
 * entry. UnreadableFile changes the file mode and, for root, the thread's capabilities, and undoes
 * both when it goes out of scope.
 */
#include "SettingsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace settingstest {

namespace {

// Capabilities are per thread: capset here changes only the thread that runs the test.
bool setOverride(bool on)
{
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &head, data) != 0)
        return false;
    constexpr quint32 bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // Only bits of the permitted set are raised again, because the kernel refuses effective
    // capabilities that are not permitted.
    data[0].effective = on ? (data[0].effective | (data[0].permitted & bits)) : (data[0].effective & ~bits);
    return syscall(SYS_capset, &head, data) == 0;
}

} // namespace

UnreadableFile::UnreadableFile(const QString &path)
    : m_path(path)
{
    QFile::setPermissions(m_path, QFile::Permissions());
    // Root passes mode checks through these capabilities, so mode 000 alone would not stop it.
    if (geteuid() == 0)
        m_dropped = setOverride(false);
}

UnreadableFile::~UnreadableFile()
{
    if (m_dropped)
        setOverride(true);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

QByteArray md5sumCode(const QByteArray &name, const QByteArray &password, const QByteArray &key)
{
    QProcess p;
    p.start(QStringLiteral("md5sum"), {});
    p.write(name + ':' + key + ":*mbvtrozpe!!(!*:" + password);
    // md5sum prints its result only at end of input, so without this the wait would run into its
    // timeout.
    p.closeWriteChannel();
    p.waitForFinished();
    return p.readAllStandardOutput().left(32);
}

QString xmllintErrors(const QString &path)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    p.waitForFinished();
    const QString out = QString::fromLocal8Bit(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return out.isEmpty() ? QStringLiteral("xmllint failed") : out;
    return {};
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

settings::ListFilePrompts RecordingPrompts::prompts()
{
    settings::ListFilePrompts p;
    // Both callbacks hold this, so the object must outlive the prompts it returns.
    p.confirm = [this](const QString &q) {
        questions << q;
        return answer;
    };
    p.inform = [this](const QString &m) { messages << m; };
    return p;
}

} // namespace settingstest
