/*
 * Holds one fixed table of languages and searches it from the top by id or by letter. Both
 * searches return pointers into the table itself, which is built on first use and stays unchanged
 * until the program ends, so a caller may keep a pointer but must not delete it.
 */
#include "fastrig_common/LanguageTable.h"

namespace LanguageTable {

const QVector<LanguageRow> &Rows()
{
    // Ids and letters must stay unique, as a search stops at the first match. A letter need not be
    // the initial: SPANISH has 'S', SLOVAK has 'L'.
    static const QVector<LanguageRow> rows = {
        {QStringLiteral("ENGLISH"), 1033, QStringLiteral("ZetLanEnglish"), 'E'},
        {QStringLiteral("KOREAN"), 1042, QStringLiteral("ZetLanKorean"), 'K'},
        {QStringLiteral("JAPANESE"), 1041, QStringLiteral("ZetLanJapan"), 'J'},
        {QStringLiteral("SPANISH"), 1034, QStringLiteral("ZetLanSpain"), 'S'},
        {QStringLiteral("GERMAN"), 1031, QStringLiteral("ZetLanGerman"), 'G'},
        {QStringLiteral("FRENCH"), 1036, QStringLiteral("ZetLanFrench"), 'F'},
        {QStringLiteral("POLISH"), 1045, QStringLiteral("ZetLanPolish"), 'P'},
        {QStringLiteral("RUSSIAN"), 1049, QStringLiteral("ZetLanRussian"), 'R'},
        {QStringLiteral("ITALIAN"), 1040, QStringLiteral("ZetLanItalian"), 'I'},
        {QStringLiteral("SLOVAK"), 1051, QStringLiteral("ZetLanSlovak"), 'L'},
        {QStringLiteral("TURKISH"), 1055, QStringLiteral("ZetLanTurkish"), 'T'},
        {QStringLiteral("CZECH"), 1029, QStringLiteral("ZetLanCzech"), 'C'},
        {QStringLiteral("DANISH"), 1030, QStringLiteral("ZetLanDanish"), 'D'},
        {QStringLiteral("ESTONIAN"), 1061, QStringLiteral("ZetLanEstonian"), 'A'},
        {QStringLiteral("NORWEGIAN"), 1044, QStringLiteral("ZetLanNorwegian"), 'N'},
        {QStringLiteral("DUTCH"), 1043, QStringLiteral("ZetLanDutch"), 'M'},
        {QStringLiteral("CHINESE_CN"), 2052, QStringLiteral("ZetLanChineseCN"), 'B'},
        {QStringLiteral("HUNGARIAN"), 1038, QStringLiteral("ZetLanHungarian"), 'H'},
    };
    return rows;
}

const LanguageRow *ById(int languageId)
{
    // The whole id must match, so a regional variant is not found: 2057, British English, gives
    // nullptr although 1033 is listed.
    for (const LanguageRow &r : Rows())
        if (r.id == languageId)
            return &r;
    return nullptr;
}

const LanguageRow *ByLetter(char letter)
{
    // Case counts: 'E' finds a row, 'e' does not.
    for (const LanguageRow &r : Rows())
        if (r.letter == letter)
            return &r;
    return nullptr;
}

} // namespace LanguageTable
