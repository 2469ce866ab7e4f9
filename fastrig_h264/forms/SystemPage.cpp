/*
 * Builds the system setup page and keeps its widgets in step with a SystemPageLogic object that
 * holds the values. The constructor creates the frames and connects the widgets; a user's action
 * calls the logic, and where it can affect other widgets ShowView redraws the page from the
 * logic's view. FillLists has to run before ShowView, since a list without entries has nothing to
 * select. Text boxes are handed over when editing ends, and Commit does so once more for the DVR
 * name, the password and the NTP server, stopping when the password is refused.
 */
#include "fastrig_h264/forms/SystemPage.h"

#include "fastrig_common/KeyFilters.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/TextBoxFilter.h"
#include "fastrig_h264/H264Settings.h"
#include "fastrig_h264/forms/H264Lists.h"
#include "fastrig_common/forms/PageControls.h"
#include "fastrig_h264/forms/SystemPageLogic.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace PageControls;
using S = SystemPageLogic;

namespace {

// The frame belongs to its parent, so callers do not delete it. The text id is attached as a tag
// beside the English title.
QGroupBox *systemFrame(QWidget *parent, int index, const QString &title, int textId)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(QStringLiteral("SystemSetupFrame(%1)").arg(index));
    FormLanguage::SetTag(f, textId);
    return f;
}

// The filter and the limit are installed on typing; the values themselves are checked or adopted
// later through the logic's Commit methods.
QLineEdit *box(QWidget *parent, const char *name, int maxTyped, TextBoxFilter::KeyFilter filter)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    TextBoxFilter::Install(e, filter, maxTyped);
    return e;
}

bool isUserNameKey(int key) { return KeyFilters::IsUserNameKey(key); }

} // namespace

SystemPage::SystemPage(SystemPageLogic &logic, QWidget *parent) : QGroupBox(tr("System Setup"), parent), m_logic(logic)
{
    setObjectName(QStringLiteral("SystemSetup"));
    FormLanguage::SetTag(this, 107);
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(2);
    // Receives the container widget from each Options call and is reused. It must be placed in a
    // layout before the next call overwrites it.
    QWidget *f = nullptr;

    auto *top = new QWidget(this);
    auto *tg = new QGridLayout(top);
    tg->setContentsMargins(0, 0, 0, 0);
    tg->addWidget(Label(top, tr("DVR Name"), 192), 0, 0);
    m_dvrName = box(top, "txtDVRName", 12, &KeyFilters::IsTextKey);
    tg->addWidget(m_dvrName, 0, 1);
    tg->addWidget(Label(top, tr("DVR ID"), 313), 0, 2);
    m_dvrId = box(top, "txtDVRID", 3, &KeyFilters::IsDigitKey);
    tg->addWidget(m_dvrId, 0, 3);
    tg->addWidget(Label(top, QStringLiteral("(0~255)"), 0), 0, 4);
    tg->addWidget(Label(top, tr("Matrix start"), 314), 1, 0);
    m_matrix = Combo(top, "Combo_MatrixStart");
    tg->addWidget(m_matrix, 1, 1);
    tg->addWidget(Label(top, tr("Language"), 196), 1, 2);
    m_language = Combo(top, "Combo_Language");
    tg->addWidget(m_language, 1, 3, 1, 2);
    grid->addWidget(top, 0, 0, 1, 2);

    QGroupBox *password = systemFrame(this, 0, tr("System Password"), 193);
    auto *pg = new QGridLayout(password);
    QGroupBox *account = systemFrame(password, 1, tr("User Account"), 202);
    auto *ag = new QGridLayout(account);
    m_users = new QComboBox(account);
    m_users->setObjectName(QStringLiteral("Combo_User_Account"));
    // The user box serves as a list and as an entry field for a new name. With NoInsert, pressing
    // Enter does not add what was typed to the list; new entries arrive through AddUser and
    // ShowView.
    m_users->setEditable(true);
    m_users->setInsertPolicy(QComboBox::NoInsert);
    TextBoxFilter::Install(m_users->lineEdit(), &isUserNameKey, 9);
    ag->addWidget(m_users, 0, 0, 1, 2);
    m_add = new QPushButton(QStringLiteral("Add"), account);
    m_add->setObjectName(QStringLiteral("Btn_User_Add"));
    ag->addWidget(m_add, 0, 2);
    m_delete = new QPushButton(QStringLiteral("Delete"), account);
    m_delete->setObjectName(QStringLiteral("Btn_User_Delete"));
    ag->addWidget(m_delete, 0, 3);
    ag->addWidget(Label(account, tr("Password"), 201), 1, 0);
    m_password = box(account, "txtSystemPassword", 8, &KeyFilters::IsAlphaNumKey);
    m_password->setEchoMode(QLineEdit::Password);
    ag->addWidget(m_password, 1, 1, 1, 2);
    auto *channels = new QGroupBox(tr("Channel"), account);
    channels->setObjectName(QStringLiteral("UserAccountChannel"));
    FormLanguage::SetTag(channels, 110);
    m_channelFrame = channels;
    auto *cg = new QGridLayout(channels);
    cg->setSpacing(1);
    cg->setHorizontalSpacing(0);
    // Boxes 0 to 15 are the channels and box 16 is ALL. They are laid out six to a row, so box 16
    // lands in row 2, column 4, counted from 0.
    for (int c = 0; c < 17; ++c) {
        auto *b = new QCheckBox(c < 16 ? QStringLiteral("CH%1").arg(c + 1) : QStringLiteral("ALL"), channels);
        b->setObjectName(QStringLiteral("UserAccount_Channel(%1)").arg(c));
        // The press decides, before the box changes; the box then shows the stored mask.
        b->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // Mouse presses on the boxes are caught in eventFilter, so the boxes need no clicked or
        // toggled connection.
        b->installEventFilter(this);
        cg->addWidget(b, c / 6, c % 6);
        m_channels[c] = b;
    }
    ag->addWidget(channels, 2, 0, 1, 4);
    // These three arrays run in parallel, and the position is also cast to S::Option and used as
    // the index into the view's rights. A new or moved entry has to change in all of these places
    // together.
    const char *rightNames[] = {"UserAccount_ptzControl", "UserAccount_Playback", "UserAccount_Network",
                                "UserAccount_Backup", "UserAccount_RecordSetup"};
    const QString rightLabels[] = {tr("PTZ Control"), tr("Playback"), tr("Network"), tr("Backup"), tr("Record Setup")};
    const int rightIds[] = {203, 204, 205, 220, 102};
    for (int r = 0; r < 5; ++r) {
        ag->addWidget(Label(account, rightLabels[r], rightIds[r]), 3 + r, 0);
        m_rights[r] = Options(account, rightNames[r], {"OFF", "ON"}, &f);
        ag->addWidget(f, 3 + r, 1, 1, 3);
        connect(m_rights[r], &QButtonGroup::idClicked, this, [this, r](int i) { m_logic.ChooseRight(S::Option(r), i); });
    }
    // The sixteen channel boxes leave the captions no more room: the longest one takes two lines.
    QLabel *networkAccess = Label(account, QStringLiteral("Network Access"), 0);
    networkAccess->setWordWrap(true);
    ag->addWidget(networkAccess, 8, 0);
    m_networkAccess = Combo(account, "Combo_Network_Access");
    ag->addWidget(m_networkAccess, 8, 1, 1, 3);
    ag->setColumnMinimumWidth(0, 100);
    pg->addWidget(account, 0, 0, 1, 2);
    pg->addWidget(Label(password, tr("Auto Key Lock"), 206), 1, 0);
    m_keyLock = Combo(password, "Combo_Autokeylock");
    pg->addWidget(m_keyLock, 1, 1);
    grid->addWidget(password, 1, 0);
    auto *right = new QWidget(this);
    auto *rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);

    QGroupBox *buzzer = systemFrame(right, 2, tr("Buzzer"), 195);
    auto *bg = new QGridLayout(buzzer);
    // The position is handed to BuzzerAt and indexes the view's buzzers, so names, labels and ids
    // must keep the same order. SettingsReport lists its buzzer rows in this order too.
    const char *buzzerNames[] = {"BuzzerSensor", "BuzzerMotion", "BuzzerVideoLoss", "BuzzerRecordFail",
                                 "BuzzerRecordWarning"};
    const QString buzzerLabels[] = {tr("Sensor"), tr("Motion"), tr("Video Loss"), tr("Record Fail"),
                                    tr("Record Warning")};
    const int buzzerIds[] = {170, 171, 216, 305, 306};
    for (int b = 0; b < 5; ++b) {
        bg->addWidget(Label(buzzer, buzzerLabels[b], buzzerIds[b]), b, 0);
        m_buzzers[b] = Options(buzzer, buzzerNames[b], {"OFF", "ON"}, &f);
        bg->addWidget(f, b, 1);
        connect(m_buzzers[b], &QButtonGroup::idClicked, this, [this, b](int i) { m_logic.ChooseByte(S::BuzzerAt(b), i); });
    }
    rv->addWidget(buzzer);

    QGroupBox *hdd = systemFrame(right, 3, tr("Hdd Setup"), 198);
    auto *hg = new QGridLayout(hdd);
    hg->addWidget(Label(hdd, tr("Write Mode"), 218), 0, 0);
    m_hdd = Options(hdd, "HddWriteMode", {tr("Once"), tr("Overwrite")}, &f);
    // These two option captions are words with text ids of their own, unlike the OFF and ON of the
    // other groups, so each button is tagged separately.
    FormLanguage::SetTag(m_hdd->button(0), 337);
    FormLanguage::SetTag(m_hdd->button(1), 338);
    hg->addWidget(f, 0, 1);
    hg->addWidget(Label(hdd, tr("Forced deletion (days ago)"), 298), 1, 0);
    m_forced = Combo(hdd, "Combo_Forced_Deletion");
    m_forced->setMaximumWidth(80);
    hg->addWidget(m_forced, 1, 1);
    rv->addWidget(hdd);
    rv->addStretch(1);
    grid->addWidget(right, 1, 1);

    QGroupBox *aux = systemFrame(this, 4, tr("Aux port & RS485"), 199);
    auto *xg = new QGridLayout(aux);
    xg->addWidget(Label(aux, tr("Port"), 191), 0, 0);
    xg->addWidget(Label(aux, tr("I/O"), 223), 0, 1);
    xg->addWidget(Label(aux, tr("Active"), 224), 0, 2);
    xg->addWidget(Label(aux, tr("Function"), 225), 0, 3);
    for (int k = 0; k < 4; ++k) {
        // The object name is built in a temporary that lives until the end of the statement, so
        // the pointer is valid during the call only.
        m_auxLabels[k] = Label(aux, QStringLiteral("  %1       OUT").arg(k + 1), 0,
                               QStringLiteral("AuxPortLabel(%1)").arg(k).toLatin1().constData());
        xg->addWidget(m_auxLabels[k], k + 1, 0, 1, 2);
        m_auxActive[k] = Combo(aux, QStringLiteral("Combo_AuxPortActiveOut(%1)").arg(k).toLatin1().constData());
        xg->addWidget(m_auxActive[k], k + 1, 2);
        m_auxFunction[k] = Combo(aux, QStringLiteral("Combo_AuxPortFunctionOut(%1)").arg(k).toLatin1().constData());
        xg->addWidget(m_auxFunction[k], k + 1, 3);
        // Both lists of a row share one method: the index k names the output, and the flag tells
        // the active level (false) from the function (true). k is captured by value because the
        // loop variable is gone when the signal arrives.
        connect(m_auxActive[k], &QComboBox::activated, this, [this, k](int v) { m_logic.ChooseAux(k, false, v); });
        connect(m_auxFunction[k], &QComboBox::activated, this, [this, k](int v) { m_logic.ChooseAux(k, true, v); });
    }
    xg->addWidget(Label(aux, tr("RS485 Termination"), 500), 5, 0, 1, 2);
    m_rs485 = Options(aux, "OptRS485Term", {"OFF", "ON"}, &f);
    xg->addWidget(f, 5, 2, 1, 2);
    grid->addWidget(aux, 2, 0);

    QGroupBox *clock = systemFrame(this, 5, tr("Time/Date"), 194);
    auto *kg = new QGridLayout(clock);
    QGroupBox *format = systemFrame(clock, 6, tr("Format"), 209);
    auto *fg = new QGridLayout(format);
    fg->addWidget(Label(format, tr("Time Format"), 210), 0, 0);
    m_timeFormat = Options(format, "TimeFormat", {"24", "12"}, &f);
    fg->addWidget(f, 0, 1);
    fg->addWidget(Label(format, tr("Date Format"), 211), 1, 0);
    m_dateFormat = Combo(format, "Combo_DateFormat");
    fg->addWidget(m_dateFormat, 1, 1);
    kg->addWidget(format, 0, 0, 1, 4);
    kg->addWidget(Label(clock, tr("Timezone"), 304), 1, 0);
    m_timezone = Combo(clock, "Combo_Timezone");
    kg->addWidget(m_timezone, 1, 1, 1, 3);
    kg->addWidget(Label(clock, tr("Using NTP"), 302), 2, 0);
    m_ntp = Options(clock, "OptNTP", {"OFF", "ON"}, &f);
    kg->addWidget(f, 2, 1, 1, 3);
    kg->addWidget(Label(clock, tr("NTP server address"), 303), 3, 0);
    m_ntpServer = box(clock, "txtNTPServerAddress", 31, &KeyFilters::IsTextKey);
    kg->addWidget(m_ntpServer, 3, 1, 1, 3);
    // The clock's lists size to a few characters, so the right-hand column leaves the user account frame room
    // for its sixteen channel boxes.
    for (QComboBox *list : {m_dateFormat, m_timezone}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(10);
    }
    // Captions of the right-hand column may take two lines: its frames have height to spare, the left one not.
    for (QGroupBox *frame : {buzzer, hdd, clock})
        for (QLabel *caption : frame->findChildren<QLabel *>())
            caption->setWordWrap(true);
    grid->addWidget(clock, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 0);
    // Has to come after the frames are built, because it reaches only the grid layouts that exist
    // by then. It replaces spacing and margins set earlier, including the zero margins of the top
    // row; the right-hand column is a box layout and keeps its own.
    for (QGridLayout *g : findChildren<QGridLayout *>()) {
        g->setVerticalSpacing(1);
        g->setContentsMargins(4, 2, 4, 2);
    }

    // For lists whose position is itself the value handed to the logic, together with the offset
    // of the byte: picking the fourth entry passes 3. The order of the entries in H264Lists is
    // therefore part of the stored format and must not be changed for looks.
    auto onList = [this](QComboBox *box, int offset) {
        connect(box, &QComboBox::activated, this, [this, offset](int k) { m_logic.ChooseByte(offset, k); });
    };
    onList(m_matrix, SystemSection::MatrixStart);
    onList(m_keyLock, SystemSection::AutoKeyLock);
    onList(m_dateFormat, SystemSection::DateFormat);
    onList(m_timezone, SystemSection::Timezone);
    onList(m_forced, SystemSection::ForcedDeletion);
    connect(m_timeFormat, &QButtonGroup::idClicked, this, [this](int i) { m_logic.ChooseByte(SystemSection::TimeFormat, i); });
    connect(m_hdd, &QButtonGroup::idClicked, this, [this](int i) { m_logic.ChooseByte(SystemSection::HddWriteMode, i); });
    connect(m_rs485, &QButtonGroup::idClicked, this, [this](int i) { m_logic.ChooseByte(SystemSection::Rs485Term, i); });
    // The choice also decides whether the server address can be edited, so the page is redrawn,
    // unlike after the plain option groups above.
    connect(m_ntp, &QButtonGroup::idClicked, this, [this](int i) { m_logic.ChooseNtp(i); ShowView(); });
    // The language goes over as its text, not as its list position.
    connect(m_language, &QComboBox::activated, this, [this](int) { m_logic.ChooseLanguage(m_language->currentText()); });
    connect(m_networkAccess, &QComboBox::activated, this, [this](int k) { m_logic.ChooseNetworkAccess(k); });
    // Another user brings other rights, channels and password, so the whole page is redrawn from
    // the view.
    connect(m_users, &QComboBox::activated, this, [this](int slot) { m_logic.ChooseUser(slot); ShowView(); });
    connect(m_add, &QPushButton::clicked, this, [this] {
        // Takes the name from the edit field, which may be typed text that matches no entry of the
        // list. The redraw then brings the list and the rights in line with the outcome.
        m_logic.AddUser(m_users->currentText(), m_password->text());
        ShowView();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        m_logic.DeleteUser(m_users->currentText());
        ShowView();
    });
    // The text is read back after the commit, so the box shows what the logic holds, even where
    // that differs from what was typed.
    connect(m_dvrName, &QLineEdit::editingFinished, this, [this] {
        m_logic.CommitDvrName(m_dvrName->text());
        m_dvrName->setText(m_logic.view().dvrName);
    });
    connect(m_ntpServer, &QLineEdit::editingFinished, this, [this] {
        m_logic.CommitNtpServer(m_ntpServer->text());
        m_ntpServer->setText(m_logic.view().ntpServer);
    });
    connect(m_dvrId, &QLineEdit::editingFinished, this, &SystemPage::leaveDvrId);
    connect(m_password, &QLineEdit::editingFinished, this, [this] { leavePassword(); });
}

bool SystemPage::eventFilter(QObject *watched, QEvent *event)
{
    // The second press of a quick pair arrives as a double-click event. Without that case it would
    // reach the check box and toggle it behind the logic's back.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (int c = 0; c < 17; ++c)
            if (watched == m_channels[c]) {
                // The box has not changed yet, so isChecked() is the state before the press.
                m_logic.PressChannel(c, m_channels[c]->isChecked());
                ShowView();
                return true; // the box shows the stored mask, not its own toggle
            }
    }
    return QGroupBox::eventFilter(watched, event);
}

// Fills the lists and adapts the page to the recorder. The matrix list and the DVR ID are enabled
// together, as both depend on matrixEnabled.
void SystemPage::FillLists(const H264Lists &lists, int channels, bool fourthAuxPort)
{
    SetItems(m_matrix, lists.matrixStarts);
    m_matrix->setEnabled(lists.matrixEnabled);
    m_dvrId->setEnabled(lists.matrixEnabled);
    SetItems(m_language, lists.languages);
    SetItems(m_networkAccess, lists.networkAccess);
    SetItems(m_keyLock, lists.autoKeyLocks);
    SetItems(m_forced, lists.forcedDeletions);
    SetItems(m_dateFormat, lists.dateFormats);
    SetItems(m_timezone, lists.timezones);
    for (int k = 0; k < 4; ++k) {
        SetItems(m_auxActive[k], lists.auxActive);
        SetItems(m_auxFunction[k], lists.auxFunctions);
        // The first three outputs are always shown; the fourth, k = 3, only when the recorder has
        // it.
        const bool shown = k < 3 || fourthAuxPort;
        m_auxLabels[k]->setVisible(shown);
        m_auxActive[k]->setVisible(shown);
        m_auxFunction[k]->setVisible(shown);
    }
    // Stops at 16, so the ALL box stays visible whatever the channel count: with 8 channels, boxes
    // 0 to 7 and ALL remain.
    for (int c = 0; c < 16; ++c)
        m_channels[c]->setVisible(c < channels);
}

// Writes the logic's current view into the widgets. The handlers hang on activated, idClicked and
// editingFinished, which Qt does not emit for changes made by code, so a redraw does not feed back
// into the logic.
void SystemPage::ShowView()
{
    const SystemPageLogic::View &v = m_logic.view();
    m_dvrName->setText(v.dvrName);
    m_dvrId->setText(v.dvrId);
    Show(m_matrix, v.matrixStart);
    Show(m_language, v.language);
    {
        const QSignalBlocker quiet(m_users);
        QStringList now;
        for (int i = 0; i < m_users->count(); ++i)
            now.append(m_users->itemText(i));
        // The user list is rebuilt only when the names differ, so an ordinary redraw does not
        // empty and refill it.
        if (now != v.users) {
            m_users->clear();
            m_users->addItems(v.users);
        }
        // A user number past the end of the list selects nothing: with three users, a value of 3
        // becomes -1.
        m_users->setCurrentIndex(v.user < m_users->count() ? v.user : -1);
    }
    m_password->setText(v.password);
    for (int c = 0; c < 16; ++c) {
        const QSignalBlocker quiet(m_channels[c]);
        m_channels[c]->setChecked(v.channels[c]);
    }
    m_channels[16]->setChecked(v.allChannels);
    // Disabling the frame disables the channel boxes inside it, while the option buttons of the
    // rights are switched one by one below.
    m_channelFrame->setEnabled(v.rightsEnabled);
    for (int r = 0; r < 5; ++r) {
        Show(m_rights[r], v.rights[r]);
        for (QAbstractButton *b : m_rights[r]->buttons())
            b->setEnabled(v.rightsEnabled);
    }
    Show(m_networkAccess, v.networkAccess);
    m_networkAccess->setEnabled(v.rightsEnabled);
    Show(m_keyLock, v.autoKeyLock);
    Show(m_timeFormat, v.timeFormat);
    Show(m_dateFormat, v.dateFormat);
    Show(m_ntp, v.ntp);
    m_ntpServer->setText(v.ntpServer);
    m_ntpServer->setEnabled(v.ntpServerEnabled);
    Show(m_timezone, v.timezone);
    for (int b = 0; b < 5; ++b)
        Show(m_buzzers[b], v.buzzers[b]);
    Show(m_hdd, v.hddWriteMode);
    Show(m_forced, v.forcedDeletion);
    for (int k = 0; k < 4; ++k) {
        Show(m_auxActive[k], v.auxActive[k]);
        Show(m_auxFunction[k], v.auxFunction[k]);
    }
    Show(m_rs485, v.rs485);
}

// Hands the password to the logic together with the name in the user box and returns whether it
// was accepted. A call that arrives while another check is running returns false without asking
// the logic.
bool SystemPage::leavePassword()
{
    // The message box of a refusal takes the focus; that must not check the box again.
    if (m_committing)
        return false;
    m_committing = true;
    const bool ok = m_logic.CommitPassword(m_password->text(), m_users->currentText());
    if (!ok)
        m_password->setFocus();
    // Cleared only after setFocus, because moving the focus can end editing in another box and
    // start its check while this one is still finishing.
    m_committing = false;
    return ok;
}

// Shares m_committing with leavePassword, so a refusal in one box cannot start the check of the
// other.
void SystemPage::leaveDvrId()
{
    if (m_committing)
        return;
    m_committing = true;
    const bool ok = m_logic.CommitDvrId(m_dvrId->text());
    // The box is refilled whether or not the number was accepted, so a refused entry gives way to
    // the value in the view before the focus returns.
    m_dvrId->setText(m_logic.view().dvrId);
    if (!ok)
        m_dvrId->setFocus();
    m_committing = false;
}

// Commits the text boxes directly, since a box that still has the focus may not have reported the
// end of editing. On a refused password it returns false before the NTP server is handed over, so
// the caller must not go on as if the page were complete; the DVR name has already been committed
// by then.
bool SystemPage::Commit()
{
    m_logic.CommitDvrName(m_dvrName->text());
    m_dvrName->setText(m_logic.view().dvrName);
    if (!leavePassword())
        return false;
    m_logic.CommitNtpServer(m_ntpServer->text());
    m_ntpServer->setText(m_logic.view().ntpServer);
    return true;
}
