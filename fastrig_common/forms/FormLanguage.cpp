/*
 * Puts a window into another language at run time. Widgets carry a text id as a property set by
 * SetTag(); ApplyLanguage() walks the window's children, looks up the text for each numeric tag
 * and sets caption and font. The remaining functions give single texts and tell whether a
 * language's file is there.
 */
#include "fastrig_common/forms/FormLanguage.h"

#include "fastrig_common/LanguageTable.h"
#include "fastrig_common/LanguageText.h"
#include "platform/QtCatalogue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>

namespace FormLanguage {

namespace {

// False for a missing or non-numeric tag such as Grid; *id is then 0, so the result has to be
// looked at first.
bool tagId(const QObject *object, int *id)
{
    bool ok = false;
    *id = object->property(kTag).toString().toInt(&ok);
    return ok;
}

// Widgets of other kinds, line edits for example, keep their text even when tagged.
void setCaption(QWidget *w, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(w))
        box->setTitle(text);
}

} // namespace

void SetTag(QObject *object, int textId) { object->setProperty(kTag, QString::number(textId)); }
void SetTag(QObject *object, const QString &tag) { object->setProperty(kTag, tag); }

QFont FontFor(int languageId, int pointSize, bool *known)
{
    const LanguageRow *row = LanguageTable::ById(languageId);
    if (known)
        *known = row != nullptr;
    QFont font = QApplication::font();
    // An unknown language gets the application font as it is, without pointSize; callers can tell
    // by *known.
    if (!row)
        return font;
    if (row->name == QLatin1String("JAPANESE"))
        font.setFamilies({QStringLiteral("Noto Sans CJK JP")});
    else if (row->name == QLatin1String("KOREAN"))
        font.setFamilies({QStringLiteral("Noto Sans CJK KR")});
    else
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPointSize(pointSize);
    return font;
}

void ApplyLanguage(int languageId, QWidget *window)
{
    if (!window)
        return;
    // Qt's own texts (message box buttons, the file chooser) in the same language, where Qt has them; the
    // table names the languages as Qt does, in capitals.
    static platform::QtCatalogue qtTexts;
    // An unknown language leaves Qt's own texts as they were.
    if (const LanguageRow *row = LanguageTable::ById(languageId))
        qtTexts.UseLanguageName(row->name);
    bool known = false;
    const QFont font = FontFor(languageId, 9, &known);
    if (known)
        window->setFont(font);
    int id = 0;
    // findChildren() does not return the window itself, so its title is handled apart.
    if (tagId(window, &id))
        window->setWindowTitle(LoadLanguageString(id, languageId));
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        const QString tag = w->property(kTag).toString();
        // Grids get a font but no caption: 11 points for the CJK families, 9 for the rest.
        if (tag == QLatin1String("Grid")) {
            const bool cjk = known && font.families().value(0).startsWith(QLatin1String("Noto Sans CJK"));
            if (known)
                w->setFont(cjk ? FontFor(languageId, 11) : font);
            continue;
        }
        if (auto *bar = qobject_cast<QStatusBar *>(w); bar && bar->objectName() == QLatin1String("StatusBar")) {
            if (known)
                bar->setFont(font);
            if (auto *setup = bar->findChild<QLabel *>(QStringLiteral("Setup")); setup && tagId(setup, &id))
                setup->setText(LoadLanguageString(id, languageId));
            continue;
        }
        // Widgets without a numeric tag keep the text they have.
        if (tag.isEmpty() || !tagId(w, &id))
            continue;
        if (known)
            w->setFont(font);
        setCaption(w, LoadLanguageString(id, languageId));
    }
}

QString Text(int textId, int languageId)
{
    const QString text = LoadLanguageString(textId, languageId);
    // A text that comes back empty is taken from language 1033 instead; ApplyLanguage() uses its
    // texts without this fallback.
    return text.isEmpty() ? LoadLanguageString(textId, 1033) : text;
}

QString LibraryFileName(const LanguageRow &row) { return row.library + QStringLiteral(".lng"); }

bool LibraryPresent(const LanguageRow &row)
{
    // Exactly that name: the file system is case-sensitive here, as the lookup is.
    return QFileInfo(LanguageText::Folder() + QLatin1Char('/') + LibraryFileName(row)).isFile();
}

// Names the same file that LibraryPresent() looks for.
QString LoadErrorText(const LanguageRow &row)
{
    return QStringLiteral("'%1' Load Error").arg(LibraryFileName(row));
}

} // namespace FormLanguage
