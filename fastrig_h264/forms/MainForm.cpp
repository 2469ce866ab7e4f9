/*
 * Runs the installer's main window: it owns the settings, one logic object per page (playback and
 * display share one) and the transfers to and from the recorder. Values flow from m_settings
 * through a logic's Refresh into its view and then to the page's ShowView. Before a save or a
 * transfer the visible page is committed, so pending input reaches the settings or stops the
 * action. Form_Load has to fill the lists before values are shown, and opening a file repeats that
 * step because the model may differ.
 */
#include "fastrig_h264/forms/MainForm.h"

#include "client/net/QSecretDefaults.h"
#include "fastrig_common/LanguageTable.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormMessages.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_common/forms/LinkMenus.h"
#include "fastrig_common/forms/ModRegistry.h"
#include "fastrig_common/forms/ScheduleSetup.h"
#include "fastrig_h264/H264Defaults.h"
#include "fastrig_h264/H264Model.h"
#include "fastrig_h264/SettingsFile.h"
#include "fastrig_h264/forms/CameraPage.h"
#include "fastrig_h264/forms/CameraPageLogic.h"
#include "fastrig_h264/forms/DVRDateTimeSetupForm.h"
#include "fastrig_h264/forms/EventDialogs.h"
#include "fastrig_h264/forms/EventPage.h"
#include "fastrig_h264/forms/EventPageLogic.h"
#include "fastrig_common/forms/InfoForm.h"
#include "fastrig_h264/forms/MotionDetectionZoneForm.h"
#include "fastrig_h264/forms/SystemPage.h"
#include "fastrig_h264/forms/SystemPageLogic.h"
#include "fastrig_h264/forms/NetworkPage.h"
#include "fastrig_h264/forms/NetworkPageLogic.h"
#include "fastrig_h264/forms/PlaybackDisplayLogic.h"
#include "fastrig_h264/forms/PlaybackPage.h"
#include "fastrig_h264/forms/RecordPage.h"
#include "fastrig_h264/forms/SettingsReport.h"
#include "fastrig_h264/forms/RecordPageLogic.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

using FormWindow::Twips;

namespace {

// Page sizes are in twips and go through Twips() before they reach a widget.
constexpr int kPageWidth = 9735;
constexpr int kPageHeight = 8775;
// The text number onTransferMessage waits for before it shows the settings again.
constexpr int kReadDone = 277;

struct PageSpec
{
    const char *button;
    const char *frame;
    int textId;
};
// The row order is the page index. Menu_Click tests these indexes as plain numbers and buildPages
// fills its array in the same order, so a moved row needs both changed as well.
const PageSpec kPageSpecs[MainForm::kPages] = {
    {QT_TRANSLATE_NOOP("MainForm", "Camera Setup"), "CameraSetup", 101},
    {QT_TRANSLATE_NOOP("MainForm", "Record Setup"), "RecordSetup", 102},
    {QT_TRANSLATE_NOOP("MainForm", "Event Setup"), "EventSetup", 103},
    {QT_TRANSLATE_NOOP("MainForm", "Playback Setup"), "PlayBackSetup", 104},
    {QT_TRANSLATE_NOOP("MainForm", "Display Setup"), "DisplaySetup", 105},
    {QT_TRANSLATE_NOOP("MainForm", "Network Setup"), "NetworkSetup", 106},
    {QT_TRANSLATE_NOOP("MainForm", "System Setup"), "SystemSetup", 107},
};

} // namespace

MainForm::MainForm(const H264Session &session, const Environment &environment, QWidget *parent)
    : InstallerWindow(QStringLiteral("Fastrig_H264"), environment, parent), m_session(session),
      m_settings(session.modelCode, session.videoType), m_image(m_settings),
      m_transfers(TransferProfile::H264(), m_image, m_session, this)
{
    setObjectName(QStringLiteral("MainForm"));
    m_settings.SetPassword(m_session.password);
    // The settings were given the session's password above; this makes them follow each later one
    // the transfers report.
    m_transfers.passwordChanged = [this](const QString &password) { m_settings.SetPassword(password); };
    m_transfers.Ui().SetBeforeMessage([this](int textId) { onTransferMessage(textId); });
    if (m_env.runLogin)
        m_transfers.runLogin = m_env.runLogin;
    // The default name applies when the environment brings none of its own.
    if (m_env.exitServer.isEmpty())
        m_env.exitServer = QStringLiteral("Sobrant_H264");
    auto message = [this](int textId) { showMessage(textId); };
    // The spot count is asked for at call time through a lambda, since m_lists is still empty here
    // and is filled again when a file with another model is opened.
    m_cameraLogic = std::make_unique<CameraPageLogic>(
        m_settings, [this] { return int(m_lists.spots.size()); }, message);
    m_recordLogic = std::make_unique<RecordPageLogic>(m_settings, message, [this](int entry) { openSchedule(entry); });
    m_playbackDisplayLogic = std::make_unique<PlaybackDisplayLogic>(m_settings);
    m_networkLogic = std::make_unique<NetworkPageLogic>(m_settings, message);
    m_eventLogic = std::make_unique<EventPageLogic>(m_settings);
    // The auxiliary function list grows with the channel count, so its size is looked up late for
    // the same reason as the spots.
    m_systemLogic = std::make_unique<SystemPageLogic>(
        m_settings, [this] { return int(m_lists.auxFunctions.size()); }, message);
    // The pages come after the logic objects because each page constructor takes a reference to
    // its logic.
    buildMenus();
    buildPages();
}

MainForm::~MainForm()
{
    m_transfers.End();
    // The pages go first: a box losing its focus while they close still commits through its page logic, which
    // must be alive then.
    delete takeCentralWidget();
}

void MainForm::buildMenus()
{
    LinkMenus::Options linkOptions;
    linkOptions.languageId = m_session.languageId;
    buildStandardMenus(m_transfers.Port(), linkOptions, [this](QMenu *file) {
        connect(menuItem(file, "Menu_Save_txt", tr("Save as Txt File"), 328), &QAction::triggered, this,
                &MainForm::Menu_Save_txt_Click);
    });

    m_languageMenu = topMenu("Menu_Language", tr("Language(&L)"), 251);
    // This hidden, disabled entry takes number 0, which is why the real language items are
    // numbered from 1.
    m_languageTemplate = m_languageMenu->addAction(QString());
    m_languageTemplate->setObjectName(QStringLiteral("Language(0)"));
    m_languageTemplate->setVisible(false);
    m_languageTemplate->setEnabled(false);
    // FillLists inserts the language items in front of this separator, so it has to exist before
    // the first fill.
    m_languageSeparator = m_languageMenu->addSeparator();

    QMenu *dvr = topMenu("Menu_DVRSetup", tr("DVR Setup(&D)"), 331);
    connect(menuItem(dvr, "Menu_DateTimeSetup", tr("Date && Time Setup"), 332), &QAction::triggered, this,
            &MainForm::Menu_DateTimeSetup_Click);

    QAction *about = menuBar()->addAction(tr("Information(&A)"));
    about->setObjectName(QStringLiteral("Menu_About"));
    tagAction(about, 254);
    // The options are read from the session on each click, so the box follows a language chosen
    // since the menu was built.
    connect(about, &QAction::triggered, this, [this] {
        InfoForm::Options o;
        o.launchFlag = m_session.launchFlag;
        o.languageId = m_session.languageId;
        o.languageLoaded = m_session.languageLoaded;
        InfoForm info(o, this);
        info.exec();
    });
}

// Creates the button column and all pages at once. The pages are stacked in one content frame and
// hidden, and Menu_Click later shows one of them, so their widgets exist before any list is
// filled.
void MainForm::buildPages()
{
    auto *central = new QWidget(this);
    setCentralWidget(central);
    auto *background = new QLabel(central);
    background->setObjectName(QStringLiteral("MainMenu"));
    background->setGeometry(0, 0, Twips(2640), Twips(9015));
    QStringList captions;
    QList<int> textIds;
    for (const PageSpec &p : kPageSpecs) {
        captions.append(tr(p.button));
        textIds.append(p.textId);
    }
    buildPageButtons(central, captions, textIds, [this](int i) { Menu_Click(i); });
    m_label7 = new QLabel(QStringLiteral("H.264"), central);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label7->setAlignment(Qt::AlignCenter);
    QFont big = m_label7->font();
    big.setPointSize(24);
    big.setBold(true);
    m_label7->setFont(big);
    m_label7->setStyleSheet(QStringLiteral("color: palette(dark);"));
    // The label sits below the button column: with seven pages its top is 960 + 720 * 7 + 240 =
    // 6240 twips.
    m_label7->setGeometry(Twips(360), Twips(960 + 720 * kPages + 240), Twips(2055), Twips(735));

    m_content = new QFrame(central);
    m_content->setObjectName(QStringLiteral("Frame"));
    m_content->setFrameShape(QFrame::NoFrame);
    m_content->setGeometry(Twips(2640), 0, Twips(9975), Twips(9015));
    m_cameraPage = new CameraPage(*m_cameraLogic, m_content);
    m_recordPage = new RecordPage(*m_recordLogic, m_content);
    m_playbackPage = new PlaybackPage(*m_playbackDisplayLogic, m_content);
    m_displayPage = new DisplayPage(*m_playbackDisplayLogic, m_content);
    m_networkPage = new NetworkPage(*m_networkLogic, m_content);
    m_eventPage = new EventPage(*m_eventLogic, m_content);
    m_systemPage = new SystemPage(*m_systemLogic, m_content);
    // The dialogs below are created per request and work on m_settings.event directly. They are
    // run through the environment's runDialog, so the caller of this window decides how a dialog
    // is executed.
    connect(m_eventPage, &EventPage::DetectionSettingRequested, this, [this](int channel) {
        MotionDetectionZoneForm dialog(m_settings.event, channel, m_settings.videoType(), m_session.directLink,
                                       m_session.launchFlag, this);
        m_env.runDialog(dialog);
    });
    connect(m_eventPage, &EventPage::FtpSettingRequested, this, [this] {
        FTPForm dialog(m_settings.event, m_lists.channelsAll, m_lists.ftpImages, m_session.launchFlag,
                       m_session.languageId, m_session.languageLoaded, this);
        m_env.runDialog(dialog);
    });
    connect(m_eventPage, &EventPage::EmailSettingRequested, this, [this] {
        EmailForm dialog(m_settings.event, m_lists.emailSends, [this](int id) { showMessage(id); },
                         m_session.launchFlag, m_session.languageId, m_session.languageLoaded, this);
        m_env.runDialog(dialog);
    });
    for (int k = 0; k < kPages; ++k) {
        // The order here must match kPageSpecs, because k picks the widget as well as its object
        // name and text tag; a swap would give a page the wrong caption.
        const std::array<QGroupBox *, kPages> built = {m_cameraPage, m_recordPage, m_eventPage, m_playbackPage,
                                                       m_displayPage, m_networkPage, m_systemPage};
        QGroupBox *p = built[k];
        p->setObjectName(QLatin1String(kPageSpecs[k].frame));
        FormLanguage::SetTag(p, kPageSpecs[k].textId);
        p->resize(Twips(kPageWidth), Twips(kPageHeight));
        p->hide();
        m_pages[k] = p;
    }
    // The network page is laid out at its own height from the start, with its DNS row shown.
    m_pages[5]->resize(Twips(kPageWidth), Twips(5000));
    centre(m_pages[5]);
}

// Grows a page that is too low for its controls, then centres it in the content area. A 400-pixel
// page in a 600-pixel area gets its top at 100; a page larger than the area gets a negative offset
// and is cut evenly on both sides.
void MainForm::centre(QWidget *page)
{
    // A page is never shorter than its controls need; our widgets are taller than the designed twips.
    if (page->height() < page->minimumSizeHint().height())
        page->resize(page->width(), page->minimumSizeHint().height());
    // The content area ends above the status bar here, so nothing of it needs taking off.
    const QRect c = m_content->rect();
    page->move(c.left() + (c.width() - page->width()) / 2, c.top() + (c.height() - page->height()) / 2);
}

QString MainForm::caption() const
{
    return QStringLiteral("Fastrig_H264 - ") + H264Model::GetModelName(m_settings.modelCode())
        + (m_settings.videoType() == 0 ? QStringLiteral("(NTSC)") : QStringLiteral("(PAL)"));
}

// Brings the window to its first usable state. The language is applied first, then the lists are
// filled, and the defaults are shown last, because the stored values are positions in those lists.
void MainForm::Form_Load()
{
    FormWindow::SetFormIcon(this);
    setWindowTitle(caption());
    if (m_session.languageLoaded) {
        FormLanguage::ApplyLanguage(m_session.languageId, this);
        SetMenuCaptions();
    } else {
        // Without loaded language texts there is nothing to switch to, so the whole menu is greyed
        // out.
        m_languageMenu->menuAction()->setEnabled(false);
    }
    FormWindow::FixAndCentre(this, 12720, 9600);
    FillLists();
    Menu_Click(0);
    const H264Defaults defaults = H264Defaults::From(m_settings.modelCode(), m_settings.videoType(), m_program,
                                                     QSecretDefaults(m_env.secretsIni));
    // Replaces the settings in one go, which is why CtrlValueSetting has to follow: the pages
    // don't notice changed settings by themselves.
    m_settings.SetAllDefaults(defaults);
    CtrlValueSetting();
    const QString link = m_program.Value(QStringLiteral("Communication"), QStringLiteral("Value"));
    // A missing value counts as "1" and opens the comm port; "0" marks the network link. Other
    // texts leave the link as it was.
    if (link.isEmpty() || link == QLatin1String("1")) {
        m_links->SetLinkType(1);
        m_links->OpenCommPort();
    } else if (link == QLatin1String("0")) {
        m_links->MarkNetwork();
    }
    if (m_links->AnyPortChecked())
        m_links->ShowLineText();
}

// Shows page `index` and hides the others. An index outside the pages skips the switch, yet the
// buttons are still coloured and the ALL entries still applied.
void MainForm::Menu_Click(int index)
{
    colourPageButtons(index);
    if (index >= 0 && index < kPages) {
        for (int k = 0; k < kPages; ++k)
            m_pages[k]->setVisible(k == index);
        // centre() may have enlarged this page on an earlier visit, so its designed height is set
        // again on each visit before centring.
        if (index == 1)
            m_pages[1]->resize(Twips(kPageWidth), Twips(5655));
        if (index == 5)
            m_pages[5]->resize(Twips(kPageWidth), Twips(5000));
        centre(m_pages[index]);
        m_visiblePage = index;
        // The first control of the page gets the focus; this comes after setVisible because a
        // hidden widget can't take it.
        if (index == 2) {
            m_eventPage->Combo_MotionChannel()->setVisible(true);
            m_eventPage->Combo_MotionChannel()->setFocus();
        }
        if (index == 3)
            m_playbackPage->Combo_Playback_Channel()->setFocus();
        if (index == 4)
            m_displayPage->CameraNameOption()->setFocus();
        if (index == 5)
            m_networkPage->Box(NetworkPageLogic::DnsServer1)->setFocus();
        if (index == 6)
            m_systemPage->txtDVRName()->setFocus();
    }
    // Each page change also spreads the ALL entries to the channels, so a later save or transfer
    // finds them copied.
    ApplyAllChannelSetting();
}

// Rebuilds the lists from the current model, video type and channel count. It must run again when
// those change, and before the values are shown, or a stored index would be looked up in the lists
// of the previous recorder.
void MainForm::FillLists()
{
    m_lists = H264Lists::Fill(m_settings.channels(), m_settings.modelCode(), m_settings.videoType());
    m_cameraPage->FillLists(m_lists);
    m_recordPage->FillLists(m_lists);
    m_playbackPage->FillLists(m_lists);
    m_displayPage->FillLists(m_lists);
    m_networkPage->FillLists(m_lists);
    m_eventPage->FillLists(m_lists);
    const int model = m_settings.modelCode();
    // The last argument is false for model codes 13, 14 and 15 and true for the rest, such as 12
    // and 16.
    m_systemPage->FillLists(m_lists, m_settings.channels(), model < 13 || model > 15);
    // The language items are made once; a second fill finds them.
    if (m_languageItems.isEmpty()) {
        const auto &rows = LanguageTable::Rows();
        // Row r becomes item r + 1, and Language_Click takes the one off again.
        for (int r = 0; r < rows.size(); ++r) {
            auto *a = new QAction(rows[r].name, m_languageMenu);
            a->setObjectName(QStringLiteral("Language(%1)").arg(r + 1));
            a->setCheckable(true);
            m_languageMenu->insertAction(m_languageSeparator, a);
            connect(a, &QAction::triggered, this, [this, r] { Language_Click(r + 1); });
            m_languageItems.append(a);
        }
    }
    // The mark follows the language id and not the row, so a session id without a row leaves all
    // items unmarked.
    for (int r = 0; r < m_languageItems.size(); ++r)
        m_languageItems[r]->setChecked(LanguageTable::Rows()[r].id == m_session.languageId);
}

void MainForm::Language_Click(int item) { ChangeLanguage(item - 1); }

// Switches the language to a table row. An invalid row is ignored, and a missing library is
// reported without touching the session. Otherwise the id is stored, handed to the transfers and
// links, and then applied to this window.
void MainForm::ChangeLanguage(int row)
{
    const auto &rows = LanguageTable::Rows();
    if (row < 0 || row >= rows.size())
        return;
    if (!FormLanguage::LibraryPresent(rows[row])) {
        FormMessages::Show(this, FormLanguage::LoadErrorText(rows[row]));
        // The item's own click toggled its mark; the marks stay as they were.
        for (int r = 0; r < m_languageItems.size(); ++r)
            m_languageItems[r]->setChecked(rows[r].id == m_session.languageId);
        return;
    }
    for (int r = 0; r < m_languageItems.size(); ++r)
        m_languageItems[r]->setChecked(r == row);
    m_session.languageId = rows[row].id;
    // If no texts were loaded at the start, just the mark and the session id change; the registry
    // and the window stay as they are.
    if (!m_session.languageLoaded)
        return;
    m_env.registry->SetRegValue(QStringLiteral("Language"), QString::number(m_session.languageId));
    m_transfers.SetLanguage(m_session.languageId, true);
    m_links->SetLanguage(m_session.languageId);
    FormLanguage::ApplyLanguage(m_session.languageId, this);
    SetMenuCaptions();
    // The dressing puts the network caption into "Setup"; a port in use keeps its line settings there.
    if (m_links->AnyPortChecked())
        m_links->ShowLineText();
}

// Puts back the defaults for the current model and video type. Both channel choices return to 0
// before the refresh, so the pages open on the first channel.
void MainForm::Menu_default_Click()
{
    const H264Defaults defaults = H264Defaults::From(m_settings.modelCode(), m_settings.videoType(), m_program,
                                                     QSecretDefaults(m_env.secretsIni));
    m_settings.SetAllDefaults(defaults);
    m_cameraLogic->ChooseChannel(0);
    m_eventLogic->ChooseMotionChannel(0);
    CtrlValueSetting();
}

// Carries the settings to all pages. Each Refresh must precede its ShowView, since ShowView draws
// the view that the logic has just rebuilt; playback and display refresh separate halves of their
// shared logic.
void MainForm::CtrlValueSetting()
{
    m_cameraLogic->Refresh();
    m_cameraPage->ShowView();
    m_recordLogic->Refresh();
    m_recordPage->ShowView();
    m_eventLogic->Refresh();
    m_eventPage->ShowView();
    m_playbackDisplayLogic->RefreshPlayback();
    m_playbackPage->ShowView();
    m_playbackDisplayLogic->RefreshDisplay();
    m_displayPage->ShowView();
    m_networkLogic->Refresh();
    m_networkPage->ShowView();
    m_systemLogic->Refresh();
    m_systemPage->ShowView();
}

// Used when values arrive from a file or from the recorder rather than from the user. The block
// encloses the whole refresh and is lifted afterwards, so that the user's own choices work as
// before.
void MainForm::refreshQuietly()
{
    m_recordLogic->SetScheduleBlocked(true);
    CtrlValueSetting();
    m_recordLogic->SetScheduleBlocked(false);
}

// Commits or checks the visible page alone and returns false when its input is not acceptable;
// callers must then stop. isVisibleTo asks about visibility inside this window, so the answer is
// right even while the window itself is hidden. The event, playback and display pages have nothing
// to check here and give true.
bool MainForm::CtrlValueCommit()
{
    if (m_cameraPage->isVisibleTo(this))
        return m_cameraPage->Commit();
    if (m_recordPage->isVisibleTo(this)) {
        // Both results are taken before they are combined; writing the calls into one && would
        // skip the event check after a failed record check.
        const bool record = m_recordLogic->CheckRecordFrameRate();
        const bool event = m_recordLogic->CheckEventFrameRate();
        m_recordPage->ShowView();
        return record && event;
    }
    if (m_networkPage->isVisibleTo(this))
        return m_networkPage->Commit();
    if (m_systemPage->isVisibleTo(this))
        return m_systemPage->Commit();
    return true;
}

// Copies the ALL entries to the channels in the record, network and event settings. It runs on
// page changes and before saving or writing, ahead of the commit.
void MainForm::ApplyAllChannelSetting()
{
    m_recordLogic->ApplyAll();
    m_recordPage->ShowView();
    m_networkLogic->ApplyAll();
    m_networkPage->ShowView();
    m_eventLogic->ApplyAll();
}

void MainForm::openSchedule(int entry)
{
    RecordSection &rec = m_settings.record;
    // The schedule's position is the start of the entry's block plus the schedule offset inside
    // it, and the editor works on the record section at that position.
    const int at = rec.ChannelAt(entry) + RecordSection::Schedule;
    ScheduleSetup::Options o;
    o.launchFlag = m_session.launchFlag;
    o.languageId = m_session.languageId;
    o.languageLoaded = m_session.languageLoaded;
    ScheduleSetup::Edit(rec, at, ScheduleGridModel::H264Modes(), o, this, m_env.runDialog);
}

// Login gets 1 for a direct link or a link type other than 0, and 0 for a plain network link. The
// test runs when the clock dialog logs in, not when this function is built.
std::function<bool()> MainForm::clockLogin()
{
    // With a direct link the clock asks only for the password; the command line's address and port stay.
    return [this] { return m_transfers.Login(m_session.directLink || m_links->LinkType() != 0 ? 1 : 0); };
}

// Hands the dialog functions instead of values, so a login made while it is open can change the
// password and the dialog still reads the current one.
void MainForm::Menu_DateTimeSetup_Click()
{
    DVRDateTimeSetupForm::Link link;
    link.login = clockLogin();
    link.network = [this] { return m_links->LinkType() == 0; };
    link.address = [this] { return m_session.dvrAddress.trimmed(); };
    link.port = [this] { return m_session.dvrPort; };
    link.password = [this] { return m_session.password; };
    link.serialWrite = [this](const QByteArray &line) {
        QSerialPort &port = m_transfers.Port();
        if (!port.isOpen())
            return false;
        // Drops bytes left in the port's buffers, so the line doesn't go out behind old data. The
        // true below means the line was handed to the port, not that the recorder has answered.
        port.clear();
        port.write(line);
        return true;
    };
    link.message = [this](int textId) { showMessage(textId); };
    link.launchFlag = m_session.launchFlag;
    link.languageId = m_session.languageId;
    link.languageLoaded = m_session.languageLoaded;
    DVRDateTimeSetupForm dialog(link, this);
    m_env.runDialog(dialog);
}

void MainForm::showMessage(int textId) { FormMessages::Show(this, FormLanguage::Text(textId, m_session.languageId)); }

// Loads a settings file and rebuilds the window around it. An empty path means the user cancelled;
// a refused file gets its own message, and other failures show the error text.
void MainForm::Menu_Open_Click()
{
    const QString path = m_env.chooseFile(false, FormLanguage::Text(267, m_session.languageId),
                                          QStringLiteral("Fastrig_H264 File (*.zvx)"));
    if (path.isEmpty())
        return;
    const SettingsFile::Result r = SettingsFile::Open(path, m_settings);
    if (r.status == SettingsFile::Status::Refused) {
        showMessage(307);
        return;
    }
    if (r.status != SettingsFile::Status::Ok) {
        FormMessages::Show(this, tr("The settings file could not be read: %1").arg(r.error));
        return;
    }
    // The file can bring another model or video type, so the title, the logic bindings and the
    // lists are renewed before the values are shown. The channel choices go back to 0 because the
    // old ones may not exist on the new recorder.
    setWindowTitle(caption());
    m_recordLogic->Rebind();
    m_networkLogic->Rebind();
    FillLists();
    m_cameraLogic->ChooseChannel(0);
    m_eventLogic->ChooseMotionChannel(0);
    refreshQuietly();
}

void MainForm::Menu_Save_Click()
{
    ApplyAllChannelSetting();
    if (!CtrlValueCommit())
        return;
    // Moving the focus to a button makes a box that is still being edited lose it, and with that
    // commit its text before the file is written.
    m_menuButtons[0]->setFocus();
    const QString path = m_env.chooseFile(true, FormLanguage::Text(268, m_session.languageId),
                                          QStringLiteral("Fastrig_H264 File (*.zvx)"));
    if (path.isEmpty())
        return;
    const SettingsFile::Result r = SettingsFile::Save(path, m_settings);
    if (r.status != SettingsFile::Status::Ok) {
        FormMessages::Show(this, tr("The settings file could not be saved: %1").arg(r.error));
        return;
    }
    FormMessages::Show(this, FormLanguage::Text(265, m_session.languageId), FormLanguage::Text(266, m_session.languageId));
}

// Follows the same order as saving the settings file, but writes a readable report that also needs
// the lists, to turn stored indexes into texts.
void MainForm::Menu_Save_txt_Click()
{
    ApplyAllChannelSetting();
    if (!CtrlValueCommit())
        return;
    m_menuButtons[0]->setFocus();
    QString path = m_env.chooseFile(true, FormLanguage::Text(268, m_session.languageId), QStringLiteral("text File (*.txt)"));
    if (path.isEmpty())
        return;
    // "report" becomes "report.txt", while "report.v1" stays unchanged because it already has a
    // suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    const SettingsReport::Input input {m_settings, m_lists, m_session.languageId, m_session.languageLoaded};
    QString error;
    if (!SettingsReport::WriteSettingsReport(path, input, &error)) {
        FormMessages::Show(this, tr("The settings report could not be saved: %1").arg(error));
        return;
    }
    FormMessages::Show(this, FormLanguage::Text(265, m_session.languageId), FormLanguage::Text(266, m_session.languageId));
}

// Reads the settings from the recorder, despite its name. It does nothing while a transfer is
// running or when the visible page fails its commit.
void MainForm::Menu_UpLoad_Click()
{
    if (m_transfers.Running() || !CtrlValueCommit())
        return;
    m_menuButtons[0]->setFocus();
    // The argument is true for a network link; the transfer starts only if the preparation
    // succeeds.
    if (m_transfers.Prepare(m_links->LinkType() == 0))
        m_transfers.Read();
}

// Writes the settings to the recorder. The ALL entries are copied and the visible page committed
// first, so what is sent matches what the user sees.
void MainForm::Menu_DownLoad_Click()
{
    if (m_transfers.Running())
        return;
    ApplyAllChannelSetting();
    if (!CtrlValueCommit())
        return;
    m_menuButtons[0]->setFocus();
    const QString factory = QString::fromLatin1(
        QSecretDefaults(m_env.secretsIni).InstallerPassword(QStringLiteral("Fastrig_H264"), QStringLiteral("Admin")));
    // Accounts with an empty or factory password are named to the user before the write; without a
    // yes the method returns before Prepare, so nothing is sent.
    const QStringList weak = m_settings.system.WeakNetworkAccounts(factory);
    if (!weak.isEmpty()
        && !FormMessages::AskYesNo(this, tr("These accounts can log in over the network with an empty or factory "
                                            "password: %1.\nWrite the settings anyway?")
                                             .arg(weak.join(QStringLiteral(", "))))) {
        return;
    }
    if (m_transfers.Prepare(m_links->LinkType() == 0))
        m_transfers.Write();
}

// Hooked in before a transfer message is shown, so after a finished read the pages already hold
// the new values when the message appears.
void MainForm::onTransferMessage(int textId)
{
    if (textId == kReadDone)
        refreshQuietly();
}
