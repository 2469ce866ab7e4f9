/*
 * Turns device, camera, time and type texts into the path of an image file. FileName cleans the
 * parts and joins them, and FilePath puts a name behind the folder as Folder spells it. FilePath
 * checks the name itself, so it also holds for names FileName did not make; callers must test for
 * its empty result.
 */
#include "client/search/SaveImageName.h"

#include <QDir>
#include <QFileInfo>

namespace SaveImageName {

QString CleanPart(const QString &part)
{
    static const QString reserved = QStringLiteral("/\\<>:\"|?*");
    QString out;
    out.reserve(part.size());
    for (const QChar c : part) {
        // One character gives one character, so the length stays: "a:b" becomes "a_b".
        const bool bad = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                         || c == QChar::ReplacementCharacter || reserved.contains(c);
        out += bad ? QChar(u'_') : c;
    }
    return out;
}

QString FileName(const QString &device, const QString &camera, const QString &time, const QString &type)
{
    QString cleanType;
    for (const QChar c : type)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            cleanType += c;
    // All parts go in with one arg call, so a "%1" inside a device name stays plain text.
    QString name = QStringLiteral("[%1]%2_%3.%4").arg(CleanPart(device), CleanPart(camera), CleanPart(time), cleanType);
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name;
}

QString Folder(const QString &folder)
{
    QString out = folder;
    out.replace(u'\\', u'/');
    if (!out.endsWith(u'/'))
        out += u'/';
    return out;
}

QString FilePath(const QString &folder, const QString &fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String("..") || fileName.contains(u'/') || fileName.contains(u'\\'))
        return {};
    const QString base = Folder(folder);
    const QString path = base + fileName;
    // The cleaned path must still be a direct child of the cleaned folder.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QFileInfo(base).absolutePath()))
        return {};
    return path;
}

} // namespace SaveImageName
