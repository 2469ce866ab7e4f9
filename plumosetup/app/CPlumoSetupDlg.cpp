#include "plumosetup/app/CPlumoSetupDlg.h"

#include "plumosetup/CClientMgr.h"
#include "plumosetup/CSetupParser.h"
#include "plumosetup/SetupApply.h"
#include "plumosetup/app/CAboutDlg.h"
#include "plumosetup/pages/CDialogSetupSysSetPwUser.h"
#include "plumosetup/ui/CDialogSetupMain.h"
#include "plumosetup/ui/SetupMessages.h"
#include "plumosetup/ui/SetupText.h"
#include "plumosetup/video/CPlumoScreenWnd.h"
#include "plumosetup/video/CVideoDispMgr.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

namespace {

// The setup texts of the dialog's own words.
constexpr int kYesText = 6, kNoText = 5, kAppliedText = 412, kApplyingText = 413,
              kNoAnswerText = 414, kAnsweredText = 415, kEditsLostText = 416, kCancelText = 427,
              kLateAppliedText = 428, kLateAnsweredText = 429, kLateAppliedEditsWaitText = 430;

CPlumoSetupDlg::Answer askWithBox(QWidget* parent, const QString& text, bool withCancel, int language)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text,
                    withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                               : QMessageBox::Yes | QMessageBox::No,
                    parent);
    // The buttons speak the question's language; English keeps the platform's own words.
    if (language == 1 || language == 2) {
        box.button(QMessageBox::Yes)->setText(GetSetupText(kYesText, language));
        box.button(QMessageBox::No)->setText(GetSetupText(kNoText, language));
        if (withCancel)
            box.button(QMessageBox::Cancel)->setText(GetSetupText(kCancelText, language));
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return CPlumoSetupDlg::Answer::Yes;
    case QMessageBox::No:
        return CPlumoSetupDlg::Answer::No;
    default:
        return CPlumoSetupDlg::Answer::Cancel;
    }
}

void wipe(QString& text)
{
    text.fill(QChar(0));
    text.clear();
}

}

CPlumoSetupDlg::CPlumoSetupDlg(const PlumoCommandLine& target, QString password, QWidget* parent)
    : QDialog(parent), m_target(target), m_password(std::move(password))
{
    setObjectName(QStringLiteral("CPlumoSetupDlg"));
    setWindowTitle(QStringLiteral("PlumoSetup"));
    setSizeGripEnabled(true);
    resize(650, 485);
    SetAsk({});
    SetTell({});
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusText"));
    m_status->setStyleSheet(QStringLiteral("QLabel { color: #727272; }"));
    m_resultWait.setSingleShot(true);
    connect(&m_resultWait, &QTimer::timeout, this, [this] {
        m_overdue.push_back({m_awaited, m_closeAfterResult});
        applyNotTaken();
        showStatus(setupText(kNoAnswerText));
    });
}

void CPlumoSetupDlg::SetAsk(AskFn ask)
{
    m_ask = ask ? std::move(ask) : AskFn([this](const QString& text, bool withCancel) {
        return askWithBox(this, text, withCancel, m_menu ? m_menu->GetLanguage() : 0);
    });
}

void CPlumoSetupDlg::SetTell(TellFn tell)
{
    m_tell = tell ? std::move(tell) : TellFn([this](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, this);
        box.exec();
    });
}

CPlumoSetupDlg::~CPlumoSetupDlg()
{
    wipe(m_password);
    // The connection first, then the pictures, then the editor.
    m_client.reset();
    m_video.reset();
}

namespace {
// The status line has a strip of its own below the pages and the video, so it never covers either.
constexpr int kStatusHeight = 22;
}

QRect CPlumoSetupDlg::contentRect() const
{
    return QRect(10, 10, width() - 20, height() - 24 - kStatusHeight);
}

void CPlumoSetupDlg::Start()
{
    m_video = std::make_unique<CVideoDispMgr>();
    m_video->CreateVideoWindow(contentRect(), this);
    m_video->ShowVideo(false);
    m_client = std::make_unique<CClientMgr>(nullptr, m_clientClock);
    connect(m_client.get(), &CClientMgr::clientEvent, this, &CPlumoSetupDlg::onClientEvent);
    connect(m_client.get(), &CClientMgr::connectFinished, this, [this](bool ok) {
        if (!ok)
            showStatus(tr("Could not connect to %1:%2.").arg(m_target.address).arg(m_target.port));
    });
    connect(m_client.get(), &CClientMgr::commandRefused, this,
            [this](int) { showStatus(tr("Not connected: nothing was sent to the recorder.")); });
    showStatus(tr("Connecting to %1:%2 ...").arg(m_target.address).arg(m_target.port));
    m_client->ConnectDevice(m_target.address, m_target.port, m_target.userId, m_password);
    wipe(m_password);
    setWindowTitle(m_target.title);
}

QString CPlumoSetupDlg::setupText(int id) const
{
    return GetSetupText(id, m_menu ? m_menu->GetLanguage() : 0);
}

QString CPlumoSetupDlg::StatusText() const
{
    return m_statusText;
}

void CPlumoSetupDlg::showStatus(const QString& text)
{
    m_statusText = text;
    m_appliedShown = false;
    m_editsWaitShown = false;
    m_status->setGeometry(12, height() - 8 - kStatusHeight, width() - 24, kStatusHeight);
    // A text longer than the window is cut with an ellipsis; the whole of it is in the tool tip.
    const QString shown = m_status->fontMetrics().elidedText(text, Qt::ElideRight, m_status->contentsRect().width());
    m_status->setText(shown);
    m_status->setToolTip(shown == text ? QString() : text);
    m_status->raise();
    m_status->show();
}

QString CPlumoSetupDlg::EndStateText(int endState)
{
    switch (endState) {
    case END_BY_CLIENT:
        return tr("Disconnected.");
    case END_CLIENT_LIMIT:
        return tr("The recorder has reached its client limit.");
    case END_UNKNOWN_USER:
        return tr("Login failed: unknown user.");
    case END_WRONG_PASSWORD:
        return tr("Login failed: wrong password.");
    case END_FAILED:
        return tr("The connection to the recorder failed.");
    case END_NO_RIGHTS:
        return tr("This user may not change the recorder's setup.");
    case END_REFUSED:
        return tr("The recorder refused the connection.");
    case END_SILENT:
        return tr("The recorder stopped answering: the connection was closed.");
    default:
        return tr("The connection ended (%1).").arg(endState);
    }
}

void CPlumoSetupDlg::setApplyEnabled(bool enabled)
{
    if (m_menu)
        m_menu->SetApplyEnabled(enabled);
}

void CPlumoSetupDlg::onClientEvent(const ClientEvent& event)
{
    switch (event.type) {
    case CE_LOGIN_INFO:
        m_connected = true;
        m_overdue.clear();
        setApplyEnabled(true);
        showStatus(QString());
        postSetupNotify(this, SetupMsg::NOTIFY_CONNECTED, 0, this);
        break;
    case CE_DEVICE_INFO:
        m_info = DeviceInfoBlock::fromBytes(event.record);
        postSetupNotify(this, SetupMsg::NOTIFY_LOGIN, 0, this);
        break;
    case CE_LIVE_VIDEO:
        m_video->OnLiveFrame(event);
        break;
    case CE_SETUP_DATA:
        if (m_menu)
            m_menu->SetSetupData(event.data);
        break;
    case CE_SETUP_RESULT: {
        if (!m_overdue.empty()) {
            // The late answer to an image given up on; whatever is awaited now is still awaited.
            const SentImage sent = std::move(m_overdue.front());
            m_overdue.pop_front();
            lateAnswer(sent, event.value);
            break;
        }
        const bool applied = event.value == 0;
        endResultWait();
        if (!applied)
            applyNotTaken();
        showStatus(applied ? setupText(kAppliedText) : setupText(kAnsweredText).arg(event.value));
        m_appliedShown = applied;
        if (m_closeAfterResult) {
            // The close asked for goes on as a close of its own: anything the recorder has not received yet is
            // asked about again rather than dropped.
            m_closeAfterResult = false;
            close();
        }
        break;
    }
    case CE_CLOSED: {
        m_overdue.clear();
        if (m_resultWait.isActive())
            applyNotTaken();
        const bool editsLost = hasUnappliedEdits();
        m_connected = false;
        setApplyEnabled(false);
        showStatus(EndStateText(int(event.value)));
        if (editsLost) {
            // The editor keeps showing them, but nothing can send them any more.
            m_tell(setupText(kEditsLostText));
        }
        break;
    }
    default:
        break;
    }
}

void CPlumoSetupDlg::showMenu()
{
    m_menu->setGeometry(contentRect());
    m_menu->show();
    m_status->raise();
}

bool CPlumoSetupDlg::event(QEvent* event)
{
    if (!SetupMessageEvent::isSetupMessage(event))
        return QDialog::event(event);
    const auto* m = static_cast<SetupMessageEvent*>(event);
    if (m->message() == SetupMsg::WM_SETUP_NOTIFY)
        onNotify(m->code(), m->highWord(), m->lParam());
    else if (m->message() == SetupMsg::WM_SCREEN_NOTIFY)
        onScreen(m->wParam(), m->lParam());
    return true;
}

void CPlumoSetupDlg::onNotify(int code, int high, int lParam)
{
    switch (code) {
    case SetupMsg::NOTIFY_CONNECTED:
        m_video->ResetPictures();
        m_video->EnterZoneEditing();
        break;
    case SetupMsg::NOTIFY_LOGIN:
        m_video->ShowVideo(false);
        if (!m_menu) {
            m_menu = new CDialogSetupMain;
            m_menu->CopyDeviceInfo(m_info.bytes());
            m_menu->Create(this);
            m_menu->SetLanguage(m_info.language());
            // Whatever the status line said was applied no longer holds once an edit is made.
            m_menu->Parser().SetOnEdit([this] {
                if (m_appliedShown)
                    showStatus(QString());
            });
        }
        setApplyEnabled(m_connected);
        showMenu();
        m_client->RequestSetupInfo();
        break;
    case SetupMsg::NOTIFY_ZONES: {
        if (!m_menu || high >= DeviceInfoBlock::kMaxChannels)
            break;
        QByteArray zones(CSetupParser::kZoneBytes, '\0');
        m_menu->Parser().GetBytes(CSetupParser::kZones + CSetupParser::kZoneBytes * high, zones.data(),
                                  CSetupParser::kZoneBytes);
        m_video->ShowSingleChannel(high);
        m_video->Window()->SetLanguage(m_menu->GetLanguage());
        m_client->RequestLiveVideo(1u << high);
        m_menu->hide();
        m_video->EnterZoneEditing();
        m_video->MoveVideo(contentRect());
        m_video->SetZoneMask(zones);
        m_video->ShowVideo(true);
        break;
    }
    case SetupMsg::NOTIFY_FULL_SET:
    case SetupMsg::NOTIFY_CLEAR_ALL:
        m_video->SetAllZones(code == SetupMsg::NOTIFY_FULL_SET);
        break;
    case SetupMsg::NOTIFY_APPLY_ALL:
        if (m_menu)
            m_menu->SetMotionZones(255, m_video->GetZoneMask());
        break;
    case SetupMsg::NOTIFY_END:
        m_client->RequestLiveVideo(0);
        if (m_menu) {
            m_menu->SetMotionZones(m_video->GetShownChannel(), m_video->GetZoneMask());
            showMenu();
        }
        m_video->ShowVideo(false);
        break;
    case SetupMsg::NOTIFY_LANGUAGE:
        if (m_menu)
            m_menu->SetLanguage(lParam);
        break;
    case SetupMsg::NOTIFY_MODIFIED:
        m_changed = true;
        // What was applied is no longer what the pages show.
        if (m_appliedShown)
            showStatus(QString());
        break;
    case SetupMsg::NOTIFY_LEAVE:
        settleTypedPasswords();
        if (m_menu && m_menu->Parser().IsModified())
            m_changed = true;
        if (m_changed && m_menu)
            askApply();
        else
            m_client->RequestSetupInfo();
        m_changed = false;
        break;
    default:
        break;
    }
}

void CPlumoSetupDlg::askApply()
{
    if (!m_connected) {
        showStatus(tr("Not connected: the changes cannot be applied."));
        return;
    }
    const auto outcome = SetupApply::apply(
        true, m_menu->GetLanguage(),
        [this](const QString& text) { return m_ask(text, false) == Answer::Yes; }, m_menu->Parser(), *m_client);
    if (outcome == SetupApply::Outcome::Sent) {
        startResultWait(m_menu->Parser().Image());
    } else if (m_editsWaitShown) {
        // The declined changes give way to what the recorder holds, which is what it answered late: none waits now.
        showStatus(setupText(kLateAppliedText));
        m_appliedShown = true;
    }
}

void CPlumoSetupDlg::startResultWait(const QByteArray& image)
{
    m_awaited = image;
    showStatus(setupText(kApplyingText));
    m_resultWait.start(kResultWaitMs);
    // An edit made now could go neither with the image on its way nor anywhere once a close waiting for the
    // answer ends the window: the editor takes none until the answer is in.
    m_focusBeforeWait = focusWidget();
    setEditorEnabled(false);
}

void CPlumoSetupDlg::endResultWait()
{
    m_resultWait.stop();
    setEditorEnabled(true);
    if (m_focusBeforeWait && m_focusBeforeWait->isVisible() && m_focusBeforeWait->isEnabled())
        m_focusBeforeWait->setFocus(Qt::OtherFocusReason);
    m_focusBeforeWait.clear();
}

void CPlumoSetupDlg::setEditorEnabled(bool enabled)
{
    if (m_menu)
        m_menu->setEnabled(enabled);
    if (m_video && m_video->Window())
        m_video->Window()->setEnabled(enabled);
}

void CPlumoSetupDlg::applyNotTaken()
{
    endResultWait();
    m_closeAfterResult = false;
    if (m_menu)
        m_menu->Parser().SetModified();
}

void CPlumoSetupDlg::lateAnswer(const SentImage& sent, quint32 value)
{
    const bool applied = value == 0;
    // The edits were made pending again when the wait ended; those the recorder has now taken are not.
    if (applied && m_menu && m_menu->Parser().Image() == sent.image)
        m_menu->Parser().TakeImageForSend();
    // An image awaited now went with these edits or later ones: its answer is the one that tells.
    if (!m_resultWait.isActive()) {
        // The recorder holds the image it answered; edits made after it was sent are still only in the editor.
        const bool editsWait = applied && hasUnappliedEdits();
        showStatus(!applied   ? setupText(kLateAnsweredText).arg(value)
                   : editsWait ? setupText(kLateAppliedEditsWaitText)
                               : setupText(kLateAppliedText));
        m_appliedShown = applied && !editsWait;
        m_editsWaitShown = editsWait;
    }
    if (applied && sent.closing && isVisible()) {
        // As the close would have gone on had the answer come in time: a close of its own, which asks about
        // whatever the recorder has not received yet.
        close();
    }
}

bool CPlumoSetupDlg::settleTypedPasswords(bool keepUnconfirmed)
{
    // A password typed on an account page lives there until it is confirmed; the question the page asks
    // when its account is left is asked here too, before the image is sent or the window closes.
    if (!m_menu)
        return true;
    bool settled = true;
    for (CDialogSetupSysSetPwUser* account : m_menu->findChildren<CDialogSetupSysSetPwUser*>())
        settled = account->LeaveAccount(keepUnconfirmed) && settled;
    return settled;
}

void CPlumoSetupDlg::storeEditorZones()
{
    const int channel = m_video ? m_video->GetShownChannel() : -1;
    if (!m_menu || !m_video->Window() || !m_video->Window()->isVisible() || channel < 0
        || channel >= DeviceInfoBlock::kMaxChannels)
        return;
    m_menu->SetMotionZones(channel, m_video->GetZoneMask());
}

bool CPlumoSetupDlg::hasUnappliedEdits() const
{
    if (!m_menu)
        return false;
    if (m_changed || m_menu->Parser().IsModified())
        return true;
    for (const CDialogSetupSysSetPwUser* account : m_menu->findChildren<CDialogSetupSysSetPwUser*>())
        if (account->HasTypedPassword())
            return true;
    // Zones drawn in the editor reach the image only at "End".
    const int channel = m_video ? m_video->GetShownChannel() : -1;
    if (!m_video || !m_video->Window() || !m_video->Window()->isVisible() || channel < 0
        || channel >= DeviceInfoBlock::kMaxChannels)
        return false;
    return m_video->GetZoneMask()
        != m_menu->Parser().Image().mid(CSetupParser::kZones + CSetupParser::kZoneBytes * channel,
                                        CSetupParser::kZoneBytes);
}

void CPlumoSetupDlg::onScreen(int code, int)
{
    if (code != SetupMsg::SCREEN_RIGHT_PRESS)
        return;
    const int language = m_menu ? m_menu->GetLanguage() : 0;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const int codes[4] = {SetupMsg::NOTIFY_FULL_SET, SetupMsg::NOTIFY_CLEAR_ALL, SetupMsg::NOTIFY_APPLY_ALL,
                          SetupMsg::NOTIFY_END};
    for (int i = 0; i < 4; ++i) {
        QAction* action = menu->addAction(GetSetupText(9 + i, language));
        action->setData(101 + i);
        const int notify = codes[i];
        connect(action, &QAction::triggered, this, [this, notify] { postSetupNotify(this, notify, 0, this); });
    }
    activateWindow();
    menu->popup(QCursor::pos());
}

void CPlumoSetupDlg::resizeEvent(QResizeEvent*)
{
    if (m_menu)
        m_menu->setGeometry(contentRect());
    if (m_video && m_video->Window() && m_video->Window()->isVisible())
        m_video->MoveVideo(contentRect());
    if (m_status->isVisible())
        showStatus(m_statusText);
}

void CPlumoSetupDlg::closeEvent(QCloseEvent* event)
{
    if (m_resultWait.isActive()) {
        // An apply is still unanswered, the close's own or a page's: the window closes when the recorder takes
        // it and stays with the edits and the reason when it does not.
        m_closeAfterResult = true;
        event->ignore();
        return;
    }
    // A password the operator chose to store but mistyped in its confirmation keeps the window open, with the
    // page's note saying why: closing would lose what the operator asked for.
    if (m_connected && !settleTypedPasswords(true)) {
        event->ignore();
        return;
    }
    if (m_connected && hasUnappliedEdits()) {
        switch (m_ask(SetupApply::questionText(m_menu->GetLanguage()), true)) {
        case Answer::Cancel:
            event->ignore();
            return;
        case Answer::Yes:
            storeEditorZones();
            m_client->SendSetupInfo(m_menu->TakeImageForSend());
            m_changed = false; // what the pages reported goes with this image
            m_closeAfterResult = true;
            startResultWait(m_menu->Parser().Image());
            event->ignore();
            return;
        case Answer::No:
            break;
        }
    }
    event->accept();
    done(QDialog::Rejected);
}

void CPlumoSetupDlg::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* about = menu.addAction(QString::fromUtf8("PlumoSetup 정보(&A)..."));
    if (menu.exec(event->globalPos()) == about)
        CAboutDlg(this).exec();
}
