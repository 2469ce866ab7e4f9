#include "tests/fastrig_m4/forms/M4Window.h"

#include "fastrig_common/LanguageText.h"
#include "fastrig_m4/M4Defaults.h"
#include "fastrig_m4/M4Settings.h"
#include "fastrig_m4/M4SettingsFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The ids whose meaning in this program differs from the other installer's, or that only this program uses, read
// this program's wording once its window exists; the other ids it shows keep the shared wording.
TEST(FastrigM4Texts, OwnWordingWhereTheMeaningDiffers)
{
    ensureFormsApp();
    LanguageText::SetProgramTexts(QString());
    QHash<int, QString> shared;
    const int sharedIds[] = {264, 265, 267, 268, 269, 270, 271, 274, 275, 276, 277, 278, 279, 281, 285, 286, 287, 289};
    for (int id : sharedIds)
        shared.insert(id, FormLanguage::Text(id, 1033));

    M4Window w;
    struct Own { int id; const char *text; };
    const Own own[] = {
        {239, "Fastrig_M4 Information"},
        {255, "Detection Zone"},
        {256, "Selection"},
        {257, "Cancel Selection"},
        {270, "Enter a number in the box's range: 0 to 9999 for a port, 0 to 255 for an ID."},
        {274, "The DVR or the settings file does not match this model."},
        {275, "The DVR refused the transfer."},
        {278, "The transfer failed: the DVR stopped it, or the number of data blocks does not match."},
        {286, "The system password must have exactly 6 digits, each from 1 to 8."},
    };
    for (const Own &o : own) {
        EXPECT_EQ(FormLanguage::Text(o.id, 1033), QString::fromUtf8(o.text)) << o.id;
        EXPECT_NE(shared.value(o.id), QString::fromUtf8(o.text)) << o.id;
    }
    for (int id : sharedIds) {
        if (std::none_of(std::begin(own), std::end(own), [id](const Own &o) { return o.id == id; })) {
            EXPECT_FALSE(shared.value(id).isEmpty()) << id;
            EXPECT_EQ(FormLanguage::Text(id, 1033), shared.value(id)) << id;
        }
    }

    // A settings file of an unknown model is refused with this program's wording.
    M4Settings four(4, 0);
    four.SetAllDefaults(M4Defaults());
    QByteArray bad = M4SettingsFile::Serialize(four);
    bad[0] = 6;
    const QString file = w.dir.filePath(QStringLiteral("bad.zvx"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bad);
    f.close();
    M4Window opening(M4Window::session(4, 0, 1033), QStringLiteral("0"), [&](MainForm::Environment &env) {
        env.chooseFile = [file](bool, const QString &, const QString &) { return file; };
    });
    MessageScript script;
    opening.main->Menu_Open_Click();
    EXPECT_EQ(script.texts(), QStringList {QStringLiteral("The DVR or the settings file does not match this model.")});

    // The other installer's wording comes back when no program claims its own.
    LanguageText::SetProgramTexts(QString());
    EXPECT_EQ(FormLanguage::Text(274, 1033), shared.value(274));
    EXPECT_EQ(FormLanguage::Text(255, 1033), QString());
}

} // namespace
