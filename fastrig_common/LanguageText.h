#pragma once

#include <QString>

// Texts of the installers by numeric id in a language. Each language's table lies in "<folder>/<library>.lng",
// the library name coming from the language table; a table is read once and kept. A missing language, file or
// entry gives the empty text.
namespace LanguageText {

// The folder of the tables: TESSAR_FASTRIG_LANG_DIR when set, else "lang" beside the program (or one level up,
// as in a build tree), unless SetFolder chose one.
QString Folder();
void SetFolder(const QString &folder);

// Forgets every table read so far (tests, or after the files changed).
void ClearCache();

// A program whose messages share ids with another installer but not their meaning keeps its own wording in
// "<folder>/<program>/<library>.lng"; an id found there wins over the shared table. Empty: the shared tables only.
void SetProgramTexts(const QString &program);
QString ProgramTexts();

} // namespace LanguageText

// The text of an id in a language (a Windows language id of the language table).
QString LoadLanguageString(int textId, int languageId);
