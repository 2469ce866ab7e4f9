/*
 * Keeps the table of interface languages and answers lookups by language id or stored name.
 * Library links a row to the shared language table, from which the library check and the
 * load-error text are taken. Choose turns the result of that check into a decision: change the
 * language, or show a message.
 */
#include "fastrig_m4/forms/M4Languages.h"

#include "fastrig_common/LanguageTable.h"
#include "fastrig_common/forms/FormLanguage.h"

namespace M4Languages {

namespace {
constexpr int kKorean = 1042;
} // namespace

const QVector<Row> &Rows()
{
    // The table is built once and lives until the program ends, so the row pointers handed out by
    // the lookups stay valid.
    static const QVector<Row> rows = {
        {"ENGLISH", 1033, "Menu_English", "English", 252},
        {"KOREAN", 1042, "Menu_Korean", "Korean", 253},
        {"JAPAN", 1041, "Menu_Japan", "Japanese", 290},
        {"SPAIN", 1034, "Menu_Spain", "Spanish", 0},
        {"GERMAN", 1031, "Menu_German", "German", 0},
        {"FRENCH", 1036, "Menu_French", "French", 0},
        {"POLISH", 1045, "Menu_Polish", "Polish", 0},
        {"RUSSIAN", 1049, "Menu_Russian", "Russian", 0},
        {"ITALIAN", 1040, "Menu_Italian", "Italian", 0},
        {"SLOVAK", 1051, "Menu_Slovak", "Slovak", 0},
    };
    return rows;
}

const Row *ById(int languageId)
{
    for (const Row &r : Rows())
        if (r.id == languageId)
            return &r;
    return nullptr;
}

const Row *ByRegistryName(const QString &name)
{
    // The order of the comparison: Korean first, as the stored names were always tested.
    static const char *const order[] = {"KOREAN", "ENGLISH", "JAPAN", "SPAIN", "GERMAN",
                                        "FRENCH", "POLISH", "RUSSIAN", "ITALIAN", "SLOVAK"};
    // The outer loop runs over the names, not the rows, so the order above decides which name is
    // tested first. As the names are distinct, at most one can match.
    for (const char *n : order)
        if (name == QLatin1String(n))
            for (const Row &r : Rows())
                if (qstrcmp(r.registryName, n) == 0)
                    return &r;
    return nullptr;
}

QString RegistryNameFor(int languageId)
{
    const Row *r = ById(languageId);
    return QLatin1String(r ? r->registryName : "ENGLISH");
}

// The lookup result is dereferenced at once, so an id added to Rows must also have a row in the
// shared table.
const LanguageRow &Library(const Row &row) { return *LanguageTable::ById(row.id); }

bool LibraryPresent(const Row &row) { return FormLanguage::LibraryPresent(Library(row)); }

QString LoadErrorText(const Row &row, bool koreanInterface)
{
    if (!koreanInterface)
        return FormLanguage::LoadErrorText(Library(row));
    // The file name comes first because Korean puts the object before the verb.
    return FormLanguage::LibraryFileName(Library(row)) + QStringLiteral("을 로드할 수 없습니다.");
}

Choice Choose(const Row &row, int currentLanguageId, bool libraryPresent)
{
    Choice c;
    // With current language 1033 and a missing library for 1042, both tests fail, so change stays
    // false and the message is worded by the current language, not the chosen one.
    if (libraryPresent || currentLanguageId == row.id) {
        // The current language's own library gone while running: the choice goes on without it.
        c.change = true;
        return c;
    }
    if (currentLanguageId == kKorean)
        c.message = LoadErrorText(row, true);
    else
        c.message = LoadErrorText(row, false);
    return c;
}

} // namespace M4Languages
