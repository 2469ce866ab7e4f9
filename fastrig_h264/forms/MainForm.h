#pragma once

#include "fastrig_common/forms/InstallerTransfers.h"
#include "fastrig_common/forms/InstallerWindow.h"
#include "fastrig_h264/H264Settings.h"
#include "fastrig_h264/H264TransferImage.h"
#include "fastrig_h264/forms/H264Lists.h"
#include "fastrig_h264/forms/H264Session.h"

#include <array>
#include <functional>
#include <memory>

class CameraPage;
class CameraPageLogic;
class DisplayPage;
class EventPage;
class EventPageLogic;
class LinkMenus;
class SystemPage;
class SystemPageLogic;
class NetworkPage;
class NetworkPageLogic;
class PlaybackDisplayLogic;
class PlaybackPage;
class RecordPage;
class RecordPageLogic;
class ModRegistry;
class QAction;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

// The H264 installer's main window: menus, the column of seven page buttons, the seven setup pages and the status
// bar; it holds the settings model and runs the reads and writes of the recorder.
class MainForm : public InstallerWindow
{
    Q_OBJECT
public:
    // The exit notice goes to "Sobrant_H264" unless the environment names another window.
    using Environment = InstallerWindow::Environment;

    static constexpr int kPages = 7;

    MainForm(const H264Session &session, const Environment &environment, QWidget *parent = nullptr);
    ~MainForm() override;

    // The load work: lists, defaults, pages, the stored link choice.
    void Form_Load();

    void Menu_Click(int index);
    void Menu_UpLoad_Click() override;
    void Menu_DownLoad_Click() override;
    void Menu_default_Click() override;
    void Menu_Open_Click() override;
    void Menu_DateTimeSetup_Click();
    // The clock dialog's link to the recorder (its login, address, port and serial port).
    std::function<bool()> clockLogin();
    void Menu_Save_Click() override;
    // Writes the readable report of every setting to a text file the user chooses.
    void Menu_Save_txt_Click();
    void Language_Click(int item);
    void ChangeLanguage(int row);

    // Refreshes the seven pages from the settings.
    void CtrlValueSetting();
    // Commits the visible page's text boxes; false when one refuses its text.
    bool CtrlValueCommit();
    // Copies the values of lists standing on "ALL" to every channel.
    void ApplyAllChannelSetting();
    void FillLists();

    const H264Session &Session() const { return m_session; }
    H264Settings &Settings() { return m_settings; }
    const H264Lists &Lists() const { return m_lists; }
    TransferEngine &Engine() { return m_transfers.Engine(); }
    InstallerTransfers &Transfers() { return m_transfers; }
    QGroupBox *Page(int index) const { return m_pages.at(index); }
    QMenu *LanguageMenu() const { return m_languageMenu; }
    QList<QAction *> LanguageItems() const { return m_languageItems; }
    int VisiblePage() const { return m_visiblePage; }
    CameraPage *cameraPage() const { return m_cameraPage; }
    RecordPage *recordPage() const { return m_recordPage; }
    PlaybackPage *playbackPage() const { return m_playbackPage; }
    DisplayPage *displayPage() const { return m_displayPage; }
    NetworkPage *networkPage() const { return m_networkPage; }
    EventPage *eventPage() const { return m_eventPage; }
    EventPageLogic &eventLogic() { return *m_eventLogic; }
    SystemPage *systemPage() const { return m_systemPage; }
    SystemPageLogic &systemLogic() { return *m_systemLogic; }
    RecordPageLogic &recordLogic() { return *m_recordLogic; }

protected:
    InstallerSession &session() override { return m_session; }
    void endTransfer() override { m_transfers.End(); }

private:
    void buildMenus();
    void buildPages();
    void centre(QWidget *page);
    QString caption() const;
    void onTransferMessage(int textId);
    void showMessage(int textId);
    void openSchedule(int entry);
    // Refreshes the pages while settings arrive (a read or a file): no schedule dialog opens then.
    void refreshQuietly();

    H264Session m_session;
    H264Settings m_settings;
    H264Lists m_lists;
    H264TransferImage m_image;
    InstallerTransfers m_transfers;
    int m_visiblePage = -1;

    std::unique_ptr<CameraPageLogic> m_cameraLogic;
    std::unique_ptr<RecordPageLogic> m_recordLogic;
    std::unique_ptr<PlaybackDisplayLogic> m_playbackDisplayLogic;
    std::unique_ptr<NetworkPageLogic> m_networkLogic;
    std::unique_ptr<EventPageLogic> m_eventLogic;
    EventPage *m_eventPage = nullptr;
    std::unique_ptr<SystemPageLogic> m_systemLogic;
    SystemPage *m_systemPage = nullptr;
    NetworkPage *m_networkPage = nullptr;
    CameraPage *m_cameraPage = nullptr;
    RecordPage *m_recordPage = nullptr;
    PlaybackPage *m_playbackPage = nullptr;
    DisplayPage *m_displayPage = nullptr;
    std::array<QGroupBox *, kPages> m_pages {};
    QFrame *m_content = nullptr;
    QLabel *m_label7 = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_languageTemplate = nullptr;
    QAction *m_languageSeparator = nullptr;
    QList<QAction *> m_languageItems;
};
