/*
 * Fills a language folder with empty files and checks which names are listed and in what order.
 */
#include "client/settings/LanguageCatalogues.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using settings::LanguageCatalogues;

namespace {

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(LanguageCatalogues, NamesFromFiles)
{
    QTemporaryDir tmp;
    const QString program = tmp.path() + QStringLiteral("\\Tessar"); // separators of any kind
    const QString lang = tmp.path() + QStringLiteral("/Tessar/rc/lang/");
    EXPECT_TRUE(LanguageCatalogues::names(program).isEmpty()); // a missing folder lists nothing
    ASSERT_TRUE(QDir().mkpath(lang + "sub"));
    for (const char *name : {"ui_Japanese.qm", "English.qm", "notes", "korean.qm", ".hidden"})
        touch(lang + name);
    // The order is that of the file names without regard to case, so ui_Japanese.qm comes last.
    // The subfolder and the hidden file are left out.
    EXPECT_EQ(LanguageCatalogues::names(program), (QStringList{"English", "korean", "notes", "Japanese"}));
}

} // namespace
