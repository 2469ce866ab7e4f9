#pragma once

class ModRegistry;

// The language an installer starts in: the stored "Language" value when it names a row of the language table
// exactly (compared as text, so "01033" names none), else the system's language, which is stored when the table
// has it. 0 when nothing matches.
namespace StartLanguage {

int Choose(ModRegistry &registry, int systemLanguageId);

// The Windows language id of the system's locale for the languages of the table (1033 for US English, 2057 for
// British English, ...); 0 for a language the table lacks.
int SystemLanguageId();

} // namespace StartLanguage
