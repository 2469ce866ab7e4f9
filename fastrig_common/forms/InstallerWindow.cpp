/*
 * Provides the frame of an installer's main window: the standard menus, the page buttons, the
 * first activation and the two ways out. Menu actions with a text id are collected in one list,
 * from which SetMenuCaptions renames them. Showing or activating the window queues Form_Activate,
 * which starts a direct link's single automatic read. The menus must be built before the window is
 * shown, since activation and closing use m_links, and the page buttons before they are coloured.
 */
#include "fastrig_common/forms/InstallerWindow.h"

#include "fastrig_common/forms/ExitNotice.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_common/forms/LinkMenus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

using FormWindow::Twips;

namespace {
const QColor kChosenPage(255, 224, 192);
} // namespace

InstallerWindow::InstallerWindow(const QString &program, const Environment &environment, QWidget *parent)
    : QMainWindow(parent), m_env(environment), m_program(program, environment.programIni)
{
    // Empty hooks in the environment get working defaults here, so the rest of the class can call
    // them without a test.
    if (!m_env.quit)
        m_env.quit = [] { QApplication::exit(0); };
    if (!m_env.runDialog)
        m_env.runDialog = [](QDialog &dialog) { return dialog.exec() == QDialog::Accepted; };
    if (!m_env.chooseFile) {
        m_env.chooseFile = [this](bool save, const QString &title, const QString &filter) {
            if (!save)
                return QFileDialog::getOpenFileName(this, title, QString(), filter);
            // A dialog object is used because the static save function takes no default suffix.
            // For "Setup (*.zvx)" the two section calls leave "zvx". Cancelling gives an empty
            // name, as it does when opening.
            QFileDialog d(this, title, QString(), filter);
            d.setAcceptMode(QFileDialog::AcceptSave);
            // The suffix of the filter ("*.zvx", "*.txt") is added to a name typed without one.
            d.setDefaultSuffix(filter.section(QStringLiteral("*."), 1).section(QLatin1Char(')'), 0, 0));
            return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
        };
    }
}

// ApplyLanguage leaves menus alone, so tagged actions are kept in a list of their own. The id is
// stored as decimal text, the form SetMenuCaptions reads back.
void InstallerWindow::tagAction(QAction *action, int textId)
{
    action->setProperty(FormLanguage::kTag, QString::number(textId));
    m_taggedActions.append(action);
}

QMenu *InstallerWindow::topMenu(const char *name, const QString &text, int textId)
{
    QMenu *m = menuBar()->addMenu(text);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    tagAction(m->menuAction(), textId);
    return m;
}

QAction *InstallerWindow::menuItem(QMenu *menu, const char *name, const QString &text, int textId)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    // An id of 0 leaves the item out of the list, and its caption then stays the same in every
    // language.
    if (textId)
        tagAction(a, textId);
    return a;
}

void InstallerWindow::buildStandardMenus(QSerialPort &port, const LinkMenus::Options &linkOptions,
                                         const std::function<void(QMenu *)> &fileExtras)
{
    QMenu *file = topMenu("Menu_File", tr("File(&F)"), 240);
    connect(menuItem(file, "Menu_Open", tr("Open(&O)"), 241), &QAction::triggered, this, [this] { Menu_Open_Click(); });
    connect(menuItem(file, "Menu_Save", tr("Save(&S)"), 242), &QAction::triggered, this, [this] { Menu_Save_Click(); });
    // Extra items land between Save and the separator above Exit.
    if (fileExtras)
        fileExtras(file);
    file->addSeparator()->setObjectName(QStringLiteral("seperate"));
    connect(menuItem(file, "Menu_Exit", tr("Exit(&X)"), 243), &QAction::triggered, this,
            &InstallerWindow::Menu_Exit_Click);

    QMenu *system = topMenu("Menu_System", tr("System Parameter(&S)"), 244);
    connect(menuItem(system, "Menu_UpLoad", tr("Read From DVR"), 245), &QAction::triggered, this,
            [this] { Menu_UpLoad_Click(); });
    connect(menuItem(system, "Menu_DownLoad", tr("Write To DVR"), 246), &QAction::triggered, this,
            [this] { Menu_DownLoad_Click(); });
    connect(menuItem(system, "Menu_default", tr("Default Value Setting"), 247), &QAction::triggered, this,
            [this] { Menu_default_Click(); });

    QMenu *option = topMenu("Menu_Option", tr("Communication(&C)"), 248);
    // LinkMenus builds its own entries; the two actions tagged below join the list so that they
    // change language with the rest.
    m_links = new LinkMenus(option, statusBar(), port, m_program, linkOptions, this);
    tagAction(m_links->Menu_Network(), linkOptions.networkTextId);
    tagAction(m_links->Menu_Serial()->menuAction(), linkOptions.serialTextId);
}

void InstallerWindow::SetMenuCaptions()
{
    // Captions are looked up afresh from the ids, never from the text on show, so the language can
    // be changed any number of times.
    for (QAction *a : std::as_const(m_taggedActions)) {
        bool ok = false;
        const int id = a->property(FormLanguage::kTag).toString().toInt(&ok);
        if (ok)
            a->setText(FormLanguage::Text(id, session().languageId));
    }
}

void InstallerWindow::buildPageButtons(QWidget *parent, const QStringList &captions, const QList<int> &textIds,
                                       const std::function<void(int)> &clicked)
{
    // Eight buttons are made however many pages there are, so colourPageButtons can go through the
    // whole array without null tests. Captions beyond the eighth are ignored.
    for (int i = 0; i < 8; ++i) {
        const bool page = i < captions.size();
        auto *b = new QPushButton(page ? captions[i] : tr("Default Value Setting"), parent);
        b->setObjectName(QStringLiteral("Menu(%1)").arg(i));
        // Each button is 137 by 41 pixels and they stand 48 pixels apart: the first at 64 from the
        // top, the second at 112.
        b->setGeometry(Twips(360), Twips(960 + 720 * i), Twips(2055), Twips(615));
        b->setAutoFillBackground(true);
        if (page) {
            FormLanguage::SetTag(b, textIds.value(i));
            // The callback is captured by value because the reference passed in may be gone by the
            // time of a click.
            connect(b, &QPushButton::clicked, this, [clicked, i] { clicked(i); });
        } else {
            b->hide(); // never shown or used
        }
        m_menuButtons[i] = b;
    }
}

void InstallerWindow::colourPageButtons(int index)
{
    // Every button is set again, which also clears the earlier choice. An index outside 0 to 7
    // leaves none marked.
    for (int i = 0; i < 8; ++i) {
        QPalette pal = m_menuButtons[i]->palette();
        pal.setColor(QPalette::Button, i == index ? kChosenPage : QApplication::palette().color(QPalette::Button));
        m_menuButtons[i]->setPalette(pal);
    }
}

bool InstallerWindow::event(QEvent *e)
{
    // The zero timer runs Form_Activate after this event has been handled, since it may open
    // windows or change this window's flags.
    if (e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &InstallerWindow::Form_Activate);
    return QMainWindow::event(e);
}

void InstallerWindow::showEvent(QShowEvent *e)
{
    // Spontaneous shows come from the window system, such as a restore after minimising, and are
    // left out. A show and an activation may both queue Form_Activate; autoReadDone keeps the read
    // from running twice.
    QMainWindow::showEvent(e);
    // Not every desktop activates a new window by itself; the first read of a direct link must not wait for it.
    if (!e->spontaneous())
        QTimer::singleShot(0, this, &InstallerWindow::Form_Activate);
}

void InstallerWindow::Form_Activate()
{
    InstallerSession &s = session();
    if (s.directLink && !s.autoReadDone) {
        m_links->MarkNetwork();
        // This is set before the read starts, because windows opened by the read can activate this
        // one again while Menu_UpLoad_Click is still running.
        s.autoReadDone = true;
        Menu_UpLoad_Click();
    }
    // Repeating this at each activation costs little: KeepOnTop returns at once when the flag is
    // set or no viewer started the program.
    FormWindow::KeepOnTop(this, s.launchFlag);
}

void InstallerWindow::closeEvent(QCloseEvent *e)
{
    // Menu_Exit_Click has already ended the transfer and quits by itself, so the close is simply
    // accepted.
    if (m_exiting) {
        e->accept();
        return;
    }
    // When the window is closed directly, the transfer ends first, then a viewer that started the
    // program gets its notice, and the chosen link type is stored before the program quits.
    endTransfer();
    if (session().launchFlag == 0)
        ExitNotice::Post(m_env.exitServer);
    m_program.SetValue(QStringLiteral("Communication"), QStringLiteral("Value"), QString::number(m_links->LinkType()));
    e->accept();
    m_env.quit();
}

void InstallerWindow::Menu_Exit_Click()
{
    // The flag must be set before close(), which runs closeEvent before it returns; otherwise the
    // steps for a direct close would run too and quit would be called twice.
    m_exiting = true;
    endTransfer();
    close();
    m_env.quit();
}
