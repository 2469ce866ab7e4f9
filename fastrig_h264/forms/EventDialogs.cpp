/*
 * Edits the e-mail and FTP settings of an EventSection in two dialogs. Each constructor builds its
 * widgets and fills them from a fields struct that Load has read from the section. OK collects the
 * widgets into a new struct, and its Store writes the bytes back; Cancel rejects the dialog
 * without calling Store. Between widgets and bytes an index of -1 stands for no valid choice. Most
 * indexes are then left unwritten, so the stored byte stays.
 */
#include "fastrig_h264/forms/EventDialogs.h"

#include "fastrig_common/ByteFields.h"
#include "fastrig_common/FieldChecks.h"
#include "fastrig_common/KeyFilters.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_common/forms/TextBoxFilter.h"
#include "fastrig_h264/EventSection.h"
#include "fastrig_common/forms/PageControls.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace PageControls;

namespace {

// Field widths in bytes. The text boxes below are given one less as their limit (31, 12 and 20),
// and Store cuts the texts to the same lengths.
constexpr int kAddress = 32;
constexpr int kPassword = 13;
constexpr int kPath = 21;

// Turns a stored byte into a control's index, or -1 when the control has no such entry: of 24
// hours a stored 23 is kept and a stored 24 becomes -1.
int pick(int stored, int count) { return stored >= 0 && stored < count ? stored : -1; }

// A negative index writes nothing. A byte the control could not show, such as hour 30, therefore
// outlives an OK as long as the control still has no selection.
void storeIndex(EventSection &e, int offset, int value)
{
    if (value >= 0)
        e.SetU8(offset, quint8(value));
}

// The limit and the choice of keys are handed to TextBoxFilter. Store cuts the texts again, so the
// field widths do not depend on this limit alone.
QLineEdit *textBox(QWidget *parent, const QString &name, int maxTyped, bool digits = false)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    TextBoxFilter::Install(b, digits ? &KeyFilters::IsDigitKey : &KeyFilters::IsTextKey, maxTyped);
    return b;
}

// The texts run from "00" to "23", so an item's position is the hour itself and can be stored as
// the byte.
QStringList hours()
{
    QStringList h;
    for (int i = 0; i < 24; ++i)
        h.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return h;
}

// Qt gives -1 when no button of the group is checked, which is the value storeIndex passes over.
int chosen(QButtonGroup *g) { return g->checkedId(); }

} // namespace

// Reads the whole e-mail setup. Most offsets count from the e-mail block's start, while the SMTP
// server and port have positions the section computes itself. An index outside its list is loaded
// as -1.
EmailFields EmailFields::Load(const EventSection &e)
{
    EmailFields f;
    const int m = e.EmailAt();
    // The four receiver addresses lie one after the other, 32 bytes apart, so the last starts 96
    // bytes after the first.
    for (int j = 0; j < 4; ++j)
        f.receivers[j] = e.Text(m + EventSection::EmailReceive + kAddress * j, kAddress);
    f.sender = e.Text(m + EventSection::EmailSendAddress, kAddress);
    f.send = pick(e.U8(m + EventSection::EmailSend), 8);
    f.prohibition = pick(e.U8(m + EventSection::Prohibition), 2);
    f.start = pick(e.U8(m + EventSection::ProhibitionStart), 24);
    f.end = pick(e.U8(m + EventSection::ProhibitionEnd), 24);
    for (int c = 0; c < 5; ++c)
        f.contents[c] = pick(e.U8(m + EventSection::MailContents + c), 2);
    f.smtpServer = e.Text(e.SmtpServerIpAt(), kAddress);
    // The port is held as a 32-bit number and edited as decimal text; Store turns it back through
    // CheckPortText.
    f.smtpPort = QString::number(e.U32(e.SmtpPortAt()));
    f.authentication = pick(e.U8(m + EventSection::Authentication), 2);
    f.authId = e.Text(m + EventSection::AuthenticationId, kAddress);
    f.authPassword = e.Text(m + EventSection::AuthenticationPassword, kPassword);
    f.ssl = pick(e.U8(m + EventSection::Ssl), 2);
    f.mime = pick(e.U8(m + EventSection::Mime), 2);
    return f;
}

// Writes the fields and returns 0, or the id of the message to show when the port text was
// refused. A refused port does not stop the rest: the fields before and after it are stored all
// the same.
int EmailFields::Store(EventSection &e) const
{
    const int m = e.EmailAt();
    // Cut to 31 characters, one less than the 32-byte field, so that a text does not take up the
    // whole field.
    for (int j = 0; j < 4; ++j)
        e.SetText(m + EventSection::EmailReceive + kAddress * j, kAddress, receivers[j].left(kAddress - 1));
    e.SetText(m + EventSection::EmailSendAddress, kAddress, sender.left(kAddress - 1));
    storeIndex(e, m + EventSection::EmailSend, send);
    storeIndex(e, m + EventSection::Prohibition, prohibition);
    storeIndex(e, m + EventSection::ProhibitionEnd, end);
    storeIndex(e, m + EventSection::ProhibitionStart, start);
    for (int c = 0; c < 5; ++c)
        storeIndex(e, m + EventSection::MailContents + c, contents[c]);
    e.SetText(e.SmtpServerIpAt(), kAddress, smtpServer.left(kAddress - 1));
    // CheckPortText works on a copy of the four bytes, which goes back only when the outcome is
    // Stored. With any other outcome the old port stays.
    QByteArray port = e.Bytes(e.SmtpPortAt(), 4);
    const FieldChecks::Result r =
        FieldChecks::CheckPortText(smtpPort, reinterpret_cast<unsigned char *>(port.data()));
    if (r.outcome == FieldChecks::Outcome::Stored)
        e.SetBytes(e.SmtpPortAt(), port);
    storeIndex(e, m + EventSection::Authentication, authentication);
    e.SetText(m + EventSection::AuthenticationPassword, kPassword, authPassword.left(kPassword - 1));
    e.SetText(m + EventSection::AuthenticationId, kAddress, authId.left(kAddress - 1));
    storeIndex(e, m + EventSection::Ssl, ssl);
    storeIndex(e, m + EventSection::Mime, mime);
    // Only a refusal carries a message; the remaining outcomes count as success for the caller.
    return r.outcome == FieldChecks::Outcome::Refused ? r.messageId : 0;
}

// Reads the FTP setup and the trigger flags of the entry that was selected when the section was
// last stored.
FtpFields FtpFields::Load(const EventSection &e)
{
    FtpFields f;
    const int ftp = e.FtpAt();
    f.server = e.Text(e.FtpServerIpAt(), kAddress);
    f.id = e.Text(ftp + EventSection::FtpId, kAddress);
    f.password = e.Text(ftp + EventSection::FtpPassword, kPassword);
    f.path = e.Text(ftp + EventSection::TargetPath, kPath);
    f.image = pick(e.U8(ftp + EventSection::FtpImage), 6);
    f.dataType = pick(e.U8(ftp + EventSection::FtpDataType), 2);
    // There is one entry for each channel and one more, at index channels(), for all of them. With
    // 16 channels the valid entries are 0..16.
    f.trigger = pick(e.U8(e.FtpTriggerSelectedAt()), e.channels() + 1);
    // Without a valid entry there is no position to read flags from, so sensor and motion keep
    // their initial values.
    if (f.trigger >= 0)
        std::tie(f.sensor, f.motion) = Triggers(e, f.trigger);
    return f;
}

// Gives the sensor and motion flags of one entry, -1 for a byte other than 0 or 1. Used by Load
// and by the dialog when another channel is picked, so entry must lie in 0..channels().
std::pair<int, int> FtpFields::Triggers(const EventSection &e, int entry)
{
    return {pick(e.U8(e.FtpTriggerSensorAt(entry)), 2), pick(e.U8(e.FtpTriggerMotionAt(entry)), 2)};
}

// Writes the FTP setup, then the flags of the selected trigger entry, and spreads them to the
// channels when that entry is the one for all.
void FtpFields::Store(EventSection &e) const
{
    const int ftp = e.FtpAt();
    e.SetText(e.FtpServerIpAt(), kAddress, server.left(kAddress - 1));
    // An empty ID leaves the stored one in place, and so does an empty target path below. The
    // server and the password are written even when empty.
    if (!id.isEmpty())
        e.SetText(ftp + EventSection::FtpId, kAddress, id.left(kAddress - 1));
    e.SetText(ftp + EventSection::FtpPassword, kPassword, password.left(kPassword - 1));
    if (!path.isEmpty())
        e.SetText(ftp + EventSection::TargetPath, kPath, path.left(kPath - 1));
    storeIndex(e, ftp + EventSection::FtpImage, image);
    // The data type is stored with the rest: Cancel keeps the old one.
    storeIndex(e, ftp + EventSection::FtpDataType, dataType);
    // The flags need an entry to be written to; the settings above are stored by now.
    if (trigger < 0)
        return;
    e.SetU8(e.FtpTriggerSelectedAt(), quint8(trigger));
    // Only 0 is stored as 0. Both 1 and -1, which means no button was checked, are stored as 1;
    // the motion flag follows the same rule.
    e.SetU8(e.FtpTriggerSensorAt(trigger), sensor == 0 ? 0 : 1);
    e.SetU8(e.FtpTriggerMotionAt(trigger), motion == 0 ? 0 : 1);
    const int n = e.channels();
    // The entry after the last channel stands for all channels. With 4 channels, storing entry 4
    // with sensor 1 and motion 0 gives entries 0..3 the same two values.
    if (trigger == n)
        for (int i = 0; i < n; ++i) {
            // Reads the entry for all just written above, so the channels receive the flags as
            // stored.
            e.SetU8(e.FtpTriggerSensorAt(i), e.U8(e.FtpTriggerSensorAt(n)));
            e.SetU8(e.FtpTriggerMotionAt(i), e.U8(e.FtpTriggerMotionAt(n)));
        }
}

// Creates the widgets, applies the language and loads the stored values last. The section is not
// written here; that waits for cmd_OK_Click.
EmailForm::EmailForm(EventSection &event, const QStringList &sendItems, std::function<void(int)> message,
                     int launchFlag, int languageId, bool languageLoaded, QWidget *parent)
    : QDialog(parent), m_event(event), m_message(std::move(message))
{
    setObjectName(QStringLiteral("EmailForm"));
    setWindowTitle(tr("E-Mail Setting"));
    FormLanguage::SetTag(this, 151);
    auto *grid = new QGridLayout(this);
    auto *left = new QGroupBox(tr("E-Mail Address Setting"), this);
    left->setObjectName(QStringLiteral("EMailSetting(0)"));
    FormLanguage::SetTag(left, 291);
    auto *lg = new QGridLayout(left);
    lg->addWidget(Label(left, tr("Receiver Address"), 173), 0, 0, 1, 2);
    // The labels count from 1 and the object names from 0: the box beside "1 >>" is
    // "txtEmailAddress_Receive(0)", the name to give to Box.
    for (int j = 0; j < 4; ++j) {
        lg->addWidget(Label(left, QStringLiteral("%1 >>").arg(j + 1), 0), 1 + j, 0);
        m_receivers[j] = textBox(left, QStringLiteral("txtEmailAddress_Receive(%1)").arg(j), 31);
        lg->addWidget(m_receivers[j], 1 + j, 1);
    }
    lg->addWidget(Label(left, tr("Sender Address"), 228), 5, 0, 1, 2);
    lg->addWidget(Label(left, QStringLiteral("1 >>"), 0), 6, 0);
    m_sender = textBox(left, QStringLiteral("txtEmailAddress_Send"), 31);
    lg->addWidget(m_sender, 6, 1);
    lg->setRowStretch(7, 1);
    grid->addWidget(left, 0, 0);

    auto *right = new QGroupBox(tr("E-Mail Setting"), this);
    right->setObjectName(QStringLiteral("EMailSetting(3)"));
    FormLanguage::SetTag(right, 151);
    auto *rg = new QGridLayout(right);
    // Receives the frame that holds the buttons of each Options call. It is placed in the grid at
    // once, because the next call overwrites it.
    QWidget *f = nullptr;
    // The label uses the row as it is and the control beside it moves it on, so a new setting can
    // be put in between without renumbering.
    int row = 0;
    rg->addWidget(Label(right, tr("Send(Period)"), 172), row, 0);
    m_send = Combo(right, "Combo_EmailSend");
    m_send->addItems(sendItems);
    rg->addWidget(m_send, row++, 1);
    rg->addWidget(Label(right, tr("Prohibition Setting"), 293), row, 0);
    m_prohibition = Options(right, "Prohibition", {"No", "Yes"}, &f);
    rg->addWidget(f, row++, 1);
    rg->addWidget(Label(right, tr("Start Hour"), 294), row, 0);
    m_start = Combo(right, "Combo_ProhibitionStart");
    m_start->addItems(hours());
    rg->addWidget(m_start, row++, 1);
    rg->addWidget(Label(right, tr("End Hour"), 295), row, 0);
    m_end = Combo(right, "Combo_ProhibitionEnd");
    m_end->addItems(hours());
    rg->addWidget(m_end, row++, 1);
    auto *contents = new QGroupBox(tr("Mail Contents"), right);
    contents->setObjectName(QStringLiteral("Frame1"));
    FormLanguage::SetTag(contents, 342);
    auto *cg = new QGridLayout(contents);
    const char *names[] = {"Motion", "Sensor", "VideoLoss", "RecordStatus", "SystemAccess"};
    const QString labels[] = {tr("Motion"), tr("Sensor"), tr("Video Loss"), tr("Record Status"), tr("System Access")};
    const int ids[] = {171, 170, 216, 343, 344};
    // The position c is also the byte offset from MailContents, so names, labels and ids must stay
    // in the stored order.
    for (int c = 0; c < 5; ++c) {
        cg->addWidget(Label(contents, labels[c], ids[c]), c, 0);
        m_contents[c] = Options(contents, names[c], {"No", "Yes"}, &f);
        cg->addWidget(f, c, 1);
    }
    // Spans both columns, as the frame has a grid of its own with labels and buttons.
    rg->addWidget(contents, row++, 0, 1, 2);
    rg->addWidget(Label(right, tr("SMTP Server Address"), 174), row, 0);
    m_server = textBox(right, QStringLiteral("txtSMTPServerIP"), 31);
    rg->addWidget(m_server, row++, 1);
    rg->addWidget(Label(right, tr("Port"), 191), row, 0);
    // The last argument selects the filter for digit keys. Whether the number is acceptable is
    // decided in Store, when OK is pressed.
    m_port = textBox(right, QStringLiteral("txtSMTPPort"), 4, true);
    rg->addWidget(m_port, row++, 1);
    rg->addWidget(Label(right, tr("Authentication"), 229), row, 0);
    m_authentication = Options(right, "Authentication", {"No", "Yes"}, &f);
    rg->addWidget(f, row++, 1);
    rg->addWidget(Label(right, tr("ID"), 167), row, 0);
    m_authId = textBox(right, QStringLiteral("txtAuthenticationID"), 31);
    rg->addWidget(m_authId, row++, 1);
    rg->addWidget(Label(right, tr("Password"), 168), row, 0);
    // 12 characters, one less than kPassword, the width of the stored field.
    m_authPassword = textBox(right, QStringLiteral("txtAuthenticationPassword"), 12);
    m_authPassword->setEchoMode(QLineEdit::Password);
    rg->addWidget(m_authPassword, row++, 1);
    rg->addWidget(Label(right, tr("SSL"), 339), row, 0);
    m_ssl = Options(right, "SSL", {"Off", "On"}, &f);
    rg->addWidget(f, row++, 1);
    rg->addWidget(Label(right, tr("MIME"), 340), row, 0);
    m_mime = Options(right, "MIME", {"Off", "On"}, &f);
    rg->addWidget(f, row++, 1);
    grid->addWidget(right, 0, 1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmd_OK"));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    FormLanguage::SetTag(cancel, 234);
    // Keeps Return from pressing a button as auto-default; keyPressEvent handles the key for the
    // whole dialog.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 1, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &EmailForm::cmd_OK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FormWindow::SetFormIcon(this);
    if (languageLoaded)
        FormLanguage::ApplyLanguage(languageId, this);
    FormWindow::KeepOnTop(this, launchFlag);

    // Done after the combo boxes have their items, since an index can be selected only once its
    // item exists.
    const EmailFields v = EmailFields::Load(event);
    for (int j = 0; j < 4; ++j)
        m_receivers[j]->setText(v.receivers[j]);
    m_sender->setText(v.sender);
    Show(m_send, v.send);
    Show(m_prohibition, v.prohibition);
    Show(m_start, v.start);
    Show(m_end, v.end);
    for (int c = 0; c < 5; ++c)
        Show(m_contents[c], v.contents[c]);
    m_server->setText(v.smtpServer);
    m_port->setText(v.smtpPort);
    Show(m_authentication, v.authentication);
    m_authId->setText(v.authId);
    m_authPassword->setText(v.authPassword);
    Show(m_ssl, v.ssl);
    Show(m_mime, v.mime);
}

// Finds a text box by its object name; Qt returns null when there is none with that name.
QLineEdit *EmailForm::Box(const QString &name) const { return findChild<QLineEdit *>(name); }

// Collects the widgets as they stand, the counterpart of the filling at the end of the
// constructor. Nothing is cut or checked here; a list or group without a selection gives -1, and
// Store deals with both.
EmailFields EmailForm::fields() const
{
    EmailFields v;
    for (int j = 0; j < 4; ++j)
        v.receivers[j] = m_receivers[j]->text();
    v.sender = m_sender->text();
    v.send = m_send->currentIndex();
    v.prohibition = chosen(m_prohibition);
    v.start = m_start->currentIndex();
    v.end = m_end->currentIndex();
    for (int c = 0; c < 5; ++c)
        v.contents[c] = chosen(m_contents[c]);
    v.smtpServer = m_server->text();
    v.smtpPort = m_port->text();
    v.authentication = chosen(m_authentication);
    v.authId = m_authId->text();
    v.authPassword = m_authPassword->text();
    v.ssl = chosen(m_ssl);
    v.mime = chosen(m_mime);
    return v;
}

void EmailForm::cmd_OK_Click()
{
    // A refused port brings up its message, but the dialog still closes as accepted, with the
    // other fields already stored.
    if (const int message = fields().Store(m_event); message && m_message)
        m_message(message);
    accept();
}

void EmailForm::keyPressEvent(QKeyEvent *event)
{
    // Return and the keypad's Enter count as OK, wherever the key reaches the dialog from. Other
    // keys go to QDialog, where Escape rejects.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmd_OK_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Has the same order as EmailForm: widgets, language, then the stored values. Its lower frame
// shows the trigger flags of one entry at a time.
FTPForm::FTPForm(EventSection &event, const QStringList &channelsAll, const QStringList &imageItems, int launchFlag,
                 int languageId, bool languageLoaded, QWidget *parent)
    : QDialog(parent), m_event(event)
{
    setObjectName(QStringLiteral("FTPForm"));
    setWindowTitle(tr("FTP Setting"));
    FormLanguage::SetTag(this, 149);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGroupBox(tr("FTP Setting"), this);
    top->setObjectName(QStringLiteral("FTPSettingFrame(0)"));
    FormLanguage::SetTag(top, 149);
    auto *tg = new QGridLayout(top);
    QWidget *f = nullptr;
    tg->addWidget(Label(top, tr("FTP Server Address"), 166), 0, 0);
    m_server = textBox(top, QStringLiteral("txtFtpServerIP"), 31);
    tg->addWidget(m_server, 0, 1);
    tg->addWidget(Label(top, tr("ID"), 167), 1, 0);
    m_id = textBox(top, QStringLiteral("txtFtpID"), 31);
    tg->addWidget(m_id, 1, 1);
    tg->addWidget(Label(top, tr("Password"), 168), 2, 0);
    m_password = textBox(top, QStringLiteral("txtFtpPassword"), 12);
    m_password->setEchoMode(QLineEdit::Password);
    tg->addWidget(m_password, 2, 1);
    tg->addWidget(Label(top, tr("Target Path"), 169), 3, 0);
    // 20 characters, one less than kPath.
    m_path = textBox(top, QStringLiteral("txtTargetPath"), 20);
    tg->addWidget(m_path, 3, 1);
    tg->addWidget(Label(top, tr("FTP Length of Image"), 292), 4, 0);
    m_image = Combo(top, "Combo_FTPImage");
    m_image->addItems(imageItems);
    tg->addWidget(m_image, 4, 1);
    tg->addWidget(Label(top, tr("Data Type"), 327), 5, 0);
    m_dataType = Options(top, "FTPDataType", {"JPEG", "MPEG"}, &f);
    tg->addWidget(f, 5, 1);
    layout->addWidget(top);
    auto *bottom = new QGroupBox(tr("FTP Trigger Setting"), this);
    bottom->setObjectName(QStringLiteral("FTPSettingFrame(1)"));
    FormLanguage::SetTag(bottom, 150);
    auto *bg = new QGridLayout(bottom);
    bg->addWidget(Label(bottom, tr("Channel"), 110), 0, 0);
    m_trigger = Combo(bottom, "Combo_FTPTrigger_Channel");
    // The item's position is used as the trigger entry, so the list needs the channels in order
    // and the item for all channels last.
    m_trigger->addItems(channelsAll);
    bg->addWidget(m_trigger, 0, 1);
    bg->addWidget(Label(bottom, tr("Sensor"), 170), 1, 0);
    m_sensor = Options(bottom, "FTPTrigger_Sensor", {"OFF", "ON"}, &f);
    bg->addWidget(f, 1, 1);
    bg->addWidget(Label(bottom, tr("Motion"), 171), 2, 0);
    m_motion = Options(bottom, "FTPTrigger_Motion", {"OFF", "ON"}, &f);
    bg->addWidget(f, 2, 1);
    layout->addWidget(bottom);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmd_OK"));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    FormLanguage::SetTag(cancel, 234);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &FTPForm::cmd_OK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Shows the stored flags of the entry just picked. Clicks made for the entry before are not
    // carried along: OK stores the flags of the entry selected at that moment, so to change two
    // channels the dialog has to be confirmed for each.
    connect(m_trigger, &QComboBox::activated, this, [this](int e) {
        const auto [sensor, motion] = FtpFields::Triggers(m_event, e);
        Show(m_sensor, sensor);
        Show(m_motion, motion);
    });
    FormWindow::SetFormIcon(this);
    if (languageLoaded)
        FormLanguage::ApplyLanguage(languageId, this);
    FormWindow::KeepOnTop(this, launchFlag);

    const FtpFields v = FtpFields::Load(event);
    m_server->setText(v.server);
    m_id->setText(v.id);
    m_password->setText(v.password);
    m_path->setText(v.path);
    Show(m_image, v.image);
    Show(m_dataType, v.dataType);
    // Selecting an item by code does not emit activated, so the handler above does not run and the
    // two flags are shown separately.
    Show(m_trigger, v.trigger);
    Show(m_sensor, v.sensor);
    Show(m_motion, v.motion);
}

// As in EmailForm, the result is null for an unknown name.
QLineEdit *FTPForm::Box(const QString &name) const { return findChild<QLineEdit *>(name); }

// Gathers the widgets and stores them in one go. Store reports nothing here, so the dialog closes
// as accepted in every case.
void FTPForm::cmd_OK_Click()
{
    FtpFields v;
    v.server = m_server->text();
    v.id = m_id->text();
    v.password = m_password->text();
    v.path = m_path->text();
    v.image = m_image->currentIndex();
    v.dataType = chosen(m_dataType);
    // -1 when no channel is selected; Store then writes the server settings and leaves the trigger
    // entries alone.
    v.trigger = m_trigger->currentIndex();
    v.sensor = chosen(m_sensor);
    v.motion = chosen(m_motion);
    v.Store(m_event);
    accept();
}
