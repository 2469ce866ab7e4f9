#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

namespace platform {

// Qt's own translations (the file chooser, the standard buttons of message boxes, the context menus of text
// fields) for the interface language, installed beside the program's catalogue. Debian ships them in
// qt6-translations-l10n under Qt's translations folder. English, and a language Qt has no catalogue for,
// leave Qt's texts as they are.
class QtCatalogue
{
public:
    QtCatalogue() = default;
    ~QtCatalogue();
    QtCatalogue(const QtCatalogue &) = delete;
    QtCatalogue &operator=(const QtCatalogue &) = delete;

    // Replaces the catalogue this object installed by the one for `locale`'s language; true when one is
    // installed. The same language again keeps the installed catalogue.
    bool Use(const QLocale &locale);
    // The same for a language named in English as Qt names it ("Japanese", "Korean"); an unknown name
    // removes the catalogue.
    bool UseLanguageName(const QString &name);
    void Remove();

    // Where the catalogues are looked for: Qt's own translations folder.
    static QString Folder();

private:
    std::unique_ptr<QTranslator> m_translator;
    QLocale::Language m_language = QLocale::AnyLanguage; // of the installed catalogue
};

} // namespace platform
