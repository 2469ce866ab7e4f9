#pragma once

#include <QString>
#include <QVector>

// The languages the installers offer: name, Windows language id, text library name and the recorder's menu letter.
struct LanguageRow
{
    QString name;
    int id = 0;
    QString library; // the text file's base name: lang/<library>.lng
    char letter = 0;
};

namespace LanguageTable {

const QVector<LanguageRow> &Rows();
// The row of a language id or of a letter; nullptr when none has it.
const LanguageRow *ById(int languageId);
const LanguageRow *ByLetter(char letter);

} // namespace LanguageTable
