#pragma once

#include "fastrig_common/forms/InstallerTransfers.h"
#include "fastrig_common/forms/InstallerWindow.h"
#include "fastrig_m4/M4Settings.h"
#include "fastrig_m4/M4TransferImage.h"
#include "fastrig_m4/edit/M4FileCommands.h"
#include "fastrig_m4/forms/M4Session.h"
#include "fastrig_m4/forms/M4WidgetSurface.h"

#include <QFrame>

#include <array>
#include <memory>

class M4PageEditing;
class QAction;
class QButtonGroup;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

// The M4 installer's main window: menus, the column of page buttons, the seven setup pages over the page area
// "Frame" and the status bar. It holds the settings of the chosen variant and runs the reads and writes.
//
// Every page control has the name the rest of the program knows it by ("Combo_FPS", "Resolution" for the option
// array whose buttons are "Resolution(0)" to "Resolution(2)", ...); Control<T>() and Options() find them.
class MainForm : public InstallerWindow
{
    Q_OBJECT
public:
    // The exit notice goes to "Sobrant_M4" unless the environment names another window.
    using Environment = InstallerWindow::Environment;

    static constexpr int kPages = 7;

    MainForm(const M4Session &session, const Environment &environment, QWidget *parent = nullptr);
    ~MainForm() override;

    // The load: caption, language, layout, defaults, pages and the stored link choice.
    void Form_Load();

    void Menu_Click(int index);
    void Menu_UpLoad_Click() override;
    void Menu_DownLoad_Click() override;
    void Menu_default_Click() override;
    void Menu_Open_Click() override;
    void Menu_Save_Click() override;
    void Menu_About_Click();
    // The language entry of a row of M4Languages::Rows().
    void Menu_Language_Click(int row);

    // Lays the pages out for the variant and video type and fills the fixed lists.
    void SetupPageLayout();
    // The seven refreshes in page order.
    void CtrlValueSetting();
    void RefreshCameraPage();
    void RefreshRecordPage();
    void RefreshEventPage();
    void RefreshPlaybackPage();
    void RefreshDisplayPage();
    void RefreshNetworkPage();
    void RefreshSystemPage();
    // Commits the visible page's text boxes; false when one refuses its text.
    bool CtrlValueCommit();
    // Copies the values of the lists standing on "ALL" into the single channels.
    void ApplyAllChannelSetting();
    // Shows the frame of a network type (0 static, 1 DHCP, else PPPoE) and the DNS row with it.
    void ShowNetworkTypeFrame(int type);

    // The page controls by name.
    template <class T> T *Control(const QString &name) const { return m_content->findChild<T *>(name); }
    QButtonGroup *Options(const QString &name) const;
    M4Surface &Surface() { return m_surface; }
    // The handlers of every page control, the dialogs they open and the page commit.
    M4PageEditing &Editing() { return *m_editing; }

    const M4Session &Session() const { return m_session; }
    M4Settings &Settings() { return m_settings; }
    InstallerTransfers &Transfers() { return m_transfers; }
    QGroupBox *Page(int index) const { return m_pages.at(index); }
    QFrame *PageArea() const { return m_content; }
    QMenu *LanguageMenu() const { return m_languageMenu; }
    QAction *LanguageItem(int row) const { return m_languageItems.value(row); }
    int VisiblePage() const { return m_visiblePage; }
    QString caption() const;
    // A language text of the current interface language.
    QString text(int textId) const;
    void showMessage(int textId);

protected:
    InstallerSession &session() override { return m_session; }
    void endTransfer() override { m_transfers.End(); }

private:
    void buildMenus();
    void buildPages();
    void placePage(QWidget *page);
    void onTransferMessage(int textId);
    void tickLanguage();

    M4Session m_session;
    M4Settings m_settings;
    M4TransferImage m_image;
    InstallerTransfers m_transfers;
    QFrame *m_content = nullptr;
    M4WidgetSurface m_surface {nullptr};
    M4PageEditing *m_editing = nullptr;
    std::unique_ptr<M4FileCommands> m_files;
    bool m_readRefresh = false;
    int m_visiblePage = -1;
    std::array<QGroupBox *, kPages> m_pages {};
    QLabel *m_label7 = nullptr;
    QMenu *m_languageMenu = nullptr;
    QList<QAction *> m_languageItems;
};
