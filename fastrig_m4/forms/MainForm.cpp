/*
 * Builds the installer's main window and moves values between one set of settings, the seven setup
 * pages, settings files and the recorder. The constructor creates menus and pages first, then the
 * editing and file helpers, which reach back into the window through hooks. Form_Load then fills
 * the lists, sets the defaults and shows the first page. Defaults, an opened file and a finished
 * read all change the settings first and then go through CtrlValueSetting to the pages. In the
 * other direction, CtrlValueCommit takes the visible page's text boxes into the settings before a
 * transfer starts.
 */
#include "fastrig_m4/forms/MainForm.h"

#include "client/net/QSecretDefaults.h"
#include "fastrig_common/LanguageText.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_common/forms/LinkMenus.h"
#include "fastrig_common/forms/LoginForm.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_m4/M4Defaults.h"
#include "fastrig_common/forms/InfoForm.h"
#include "fastrig_m4/forms/M4CameraPage.h"
#include "fastrig_m4/forms/M4DisplayPage.h"
#include "fastrig_m4/forms/M4EventPage.h"
#include "fastrig_m4/forms/M4FactoryPasswords.h"
#include "fastrig_m4/forms/M4Languages.h"
#include "fastrig_m4/forms/M4NetworkPage.h"
#include "fastrig_m4/forms/M4PageEditing.h"
#include "fastrig_m4/forms/M4PagePlacement.h"
#include "fastrig_m4/forms/M4PageRefresh.h"
#include "fastrig_m4/forms/M4PlaybackPage.h"
#include "fastrig_m4/forms/M4RecordPage.h"
#include "fastrig_m4/forms/M4SystemPage.h"
#include "fastrig_m4/forms/SetupPageLayout.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

using FormWindow::Twips;

namespace {

// Text id of the transfer message that makes onTransferMessage refill the pages.
constexpr int kReadDone = 277;
constexpr int kSpanish = 1034;
// Shared by the link menus and the "Setup" panel, so both show the serial line in the same words.
const QString kSerialLine = QStringLiteral("9600 8-N-1");

// One page button: the caption is the source string for tr(), the id its entry in the language
// tables.
struct PageSpec
{
    const char *caption;
    int textId;
};
// The order is the page index used throughout: the button at position i opens m_pages[i], so this
// table, the array in buildPages and the switch in Menu_Click must change together.
const PageSpec kPageSpecs[MainForm::kPages] = {
    {QT_TRANSLATE_NOOP("MainForm", "Camera Setup"), 101},   {QT_TRANSLATE_NOOP("MainForm", "Record Setup"), 102},
    {QT_TRANSLATE_NOOP("MainForm", "Event Setup"), 103},    {QT_TRANSLATE_NOOP("MainForm", "Playback Setup"), 104},
    {QT_TRANSLATE_NOOP("MainForm", "Display Setup"), 105},  {QT_TRANSLATE_NOOP("MainForm", "Network Setup"), 106},
    {QT_TRANSLATE_NOOP("MainForm", "System Setup"), 107},
};

} // namespace

// The session is kept as the window's own copy, so a language chosen later changes only this copy.
// Initialisation follows the declaration order in the class: the settings come before the image
// built on them, and the image and session before the transfers that take both.
MainForm::MainForm(const M4Session &session, const Environment &environment, QWidget *parent)
    : InstallerWindow(QStringLiteral("Fastrig_M4"), environment, parent), m_session(session),
      m_settings(session.channels, session.videoType),
      m_image(m_settings), m_transfers(TransferProfile::M4(), m_image, m_session, this)
{
    setObjectName(QStringLiteral("MainForm"));
    // Several message ids mean something else here than in the other installer sharing the language tables.
    LanguageText::SetProgramTexts(QStringLiteral("Fastrig_M4"));
    m_settings.SetPassword(m_session.password);
    // A password changed during a transfer is carried into the settings as well, which keeps them
    // in step with the value set just above.
    m_transfers.passwordChanged = [this](const QString &password) { m_settings.SetPassword(password); };
    m_transfers.Ui().SetBeforeMessage([this](int textId) { onTransferMessage(textId); });
    if (m_env.runLogin)
        m_transfers.runLogin = m_env.runLogin;
    // An environment that names its own window keeps it; only an empty name gets the default.
    if (m_env.exitServer.isEmpty())
        m_env.exitServer = QStringLiteral("Sobrant_M4");
    buildMenus();
    buildPages();

    // The hooks capture this and run later, from handlers, so they see the window's state at the
    // time of the call. The launch flag and the two language values further down are plain copies
    // taken now.
    M4PageEditing::Hooks hooks;
    hooks.message = [this](int textId) { showMessage(textId); };
    hooks.runDialog = [this](QDialog &dialog) { return m_env.runDialog(dialog); };
    // A read or an open fills the pages: a SCHEDULE they show is no choice of the user's.
    hooks.scheduleBlocked = [this] {
        // m_files is tested because the editing object is created before it, and a handler may ask
        // while it is still null.
        return m_readRefresh || m_transfers.Running() || (m_files && m_files->FileLoading());
    };
    hooks.refreshCameraPage = [this] { RefreshCameraPage(); };
    hooks.showNetworkType = [this](int type) { ShowNetworkTypeFrame(type); };
    hooks.launchFlag = m_session.launchFlag;
    hooks.languageId = m_session.languageId;
    hooks.languageLoaded = m_session.languageLoaded;
    // This has to follow buildPages, which creates m_content and replaces the surface that was
    // built on a null root.
    m_editing = new M4PageEditing(m_settings, m_surface, m_content, std::move(hooks));

    M4FileCommands::Hooks files;
    files.commit = [this] { return CtrlValueCommit(); };
    files.focusFirstPage = [this] { m_menuButtons[0]->setFocus(); };
    files.text = [this](int textId) { return text(textId); };
    files.chooseFile = [this](bool save, const QString &title, const QString &filter) {
        return m_env.chooseFile(save, title, filter);
    };
    files.message = [this](const QString &message, const QString &title) { FormMessages::Show(this, message, title); };
    // Title and layout are derived from the settings, so both are redone for the opened file. The
    // layout refills the channel lists, so the first entry is selected after it, and the page
    // values come last, when the lists they are shown in are ready.
    files.showOpened = [this] {
        setWindowTitle(caption());
        SetupPageLayout();
        for (const char *list : {"Combo_RecordChannel", "Combo_CameraSetup_Channel", "Combo_MotionChannel"})
            m_surface.Select(QLatin1String(list), 0);
        CtrlValueSetting();
    };
    m_files = std::make_unique<M4FileCommands>(m_settings, std::move(files));
}

MainForm::~MainForm()
{
    // The transfers are ended first, while the pages and settings they can reach through the
    // window's callbacks still exist. takeCentralWidget hands ownership to the caller, hence the
    // explicit delete; left to the base class, the pages would go only after the members of this
    // class.
    m_transfers.End();
    // A box left while the pages go tests nothing: no message comes up in a window being taken down.
    m_editing->Stop();
    // The pages go first, while the settings their boxes commit to are still alive.
    delete takeCentralWidget();
}

void MainForm::buildMenus()
{
    LinkMenus::Options linkOptions;
    linkOptions.defaultLine = TransferProfile::M4().lineSettings;
    linkOptions.lineText = kSerialLine;
    linkOptions.languageId = m_session.languageId;
    buildStandardMenus(m_transfers.Port(), linkOptions);
    // The "Setup" panel's text follows the link and the language menu's own rule, not the language dressing.
    m_links->Panel(QStringLiteral("Setup"))->setProperty(FormLanguage::kTag, QVariant());

    // Each item captures its row number by value, and m_languageItems is filled in the same order,
    // so item r and row r of M4Languages::Rows() stay a pair. tickLanguage and Menu_Language_Click
    // rely on that.
    m_languageMenu = topMenu("Menu_Language", tr("Language(&L)"), 251);
    const auto &rows = M4Languages::Rows();
    for (int r = 0; r < rows.size(); ++r) {
        QAction *a = menuItem(m_languageMenu, rows[r].menu, QLatin1String(rows[r].caption), rows[r].textId);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, r] { Menu_Language_Click(r); });
        m_languageItems.append(a);
    }

    QAction *about = menuBar()->addAction(tr("Information(&A)"));
    about->setObjectName(QStringLiteral("Menu_About"));
    tagAction(about, 254);
    connect(about, &QAction::triggered, this, &MainForm::Menu_About_Click);
}

// Creates the button column, the page area and all seven pages once. The pages start hidden and
// without a final position; Menu_Click sizes and places a page each time it is shown.
void MainForm::buildPages()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    QStringList captions;
    QList<int> textIds;
    // The table holds untranslated text, since QT_TRANSLATE_NOOP only marks a string for
    // translation; the lookup happens here through tr().
    for (const PageSpec &p : kPageSpecs) {
        captions.append(tr(p.caption));
        textIds.append(p.textId);
    }
    buildPageButtons(central, captions, textIds, [this](int i) { Menu_Click(i); });
    m_label7 = new QLabel(QStringLiteral("MPEG4"), central);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label7->setAlignment(Qt::AlignCenter);
    QFont big = FormLanguage::FontFor(1042, 9);
    big.setPointSizeF(27.75);
    m_label7->setFont(big);
    m_label7->setStyleSheet(QStringLiteral("color: palette(dark);"));
    m_label7->setGeometry(Twips(360), Twips(6000), Twips(2055), Twips(615));

    m_content = new QFrame(central);
    m_content->setObjectName(QStringLiteral("Frame"));
    m_content->setFrameShape(QFrame::NoFrame);
    m_content->setGeometry(Twips(M4PagePlacement::kFrameLeft), Twips(M4PagePlacement::kFrameTop),
                           Twips(M4PagePlacement::kFrameWidth), Twips(M4PagePlacement::kFrameHeight));
    // The surface is given the page area as its root, so names are searched among the page
    // controls and not among menus or page buttons.
    m_surface = M4WidgetSurface(m_content);
    const std::array<QGroupBox *, kPages> built = {
        new M4CameraPage(m_content),  new M4RecordPage(m_content),  new M4EventPage(m_content),
        new M4PlaybackPage(m_content), new M4DisplayPage(m_content), new M4NetworkPage(m_content),
        new M4SystemPage(m_content)};
    for (int k = 0; k < kPages; ++k) {
        m_pages[k] = built[k];
        m_pages[k]->hide();
    }
    // Lists are as wide as the page gives them, not as their longest entry: every page fits the page area.
    for (QComboBox *c : m_content->findChildren<QComboBox *>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(5);
    }
}

QButtonGroup *MainForm::Options(const QString &name) const { return m_content->findChild<QButtonGroup *>(name); }

// Sizes a page to the larger of its design and its minimum, then centres it. The design size is in
// twips and the hint in pixels, so the comparison is made in pixels. A property that was never set
// reads as 0, which leaves the hint to decide.
void MainForm::placePage(QWidget *page)
{
    const int w = page->property("DesignWidth").toInt();
    const int h = page->property("DesignHeight").toInt();
    // Our controls may need more room than the designed twips; a page never gets less than its controls need.
    const QSize hint = page->minimumSizeHint();
    const QSize size(qMax(Twips(w), hint.width()), qMax(Twips(h), hint.height()));
    page->resize(size);
    // Centre works in twips, at 15 to the pixel: a page 400 pixels wide goes in as 6000. Its
    // result counts from the same origin as kFrameLeft and kFrameTop, while a child is moved
    // relative to its parent, so the frame's own offset is taken off again.
    const QPoint at = M4PagePlacement::Centre(QSize(size.width() * 15, size.height() * 15));
    page->move(Twips(at.x() - M4PagePlacement::kFrameLeft), Twips(at.y() - M4PagePlacement::kFrameTop));
}

QString MainForm::caption() const
{
    return QStringLiteral("Fastrig_M4 - ") + m_settings.modelText()
        + (m_settings.videoType() == 0 ? QStringLiteral("(NTSC)") : QStringLiteral("(PAL)"));
}

QString MainForm::text(int textId) const { return FormLanguage::Text(textId, m_session.languageId); }

void MainForm::showMessage(int textId) { FormMessages::Show(this, text(textId)); }

// The order matters: the lists are filled by SetupPageLayout before anything is selected in them,
// and the defaults are in the settings before CtrlValueSetting shows them.
void MainForm::Form_Load()
{
    FormWindow::SetFormIcon(this);
    setWindowTitle(caption());
    // Without a loaded language library the window keeps its built-in texts and the language menu
    // is disabled as a whole.
    if (m_session.languageLoaded) {
        FormLanguage::ApplyLanguage(m_session.languageId, this);
        SetMenuCaptions();
    } else {
        m_languageMenu->menuAction()->setEnabled(false);
    }
    FormWindow::FixAndCentre(this, 12720, 8000);
    tickLanguage();
    SetupPageLayout();
    Menu_Click(0);
    m_settings.SetAllDefaults(M4Defaults::From(m_settings.videoType(), m_program, QSecretDefaults(m_env.secretsIni)));
    m_surface.Select(QStringLiteral("Combo_CameraSetup_Channel"), 0);
    m_surface.Select(QStringLiteral("Combo_MotionChannel"), 0);
    CtrlValueSetting();
    // Nothing stored counts as "1", the serial link, whose port is opened at once; "0" marks the
    // network. With another value neither branch runs and the link menus stay as they were built.
    const QString link = m_program.Value(QStringLiteral("Communication"), QStringLiteral("Value"));
    if (link.isEmpty() || link == QLatin1String("1")) {
        m_links->SetLinkType(1);
        m_links->OpenCommPort();
    } else if (link == QLatin1String("0")) {
        m_links->MarkNetwork();
    }
    // The panel goes by the port that is ticked now, not by the stored value. The network text is
    // chosen by hand because this panel is kept out of the language dressing in buildMenus.
    QLabel *setup = m_links->Panel(QStringLiteral("Setup"));
    if (m_links->AnyPortChecked())
        setup->setText(kSerialLine);
    else
        setup->setText(m_session.languageId == kSpanish ? QStringLiteral("Red") : QStringLiteral("Network"));
}

void MainForm::Menu_About_Click()
{
    InfoForm::Options o;
    o.program = QStringLiteral("Fastrig_M4");
    o.version = QStringLiteral("(Ver 1.13)");
    o.notice = tr("Settings installer for M4 recorders");
    o.pictureAt = QPoint(360, 240);
    o.nameAt = QPoint(1200, 240);
    o.okAt = QPoint(4200, 120);
    o.launchFlag = m_session.launchFlag;
    o.languageId = m_session.languageId;
    o.languageLoaded = m_session.languageLoaded;
    InfoForm info(o, this);
    m_env.runDialog(info);
}

// Shows one page and hides the others. An index outside 0 to 6 changes neither page nor focus, but
// the buttons are still coloured and the "ALL" values still applied.
void MainForm::Menu_Click(int index)
{
    colourPageButtons(index);
    if (index >= 0 && index < kPages) {
        QGroupBox *page = m_pages[index];
        // A height other than 0 replaces the page's design height, so it must be stored before
        // placePage reads the property.
        if (const int h = M4PagePlacement::HeightOnShow(index))
            page->setProperty("DesignHeight", h);
        for (int k = 0; k < kPages; ++k)
            m_pages[k]->setVisible(k == index);
        placePage(page);
        // CtrlValueCommit commits the page named here, so the index has to change together with
        // the page on show.
        m_visiblePage = index;
        QWidget *focus = nullptr;
        switch (index) {
        case 2: focus = Control<QComboBox>(QStringLiteral("Combo_MotionChannel")); break;
        case 3: focus = Control<QComboBox>(QStringLiteral("Combo_Playback_Channel")); break;
        // The button is found by its id in the group, which is the stored value itself: with 1
        // stored, the button with id 1 gets the focus. A value no button has gives null, and the
        // focus then stays where it is.
        case 4:
            if (QButtonGroup *g = Options(QStringLiteral("Display_CameraName")))
                focus = g->button(m_settings.display.U8(M4DisplayRecord::DisplayCameraName));
            break;
        case 5: focus = Control<QLineEdit>(QStringLiteral("txtDNSServer1")); break;
        case 6: focus = Control<QLineEdit>(QStringLiteral("txtDVRName")); break;
        default: break;
        }
        if (focus)
            focus->setFocus();
    }
    ApplyAllChannelSetting();
}

// At most the row of the session's language is ticked; an id that no row has leaves the whole menu
// without a mark.
void MainForm::tickLanguage()
{
    const auto &rows = M4Languages::Rows();
    for (int r = 0; r < m_languageItems.size(); ++r)
        m_languageItems[r]->setChecked(rows[r].id == m_session.languageId);
}

// Changes the language in steps: the choice is checked first, then the session and the ticks
// change, then the registry, the transfers, the link menus and the window follow. A refused choice
// shows its message and leaves the session as it was.
void MainForm::Menu_Language_Click(int row)
{
    const auto &rows = M4Languages::Rows();
    if (row < 0 || row >= rows.size())
        return;
    const M4Languages::Row &r = rows[row];
    const M4Languages::Choice choice = M4Languages::Choose(r, m_session.languageId, M4Languages::LibraryPresent(r));
    if (!choice.change) {
        FormMessages::Show(this, choice.message);
        tickLanguage(); // the entry's own click toggled its mark
        return;
    }
    m_session.languageId = r.id;
    tickLanguage();
    if (!m_session.languageLoaded)
        return;
    // SelectModel::StartLanguage reads this name at the next start without a command line, so the
    // choice outlasts the session.
    m_env.registry->SetRegValue(QStringLiteral("Language"), QLatin1String(r.registryName));
    m_transfers.SetLanguage(m_session.languageId, true);
    m_links->SetLanguage(m_session.languageId);
    FormLanguage::ApplyLanguage(m_session.languageId, this);
    SetMenuCaptions();
    // Only the two network words are exchanged. A panel showing the serial line matches neither,
    // so it keeps its text in every language.
    QLabel *setup = m_links->Panel(QStringLiteral("Setup"));
    if (r.id == kSpanish && setup->text() == QLatin1String("Network"))
        setup->setText(QStringLiteral("Red"));
    else if (r.id != kSpanish && setup->text() == QLatin1String("Red"))
        setup->setText(QStringLiteral("Network"));
}

// Before "::" only types and namespaces are looked up, so this calls the layout helper of the same
// name and not this method again.
void MainForm::SetupPageLayout() { SetupPageLayout::Run(m_surface, m_settings.channels(), m_settings.videoType()); }

void MainForm::CtrlValueSetting()
{
    RefreshCameraPage();
    RefreshRecordPage();
    RefreshEventPage();
    RefreshPlaybackPage();
    RefreshDisplayPage();
    RefreshNetworkPage();
    RefreshSystemPage();
}

void MainForm::RefreshCameraPage() { M4PageRefresh(m_settings, m_surface).Camera(); }
void MainForm::RefreshRecordPage()
{
    // The record page is refreshed twice: this pass puts the settings into the controls before
    // their handlers run, the second shows the settings as the handlers leave them.
    M4PageRefresh(m_settings, m_surface).Record();
    // Showing the entry runs its handlers as a choice would: the rate list, the budget test (spreading an
    // all-channels rate, or message 287) and a SCHEDULE outside a read or an open. The refresh's own total is
    // the one that stays.
    m_editing->ShowRecordEntry();
    M4PageRefresh(m_settings, m_surface).Record();
}
void MainForm::RefreshEventPage() { M4PageRefresh(m_settings, m_surface).Event(); }
void MainForm::RefreshPlaybackPage() { M4PageRefresh(m_settings, m_surface).Playback(); }
void MainForm::RefreshDisplayPage() { M4PageRefresh(m_settings, m_surface).Display(); }
void MainForm::RefreshSystemPage() { M4PageRefresh(m_settings, m_surface).System(); }

void MainForm::RefreshNetworkPage()
{
    M4PageRefresh(m_settings, m_surface).Network();
    // The page's frames depend on the network type, so they are switched on every refresh and not
    // only when the user picks another type.
    ShowNetworkTypeFrame(m_settings.network.U8(M4NetworkRecord::NetworkType));
}

void MainForm::ShowNetworkTypeFrame(int type)
{
    // Everything but 0 and 1 is folded into 2, so exactly one of the three frames is visible: a
    // stored 5 shows "PPPoE". The DNS row is hidden for DHCP only.
    const int shown = type == 0 || type == 1 ? type : 2;
    m_surface.SetVisible(QStringLiteral("StaticIP"), shown == 0);
    m_surface.SetVisible(QStringLiteral("DHCP"), shown == 1);
    m_surface.SetVisible(QStringLiteral("PPPoE"), shown == 2);
    m_surface.SetVisible(QStringLiteral("Label5(21)"), shown != 1);
    m_surface.SetVisible(QStringLiteral("txtDNSAddress"), shown != 1);
}

// Replaces the settings in memory with the defaults for the current video type and refills the
// pages; no transfer is started here. The channel lists go back to the first channel before the
// refresh, as at the load.
void MainForm::Menu_default_Click()
{
    const M4Defaults defaults = M4Defaults::From(m_settings.videoType(), m_program, QSecretDefaults(m_env.secretsIni));
    m_settings.SetAllDefaults(defaults);
    m_surface.Select(QStringLiteral("Combo_CameraSetup_Channel"), 0);
    m_surface.Select(QStringLiteral("Combo_MotionChannel"), 0);
    CtrlValueSetting();
}

bool MainForm::CtrlValueCommit() { return m_editing->CtrlValueCommit(m_visiblePage); }

void MainForm::ApplyAllChannelSetting() { m_editing->ApplyAllChannelSetting(); }

void MainForm::Menu_Open_Click() { m_files->Menu_Open_Click(); }

void MainForm::Menu_Save_Click() { m_files->Menu_Save_Click(); }

// Despite its name this is the read: the recorder's settings come into the program. The running
// test stands first, so a second click during a transfer does not even commit the page.
void MainForm::Menu_UpLoad_Click()
{
    if (m_transfers.Running() || !CtrlValueCommit())
        return;
    // Moves the focus out of the page's text boxes once their contents are committed, before the
    // transfer begins.
    m_menuButtons[0]->setFocus();
    // Prepare is told whether the link is the network, type 0. If it returns false, no read
    // starts.
    if (m_transfers.Prepare(m_links->LinkType() == 0))
        m_transfers.Read();
}

// The write, from the program to the recorder. Nothing is sent when a transfer is running, a text
// box refuses its text, the user declines the password question or Prepare returns false.
void MainForm::Menu_DownLoad_Click()
{
    if (m_transfers.Running())
        return;
    // Values set for "ALL" are spread to the single channels first, so the settings to be written
    // already hold them.
    ApplyAllChannelSetting();
    if (!CtrlValueCommit())
        return;
    m_menuButtons[0]->setFocus();
    // A recorder left at its factory passwords can be entered by anyone who knows them: the user decides.
    const QStringList factory = M4FactoryPasswordsInUse(
        m_settings, M4Defaults::From(m_settings.videoType(), m_program, QSecretDefaults(m_env.secretsIni)));
    // An empty list skips the question altogether. Otherwise the entries are joined with commas
    // into the one message, and answering no ends the call before the link is prepared.
    if (!factory.isEmpty()
        && !FormMessages::AskYesNo(this, tr("These passwords are still the factory ones: %1.\nAnyone who knows "
                                            "them can use the recorder. Write the settings anyway?")
                                             .arg(factory.join(QStringLiteral(", "))))) {
        return;
    }
    if (m_transfers.Prepare(m_links->LinkType() == 0))
        m_transfers.Write();
}

// Called for the transfer's messages, of which only the finished read matters here. The flag is up
// just for the refresh: CtrlValueSetting reaches ShowRecordEntry, whose handlers ask
// scheduleBlocked, and a SCHEDULE that came from the recorder is then not treated as a choice.
void MainForm::onTransferMessage(int textId)
{
    if (textId == kReadDone) {
        m_readRefresh = true;
        CtrlValueSetting();
        m_readRefresh = false;
    }
}
