#pragma once

#include <QFont>
#include <QString>

class QObject;
class QWidget;
struct LanguageRow;

// Dressing the installers' windows in a language. A window or control carries the id of its text as the dynamic
// property "Tag" (decimal text, or "Grid" for a grid that only takes the font); ApplyLanguage replaces each tagged
// caption with the language's text of that id.
namespace FormLanguage {

inline constexpr char kTag[] = "Tag";

void SetTag(QObject *object, int textId);
void SetTag(QObject *object, const QString &tag);

// The font of a language at `pointSize`: Noto Sans CJK JP or KR for Japanese and Korean, the default sans else.
// nullopt-like: an empty family when the language id has no row (the font stays as it is).
QFont FontFor(int languageId, int pointSize, bool *known = nullptr);

// The window's caption and every tagged control (labels, buttons, group boxes, the status bar's "Setup" panel)
// take the texts of `languageId`; menus are left alone.
void ApplyLanguage(int languageId, QWidget *window);

// The text of an id in the language; the English text when the language has none, so no box stays empty.
QString Text(int textId, int languageId);

// The language's text file lies in the language folder.
bool LibraryPresent(const LanguageRow &row);
// The file name shown in the load-error message.
QString LibraryFileName(const LanguageRow &row);
// "'<file>' Load Error".
QString LoadErrorText(const LanguageRow &row);

} // namespace FormLanguage
