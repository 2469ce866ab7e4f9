#include "client/app/Ui_MainWindow.h"
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogDeviceSearch.h"
#include "client/emap/DialogEmapEditCamera.h"
#include "client/devices/Ui_DialogDeviceSearch.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/LanguageCatalogues.h"
#include "client/tabs/Ui_WidgetTabEmap.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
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

// Forms whose texts are looked up under their window's context (not the form class's), some of them from tables:
// lupdate must file them there too, or they stay in the source language.
TEST(TranslationCatalogues, FormsFindTheirTextsUnderTheirWindowsContext) {
  Installed japanese("Japanese");
  DialogDeviceEdit edit;
  EXPECT_EQ(edit.windowTitle(), QString::fromUtf8("デバイス情報"));
  ASSERT_NE(edit.findChild<QLabel *>("label"), nullptr);
  EXPECT_EQ(edit.findChild<QLabel *>("label")->text(), QString::fromUtf8("グループ名 :"));

  QMainWindow window;
  Ui_MainWindow mainForm;
  mainForm.setupUi(&window);
  EXPECT_EQ(mainForm.actionFull_Screen->text(), QString::fromUtf8("全画面表示"));
  EXPECT_EQ(mainForm.actionLayout_1X1->text(), QString::fromUtf8("レイアウト 1X1"));

  QWidget page;
  Ui_WidgetTabEmap emapForm;
  emapForm.setupUi(&page);
  EXPECT_EQ(emapForm.actionFloat->text(), QString::fromUtf8("E-Map をポップアップ"));
  EXPECT_EQ(emapForm.actionFloat->toolTip(), QString::fromUtf8("E-Map をポップアップ"));

  // The item editors share part of their form, looked up under their common dialog's context.
  DialogEmapEditCamera camera;
  EXPECT_EQ(camera.windowTitle(), QString::fromUtf8("カメラ情報"));
  ASSERT_NE(camera.findChild<QGroupBox *>("groupIcon"), nullptr);
  EXPECT_EQ(camera.findChild<QGroupBox *>("groupIcon")->title(), QString::fromUtf8("アイコン設定"));
  ASSERT_NE(camera.findChild<QComboBox *>("cmbRotation"), nullptr);
  EXPECT_EQ(camera.findChild<QComboBox *>("cmbRotation")->itemText(0), QString::fromUtf8("(→) 東"));
}

}  // namespace

// A refused login is reported by each family's client under its own context.
TEST(TranslationCatalogues, EveryFamilyReportsARefusedLoginTranslated) {
  Installed japanese("Japanese");
  for (const char *context : {"QClientSocketBrenik", "QClientSocketFocus", "QClientSocketPellam", "QClientSocketVision"})
    EXPECT_EQ(QCoreApplication::translate(context, "failed login"), QString::fromUtf8("ログインに失敗しました")) << context;
}
