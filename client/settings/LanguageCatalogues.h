#pragma once

#include <QString>
#include <QStringList>

namespace settings {

// The interface languages installed beside the program: one name per plain file of "rc/lang/".
class LanguageCatalogues
{
public:
    // "<program folder>/rc/lang/" with forward slashes.
    static QString folder(const QString &programFolder);
    // The names the option page lists, ordered by file name without regard to case: each file name cut
    // before its last dot, then after its last underscore ("ui_Japanese.qm" gives "Japanese").
    static QStringList names(const QString &programFolder);
};

} // namespace settings
