#pragma once

#include "fastrig_common/ProgramSettings.h"
#include "fastrig_common/forms/InstallerSession.h"
#include "fastrig_common/forms/LinkMenus.h"

#include <QMainWindow>

#include <array>
#include <functional>

class LoginForm;
class ModRegistry;
class QAction;
class QDialog;
class QMenu;
class QPushButton;
class QSerialPort;

// What the installers' main windows share: their outside seams, the tagged menus and their captions, the column of
// page buttons, the one read of a direct link at the first activation, and the two ways out (closing posts the exit
// notice to a viewer and stores the link choice; "Exit(&X)" ends at once).
class InstallerWindow : public QMainWindow
{
    Q_OBJECT
public:
    struct Environment
    {
        ModRegistry *registry = nullptr;
        QString programIni; // the program settings' file (tests); empty for the user's own
        QString secretsIni; // the secret defaults' file (tests); empty for the user's own
        QString exitServer; // the viewer's window title the exit notice goes to
        // Runs the login window; true for OK (tests answer it).
        std::function<bool(LoginForm &)> runLogin;
        // Ends the program (Exit, and the close box after its notice).
        std::function<void()> quit;
        // Runs a modal dialog of the pages; true for OK (tests answer it).
        std::function<bool(QDialog &)> runDialog;
        // Asks for a file: (save, title, filter) -> path, empty when cancelled (tests answer it).
        std::function<QString(bool save, const QString &title, const QString &filter)> chooseFile;
    };

    InstallerWindow(const QString &program, const Environment &environment, QWidget *parent = nullptr);

    // Every activation: the one read of a direct link, and the window kept on top for a viewer.
    void Form_Activate();
    void Menu_Exit_Click();
    // The captions of the tagged menus in the current language.
    void SetMenuCaptions();
    virtual void Menu_Open_Click() = 0;
    virtual void Menu_Save_Click() = 0;
    virtual void Menu_UpLoad_Click() = 0;
    virtual void Menu_DownLoad_Click() = 0;
    virtual void Menu_default_Click() = 0;

    const Environment &Env() const { return m_env; }
    ProgramSettings &Program() { return m_program; }
    LinkMenus *Links() const { return m_links; }
    QPushButton *MenuButton(int index) const { return m_menuButtons.at(index); }

protected:
    virtual InstallerSession &session() = 0;
    // Ends a running transfer before the window goes.
    virtual void endTransfer() = 0;

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    QMenu *topMenu(const char *name, const QString &text, int textId);
    QAction *menuItem(QMenu *menu, const char *name, const QString &text, int textId);
    void tagAction(QAction *action, int textId);
    // The menus "File(&F)" (Open, Save, what `fileExtras` adds, a separator, Exit), "System Parameter(&S)" (Read,
    // Write, Default Value Setting) and "Communication(&C)" with the link items and the status bar's panels.
    void buildStandardMenus(QSerialPort &port, const LinkMenus::Options &linkOptions,
                            const std::function<void(QMenu *file)> &fileExtras = {});
    // Buttons "Menu(0)".."Menu(7)" on `parent`, 720 twips apart from 960; the eighth is hidden. `clicked` gets the
    // index of the button pressed.
    void buildPageButtons(QWidget *parent, const QStringList &captions, const QList<int> &textIds,
                          const std::function<void(int)> &clicked);
    // The chosen page's button gets its colour, the others the button face.
    void colourPageButtons(int index);

    Environment m_env;
    ProgramSettings m_program;
    LinkMenus *m_links = nullptr;
    std::array<QPushButton *, 8> m_menuButtons {};

private:
    QList<QAction *> m_taggedActions;
    bool m_exiting = false;
};
