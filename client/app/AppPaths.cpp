#include "client/app/AppPaths.h"

#include <QCoreApplication>
#include <QFile>

namespace app {

QString ProgramFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString StyleSheetText(const QString &programFolder)
{
    QFile file(programFolder + QStringLiteral("rc/qss/StyleSheet.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(file.readAll());
    // Plain substitution, not QString::arg: a sheet may hold other '%' signs that arg would also number.
    text.replace(QStringLiteral("%1"), programFolder);
    return text;
}

} // namespace app
