/*
 * Checks the client's windows and Qt's standard dialogs once per interface language. A test first
 * creates a Language, which writes a setup file and loads it, and goes on only if its loaded flag
 * is set. Windows are built after that, because a widget takes its translated texts while it is
 * constructed. One test walks a table of window factories, shows and photographs each window and
 * measures its child widgets; the other gathers standard texts into a map and compares the maps of
 * two languages with the English one, key by key.
 */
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
#include "client/logs/QFileDialogExt.h"
#include "client/logs/upgrade/DialogUpgrade.h"
#include "client/search/DialogLogView.h"
#include "client/search/DialogScheduleBackup.h"
#include "client/search/DialogSelectBackupTime.h"
#include "client/search/DialogSelectDate.h"
#include "client/search/WidgetTabSearch.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/settings/dialogs/DialogSystemSetup.h"
#include "client/settings/SystemSetupFile.h"
#include "client/settings/dialogs/DialogUserEdit.h"
#include "client/tabs/DialogTabAdd.h"
#include "client/tabs/WidgetTabBackup.h"
#include "tests/client/CaptionFit.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// Each window opens at its default size with every caption whole, in each interface language: no button or
// label cut, none pushed out of the window, no column caption cut. Qt's own dialogs speak the language too.
namespace {

// The interface language chosen as the program chooses it: the system setup file names it, and loading the
// file installs our catalogue and Qt's.
class Language
{
public:
    // Nothing is thrown or asserted here; the outcome is left in loaded, which the caller has to
    // check. For "Korean" the file written holds <Language>Korean</Language>.
    explicit Language(const char *name)
    {
        // The closing slash is needed, as the file name is appended directly to this string.
        const QString folder = m_documents.path() + QStringLiteral("/Tessar/");
        QDir().mkpath(folder);
        QFile file(folder + settings::SystemSetupFile::kFileName);
        if (file.open(QIODevice::WriteOnly))
            file.write("<SetupData version=\"2\">\n<Language>" + QByteArray(name) + "</Language>\n</SetupData>\n");
        // Closing flushes the buffered text, so that the load below reads the whole file.
        file.close();
        settings::SystemSetupFile::Options options;
        options.store = settings::ListFileStore(folder);
        options.programFolder = qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/client/lang/");
        m_file = std::make_unique<settings::SystemSetupFile>(options);
        settings::SYSTEMSETUPINFO info;
        QList<settings::USERINFO> users;
        // Both halves count: a load that succeeds but yields another language than the one asked
        // for leaves loaded false.
        loaded = m_file->load(info, users, {}) == settings::SystemSetupFile::LoadResult::Loaded
            && info.Language == QLatin1String(name);
    }
    bool loaded = false;

private:
    // Declared before m_file and so destroyed after it: the folder is still there while the setup
    // file object goes.
    QTemporaryDir m_documents;
    std::unique_ptr<settings::SystemSetupFile> m_file;
};

struct Window
{
    // Goes into the picture's file name and the failure text, so two rows with one name would
    // share a picture.
    const char *name;
    // Builds a fresh widget on every call, owned by the caller.
    std::function<std::unique_ptr<QWidget>()> make;
};

// Fits a window whose constructor accepts a null parent. Without a parent the returned pointer is
// its only owner.
template <class T> std::function<std::unique_ptr<QWidget>()> Make()
{
    return [] { return std::unique_ptr<QWidget>(new T(nullptr)); };
}

// The table holds factories, not widgets: it is initialised before main, when no QApplication
// exists yet, and each language needs newly built windows. Texts inside the lambdas are likewise
// fetched at the time of the call, in the language then installed.
const Window kWindows[] = {
    {"DialogLogin", Make<DialogLogin>()},
    {"DialogSystemSetup", [] { return std::unique_ptr<QWidget>(new DialogSystemSetup(nullptr, app::ProgramFolder())); }},
    {"DialogSystemSetupStorage", [] {
         auto dialog = std::make_unique<DialogSystemSetup>(nullptr, app::ProgramFolder());
         // A tab widget shows one page at a time, so the page at index 2 gets a row of its own.
         dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget_Setup"))->setCurrentIndex(2);
         return std::unique_ptr<QWidget>(std::move(dialog));
     }},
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
    {"DialogMessageBoxBackupFolderNotOpened", [] {
         auto box = std::make_unique<DialogMessageBox>(nullptr);
         box->SetMessage(WidgetTabBackup::FolderNotOpenedMessage(QStringLiteral("/home/operator/Backup/Front/")));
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
    {"QMessageBox", [] {
         auto box = std::make_unique<QMessageBox>();
         box->setText(QStringLiteral("Message"));
         box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
         return std::unique_ptr<QWidget>(std::move(box));
     }},
    {"QFileDialog", [] {
         auto chooser = std::make_unique<QFileDialog>();
         // Qt's own chooser is built of child widgets, which the caption check can walk through; a
         // native one is not.
         chooser->setOption(QFileDialog::DontUseNativeDialog);
         return std::unique_ptr<QWidget>(std::move(chooser));
     }},
};

// The texts of Qt's own dialogs and of our file filters in the language installed now, by where they show.
std::map<std::string, QString> StandardTexts()
{
    // The keys are built from fixed names, object names and role numbers, never from translated
    // text, so the same place has the same key in every language.
    std::map<std::string, QString> texts;
    QMessageBox box;
    const std::pair<const char *, QMessageBox::StandardButton> buttons[] = {
        // Not OK, which is "OK" in Japanese too.
        {"Cancel", QMessageBox::Cancel}, {"Yes", QMessageBox::Yes},
        {"No", QMessageBox::No}, {"Save", QMessageBox::Save}, {"Open", QMessageBox::Open},
        {"Close", QMessageBox::Close}};
    for (const auto &[name, button] : buttons) {
        box.addButton(button);
        texts[std::string("message box button ") + name] = box.button(button)->text();
    }
    // The file chooser the programs open (Qt's own; the platform offers no other here).
    QFileDialog chooser(nullptr, QString(), QString(), QStringLiteral("*.bin"));
    // Has to come before the searches below, which need the labels and buttons to exist as child
    // widgets.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // A label without an object name has no stable key, and one without text has nothing to
    // compare.
    for (QLabel *label : chooser.findChildren<QLabel *>())
        if (!label->objectName().isEmpty() && !label->text().isEmpty())
            texts["file chooser " + label->objectName().toStdString()] = label->text();
    // Keyed by the button's role: an accept button, role 0, becomes "file chooser button 0".
    // Buttons sharing a role would share an entry, and the last one would stay.
    for (QAbstractButton *button : chooser.findChild<QDialogButtonBox *>()->buttons())
        texts["file chooser button " + std::to_string(int(chooser.findChild<QDialogButtonBox *>()->buttonRole(button)))] =
            button->text();
    // Our own filter texts, as the firmware upgrade dialog's Open button hands them to the chooser.
    QString filter;
    // Stands in for the real chooser, which would wait for an operator: it notes the filter and
    // returns an empty path.
    QFileDialogExt::SetChooser([&filter](const QFileDialogExt::Request &r) {
        filter = r.filter;
        return QString();
    });
    DialogUpgrade upgrade(nullptr);
    QTest::mouseClick(upgrade.findChild<QPushButton *>(QStringLiteral("pushButton_Open")), Qt::LeftButton);
    // The replacement refers to the local filter, so it must be taken out before this function
    // returns.
    QFileDialogExt::SetChooser({});
    // If the click never reached the chooser this is empty, and the check of the English filter
    // text fails.
    texts["firmware file filter"] = filter;
    return texts;
}

}  // namespace

TEST(WindowTexts, EveryCaptionShowsWholeAtTheDefaultSizeInEveryLanguage)
{
    // The style sheet can change fonts and padding, and with them the room a caption has, so it is
    // set before a window is measured.
    qApp->setStyleSheet(app::StyleSheetText(qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/client/")));
    for (const char *language : {"English", "Japanese", "Korean"}) {
        // Lives for the whole pass, so it outlasts the windows built under it.
        const Language chosen(language);
        ASSERT_TRUE(chosen.loaded) << language;
        for (const Window &window : kWindows) {
            std::unique_ptr<QWidget> w = window.make();
            w->show();
            // Delivers the pending layout and paint events, so that the picture and the
            // measurements see the final geometry.
            QCoreApplication::processEvents();
            SaveShot(w.get(), QStringLiteral("%1-%2.png").arg(QLatin1String(window.name), QLatin1String(language)));
            // The search also reaches nested children. An empty result means the caption is whole,
            // and EXPECT lets one run report every cut caption.
            for (QWidget *child : w->findChildren<QWidget *>())
                EXPECT_EQ(captionfit::Cut(w.get(), child), "")
                    << language << ", " << window.name << ", " << child->objectName().toStdString() << ": \""
                    << captionfit::Caption(child).toStdString() << "\"";
            w->close();
        }
    }
    // Application-wide state: cleared so that later tests in this process start without it.
    qApp->setStyleSheet(QString());
}

// In Japanese and Korean no standard button, file chooser caption or file filter stays English.
TEST(WindowTexts, StandardDialogsAndFileFiltersSpeakTheChosenLanguage)
{
    std::map<std::string, QString> english;
    {
        const Language chosen("English");
        ASSERT_TRUE(chosen.loaded);
        english = StandardTexts();
    }
    // Three samples prove that the reference really is English; otherwise the inequality checks
    // below could pass without meaning anything.
    ASSERT_EQ(english.at("message box button Cancel"), "Cancel");
    ASSERT_EQ(english.at("file chooser fileNameLabel"), "File &name:");
    ASSERT_EQ(english.at("firmware file filter"), "Upgrade File(*.bin);;Upgrade File(*.kvf);;All(*.*)");
    for (const char *language : {"Japanese", "Korean"}) {
        const Language chosen(language);
        ASSERT_TRUE(chosen.loaded) << language;
        const std::map<std::string, QString> texts = StandardTexts();
        // With equal sizes and every key looked up by at(), which throws on an unknown key, both
        // maps must hold the same places. Without this, a text missing in one language would go
        // unnoticed.
        ASSERT_EQ(texts.size(), english.size()) << language;
        for (const auto &[where, text] : texts)
            EXPECT_NE(text, english.at(where)) << language << ", " << where << ": \"" << text.toStdString() << "\"";
    }
}
