#include "client/app/AppPaths.h"
#include "client/app/ListFileIo.h"
#include "client/devices/DialogAddressBookCreate.h"
#include "client/devices/DialogAddressBookLogin.h"
#include "client/devices/DialogAddressBookManager.h"
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogDeviceManager.h"
#include "client/devices/DialogDeviceSearch.h"
#include "client/devices/DialogGroupEdit.h"
#include "client/devices/DialogMoveGroup.h"
#include "client/emap/DialogEmapEditAlarm.h"
#include "client/emap/DialogEmapEditCamera.h"
#include "client/emap/DialogEmapEditSensor.h"
#include "client/logs/DialogAbout.h"
#include "client/logs/DialogErrorMessage.h"
#include "client/logs/DialogMessageBox.h"
#include "client/logs/upgrade/DialogUpgrade.h"
#include "client/search/DialogLogView.h"
#include "client/search/DialogScheduleBackup.h"
#include "client/search/DialogSelectBackupTime.h"
#include "client/search/DialogSelectDate.h"
#include "client/search/WidgetTabSearch.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/settings/dialogs/DialogSystemSetup.h"
#include "client/settings/dialogs/DialogUserEdit.h"
#include "client/tabs/DialogTabAdd.h"
#include "client/tabs/WidgetTabBackup.h"
#include "tests/client/CaptionFit.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Each window opens at its default size with every caption whole, in each interface language: no button or
// label cut, none pushed out of the window.
namespace {

struct Window
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
};

template <class T> std::function<std::unique_ptr<QWidget>()> Make()
{
    return [] { return std::unique_ptr<QWidget>(new T(nullptr)); };
}

const Window kWindows[] = {
    {"DialogLogin", Make<DialogLogin>()},
    {"DialogSystemSetup", [] { return std::unique_ptr<QWidget>(new DialogSystemSetup(nullptr, app::ProgramFolder())); }},
    {"DialogUserEdit", Make<DialogUserEdit>()},
    {"DialogDeviceManager", Make<DialogDeviceManager>()},
    {"DialogDeviceEdit", Make<DialogDeviceEdit>()},
    {"DialogGroupEdit", Make<DialogGroupEdit>()},
    {"DialogAddressBookManager", Make<DialogAddressBookManager>()},
    {"DialogTabAdd", Make<DialogTabAdd>()},
    {"DialogMessageBox", [] {
         auto box = std::make_unique<DialogMessageBox>(nullptr);
         box->SetMessage(DialogMessageBox::tr("Message"));
         return std::unique_ptr<QWidget>(std::move(box));
     }},
    {"DialogMessageBoxTabsKept", [] {
         auto box = std::make_unique<DialogMessageBox>(nullptr);
         box->SetMessage(app::ListFileIo::heldTabsMessage());
         return std::unique_ptr<QWidget>(std::move(box));
     }},
    {"WidgetTabSearch", Make<WidgetTabSearch>()},
    {"DialogSelectBackupTime", Make<DialogSelectBackupTime>()},
    {"DialogScheduleBackup", Make<DialogScheduleBackup>()},
    {"DialogLogView", Make<DialogLogView>()},
    {"DialogUpgrade", Make<DialogUpgrade>()},
    {"DialogAbout", Make<DialogAbout>()},
    {"DialogErrorMessage", Make<DialogErrorMessage>()},
    {"DialogAddressBookLogin", Make<DialogAddressBookLogin>()},
    {"DialogAddressBookCreate", Make<DialogAddressBookCreate>()},
    {"DialogDeviceSearch", Make<DialogDeviceSearch>()},
    {"DialogMoveGroup", Make<DialogMoveGroup>()},
    {"DialogSelectDate", Make<DialogSelectDate>()},
    {"WidgetTabBackup", Make<WidgetTabBackup>()},
    {"DialogEmapEditCamera", Make<DialogEmapEditCamera>()},
    {"DialogEmapEditSensor", Make<DialogEmapEditSensor>()},
    {"DialogEmapEditAlarm", Make<DialogEmapEditAlarm>()},
};

}  // namespace

TEST(WindowTexts, EveryCaptionShowsWholeAtTheDefaultSizeInEveryLanguage)
{
    qApp->setStyleSheet(app::StyleSheetText(qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/client/")));
    const QString catalogues = qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/client/lang/rc/lang/");
    for (const char *language : {"English", "Japanese", "Korean"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(catalogues + QLatin1String(language) + QStringLiteral(".qm")));
        QCoreApplication::installTranslator(&translator);
        for (const Window &window : kWindows) {
            std::unique_ptr<QWidget> w = window.make();
            w->show();
            QCoreApplication::processEvents();
            SaveShot(w.get(), QStringLiteral("%1-%2.png").arg(QLatin1String(window.name), QLatin1String(language)));
            for (QWidget *child : w->findChildren<QWidget *>())
                EXPECT_EQ(captionfit::Cut(w.get(), child), "")
                    << language << ", " << window.name << ", " << child->objectName().toStdString() << ": \""
                    << captionfit::Caption(child).toStdString() << "\"";
            w->close();
        }
        QCoreApplication::removeTranslator(&translator);
    }
    qApp->setStyleSheet(QString());
}
