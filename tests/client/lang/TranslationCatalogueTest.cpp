#include "client/devices/DialogDeviceSearch.h"
#include "client/devices/Ui_DialogDeviceSearch.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/LanguageCatalogues.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The catalogues lrelease built for this tree, laid out as beside the program.
QString BuiltProgramFolder() { return qEnvironmentVariable("TESSAR_BINARY_DIR") + "/client/lang/"; }

struct Installed {
  QTranslator translator;
  explicit Installed(const QString &language) {
    EXPECT_TRUE(translator.load(settings::LanguageCatalogues::folder(BuiltProgramFolder()) + language + ".qm"));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::processEvents();  // the language-change events reach the windows posted
  }
  ~Installed() {
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
  }
};

TEST(TranslationCatalogues, AreBuiltAndListed) {
  EXPECT_EQ(settings::LanguageCatalogues::names(BuiltProgramFolder()),
            (QStringList{"English", "Japanese", "Korean"}));
}

TEST(TranslationCatalogues, EnglishShowsTheKoreanSourceTextsInEnglish) {
  DialogDeviceSearch dialog;
  WidgetToolbar bar;
  {
    Installed english("English");
    EXPECT_EQ(dialog.Form()->label->text(), "Find what :");
    EXPECT_EQ(dialog.Form()->pushButton_FindNext->text(), "Find Next");
    EXPECT_EQ(bar.GetBtnRemoteBackup()->text(), "Remote Backup");
  }
  {
    Installed japanese("Japanese");
    EXPECT_EQ(dialog.Form()->pushButton_Cancel->text(), QString::fromUtf8("キャンセル"));
    EXPECT_EQ(bar.GetBtnDeviceManager()->text(), QString::fromUtf8("デバイス設定管理"));
  }
  {
    Installed korean("Korean");
    EXPECT_EQ(dialog.Form()->label->text(), QString::fromUtf8("찾을 내용 :"));  // the source is Korean already
    EXPECT_EQ(bar.GetBtnConnectAll()->text(), QString::fromUtf8("전체 연결"));
  }
}

}  // namespace
