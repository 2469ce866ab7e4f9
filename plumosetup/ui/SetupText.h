#pragma once

#include <QString>

// The editor's texts by id (0..427) in English (0), Japanese (1) and Korean (2), from three tables
// compiled into the program. An id without text, an id above 427 or another language gives "".
QString GetSetupText(int id, int language);

// A caption as the button shows it: "&&" is one "&"; nothing else is a mnemonic mark.
QString SetupCaption(const QString& text);
