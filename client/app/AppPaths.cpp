#include "client/app/AppPaths.h"

#include "platform/RegularFile.h"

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
    // Shipped beside the program, so links are followed; anything but a regular file is passed over.
    QFile file;
    if (platform::RegularFile::open(programFolder + QStringLiteral("rc/qss/StyleSheet.qss"), file,
                                    platform::RegularFile::Links::Followed)
        != platform::RegularFile::Status::Ok)
        return {};
    QString text = QString::fromLatin1(file.readAll());
    // Plain substitution, not QString::arg: a sheet may hold other '%' signs that arg would also number.
    text.replace(QStringLiteral("%1"), programFolder);
    return text;
}

} // namespace app
