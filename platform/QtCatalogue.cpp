#include "platform/QtCatalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace platform {

QtCatalogue::~QtCatalogue() { Remove(); }

void QtCatalogue::Remove()
{
    // A process-wide catalogue may outlive the application object, which then has nothing left to remove.
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
    m_language = QLocale::AnyLanguage;
}

bool QtCatalogue::Use(const QLocale &locale)
{
    // Windows that apply the language each time they open must not make every window retranslate.
    if (m_translator && locale.language() == m_language)
        return true;
    Remove();
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return false;
    auto translator = std::make_unique<QTranslator>();
    // qtbase_<code>.qm holds the texts of the widgets module; the older qt_<code>.qm only includes it.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), Folder()))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    m_language = locale.language();
    return true;
}

bool QtCatalogue::UseLanguageName(const QString &name)
{
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = QLocale::Language(l);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0)
            return Use(QLocale(language));
    }
    Remove();
    return false;
}

QString QtCatalogue::Folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace platform
