#pragma once

#include <QString>
#include <QVector>

struct LanguageRow;

// The ten interface languages of the M4 installer: the registry name it stores, the language id, the menu entry
// and the text library (a row of the shared language table).
namespace M4Languages {

struct Row
{
    const char *registryName; // "ENGLISH", "KOREAN", "JAPAN", "SPAIN", ...
    int id;
    const char *menu;         // "Menu_English", ...
    const char *caption;      // the menu entry's built-in caption
    int textId;               // the caption's text id; 0 keeps the built-in one
};

const QVector<Row> &Rows();
// The row of a language id or of a stored registry name (exact, case-sensitive); nullptr when none has it.
const Row *ById(int languageId);
const Row *ByRegistryName(const QString &name);
// The registry name a system language id is stored under: its own, or "ENGLISH" for an id outside the ten.
QString RegistryNameFor(int languageId);
// The shared table's row of a language (its library and letter).
const LanguageRow &Library(const Row &row);
bool LibraryPresent(const Row &row);
// The load-error text of a missing library; `koreanInterface` gives the Korean wording.
QString LoadErrorText(const Row &row, bool koreanInterface);

// What choosing a language entry does, given the current language and whether the entry's library is present.
struct Choice
{
    bool change = false; // false: show `message` and change nothing
    QString message;
};
Choice Choose(const Row &row, int currentLanguageId, bool libraryPresent);

} // namespace M4Languages
