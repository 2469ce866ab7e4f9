/*
 * Shows the recorder clock dialog and sends the chosen date and time over the link the main window
 * has selected. Apply asks for the login first and then calls SendDateTime, which writes a line to
 * the serial port or starts an HTTP request. The HTTP answer comes later through the Finished
 * signal and ends in a message given by its text id. Everything needed from the main window is
 * reached through the callbacks in m_link.
 */
#include "fastrig_h264/forms/DVRDateTimeSetupForm.h"

#include "fastrig_common/FastrigLog.h"
#include "fastrig_common/HttpExchange.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_h264/forms/ClockCommand.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace {
// The id that ClockCommand::AnswerMessage also gives for an empty body, so a timeout and an empty
// answer read the same to the user.
constexpr int kNoAnswer = 269;
constexpr int kRefused = 319;
// 65536 bytes, the limit given to the request; an answer beyond it ends as Overlong.
constexpr qint64 kMaxBody = 64 * 1024;
} // namespace

DVRDateTimeSetupForm::DVRDateTimeSetupForm(const Link &link, QWidget *parent)
    : QDialog(parent), m_link(link)
{
    setObjectName(QStringLiteral("DVRDateTimeSetupForm"));
    setWindowTitle(tr("DVR Date & Time Setup"));
    FormLanguage::SetTag(this, 333);
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(tr("DVR Time"), this);
    frame->setObjectName(QStringLiteral("Frame6(4)"));
    FormLanguage::SetTag(frame, 334);
    auto *grid = new QGridLayout(frame);
    auto *dateLabel = new QLabel(tr("Date Setup"), frame);
    dateLabel->setObjectName(QStringLiteral("Label6(9)"));
    FormLanguage::SetTag(dateLabel, 208);
    m_date = new QDateEdit(frame);
    m_date->setObjectName(QStringLiteral("DVRDate"));
    m_date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_date->setCalendarPopup(true);
    auto *timeLabel = new QLabel(tr("Time Setup(h/m/s)"), frame);
    timeLabel->setObjectName(QStringLiteral("Label6(8)"));
    FormLanguage::SetTag(timeLabel, 207);
    m_time = new QTimeEdit(frame);
    m_time->setObjectName(QStringLiteral("DVRTime"));
    m_time->setDisplayFormat(QStringLiteral("HH : mm : ss"));
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(timeLabel, 1, 0);
    grid->addWidget(m_time, 1, 1);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    auto *pc = new QPushButton(tr("Set to PC Time"), this);
    pc->setObjectName(QStringLiteral("cmdSetPCTime"));
    FormLanguage::SetTag(pc, 335);
    auto *apply = new QPushButton(tr("Apply to DVR"), this);
    apply->setObjectName(QStringLiteral("cmdApply"));
    FormLanguage::SetTag(apply, 336);
    // In a QDialog an auto-default button is pressed by Return; switched off, so Return in the
    // date or time box does not send the clock.
    pc->setAutoDefault(false);
    apply->setAutoDefault(false);
    buttons->addWidget(pc);
    buttons->addWidget(apply);
    layout->addLayout(buttons);
    connect(pc, &QPushButton::clicked, this, &DVRDateTimeSetupForm::SetToPCTime);
    connect(apply, &QPushButton::clicked, this, &DVRDateTimeSetupForm::cmdApply_Click);
    FormWindow::SetFormIcon(this);
    // Comes after the widgets have been created and tagged, as it works on the finished dialog.
    if (m_link.languageLoaded)
        FormLanguage::ApplyLanguage(m_link.languageId, this);
    // Changing window flags hides a window that is already visible, so this belongs in the
    // constructor, before the first show.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    SetToPCTime();
}

void DVRDateTimeSetupForm::SetToPCTime() { SetDateTime(QDateTime::currentDateTime()); }

void DVRDateTimeSetupForm::SetDateTime(const QDateTime &when)
{
    m_date->setDate(when.date());
    m_time->setTime(when.time());
}

// The two boxes are joined as local time, the same kind SetToPCTime fills in.
QDateTime DVRDateTimeSetupForm::DateTime() const { return QDateTime(m_date->date(), m_time->time()); }

void DVRDateTimeSetupForm::cmdApply_Click()
{
    // A cancelled login sends nothing; with no login callback the command goes out directly.
    if (m_link.login && !m_link.login())
        return;
    SendDateTime();
}

void DVRDateTimeSetupForm::SendDateTime()
{
    // Read from the boxes and not from the clock: a PC time filled in earlier does not run on
    // while the dialog is open.
    const QDateTime when = DateTime();
    // Without a network callback the serial port is used. There a successful write shows no
    // message, and a missing or failed one shows 264.
    if (!m_link.network || !m_link.network()) {
        // A closed port is said so, not passed over in silence.
        if (!m_link.serialWrite || !m_link.serialWrite(ClockCommand::SerialLine(when)))
            m_link.message(264);
        return;
    }
    // The dialog is the parent, so a request still running is destroyed with it.
    auto *request = new HttpExchange(this);
    // Connected before Start, so that an early end of the request is not missed.
    connect(request, &HttpExchange::Finished, this, [this, request] {
        // Deferred, because this runs inside the request's own signal and still reads its result
        // and body below.
        request->deleteLater();
        switch (request->Result()) {
        case HttpExchange::Outcome::Answered:
        case HttpExchange::Outcome::Overlong: // judged by what came, as a longer answer always was
            m_link.message(ClockCommand::AnswerMessage(request->Body()));
            break;
        case HttpExchange::Outcome::TimedOut:
            m_link.message(kNoAnswer);
            break;
        default:
            m_link.message(kRefused);
            break;
        }
    });
    // The URL carries the password: never logged.
    request->Start("GET", ClockCommand::HttpUrl(m_link.address(), m_link.port(), m_link.password(), when), {}, {},
                   kMaxBody, m_link.replyTimeoutMs);
    // Reached before the answer arrives; the request goes on in the event loop.
    qCDebug(lcFastrig) << "clock request sent";
}

void DVRDateTimeSetupForm::showEvent(QShowEvent *event)
{
    // Applied at each show, before the base class handles the event.
    FormWindow::KeepOnTop(this, m_link.launchFlag);
    QDialog::showEvent(event);
}
