#include "SettingsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace settingstest {

QByteArray md5sumCode(const QByteArray &name, const QByteArray &password, const QByteArray &key)
{
    QProcess p;
    p.start(QStringLiteral("md5sum"), {});
    p.write(name + ':' + key + ":*mbvtrozpe!!(!*:" + password);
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
    p.confirm = [this](const QString &q) {
        questions << q;
        return answer;
    };
    p.inform = [this](const QString &m) { messages << m; };
    return p;
}

} // namespace settingstest
