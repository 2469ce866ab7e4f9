/*
 * Finds the language id an installer starts with. SystemLanguageId turns the system locale into a
 * Windows id, and Choose weighs that id against the value stored in the registry.
 */
#include "fastrig_common/forms/StartLanguage.h"

#include "fastrig_common/LanguageTable.h"
#include "fastrig_common/forms/ModRegistry.h"

#include <QLocale>

namespace StartLanguage {

// The system language counts only while the stored value is empty. A stored text that matches no
// row gives 0, without a look at systemLanguageId.
int Choose(ModRegistry &registry, int systemLanguageId)
{
    QString stored;
    registry.GetRegValue(QStringLiteral("Language"), stored);
    if (!stored.isEmpty()) {
        for (const LanguageRow &row : LanguageTable::Rows())
            if (QString::number(row.id) == stored)
                return row.id;
        return 0;
    }
    // An id outside the table is returned all the same but not stored, so the next start decides
    // afresh.
    if (LanguageTable::ById(systemLanguageId))
        registry.SetRegValue(QStringLiteral("Language"), QString::number(systemLanguageId));
    return systemLanguageId;
}

int SystemLanguageId()
{
    const QLocale l = QLocale::system();
    switch (l.language()) {
    case QLocale::English:
        // Only English and Chinese look at the territory: English outside the United Kingdom gives
        // 1033, and Chinese outside China gives 0.
        return l.territory() == QLocale::UnitedKingdom ? 2057 : 1033;
    case QLocale::Korean: return 1042;
    case QLocale::Japanese: return 1041;
    case QLocale::Spanish: return 1034;
    case QLocale::German: return 1031;
    case QLocale::French: return 1036;
    case QLocale::Polish: return 1045;
    case QLocale::Russian: return 1049;
    case QLocale::Italian: return 1040;
    case QLocale::Slovak: return 1051;
    case QLocale::Turkish: return 1055;
    case QLocale::Czech: return 1029;
    case QLocale::Danish: return 1030;
    case QLocale::Estonian: return 1061;
    case QLocale::NorwegianBokmal: return 1044;
    case QLocale::Dutch: return 1043;
    case QLocale::Chinese: return l.territory() == QLocale::China ? 2052 : 0;
    case QLocale::Hungarian: return 1038;
    case QLocale::C: return 1033;
    default: return 0;
    }
}

} // namespace StartLanguage
