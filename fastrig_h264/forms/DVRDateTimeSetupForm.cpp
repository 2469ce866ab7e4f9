#include "fastrig_h264/forms/DVRDateTimeSetupForm.h"

#include "fastrig_common/FastrigLog.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_h264/forms/ClockCommand.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimeEdit>

namespace {
constexpr int kNoAnswer = 269;
constexpr int kRefused = 319;
constexpr qint64 kMaxBody = 64 * 1024;
} // namespace

DVRDateTimeSetupForm::DVRDateTimeSetupForm(const Link &link, QWidget *parent)
    : QDialog(parent), m_link(link), m_network(new QNetworkAccessManager(this))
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
    pc->setAutoDefault(false);
    apply->setAutoDefault(false);
    buttons->addWidget(pc);
    buttons->addWidget(apply);
    layout->addLayout(buttons);
    connect(pc, &QPushButton::clicked, this, &DVRDateTimeSetupForm::SetToPCTime);
    connect(apply, &QPushButton::clicked, this, &DVRDateTimeSetupForm::cmdApply_Click);
    FormWindow::SetFormIcon(this);
    if (m_link.languageLoaded)
        FormLanguage::ApplyLanguage(m_link.languageId, this);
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

QDateTime DVRDateTimeSetupForm::DateTime() const { return QDateTime(m_date->date(), m_time->time()); }

void DVRDateTimeSetupForm::cmdApply_Click()
{
    if (m_link.login && !m_link.login())
        return;
    SendDateTime();
}

void DVRDateTimeSetupForm::SendDateTime()
{
    const QDateTime when = DateTime();
    if (!m_link.network || !m_link.network()) {
        // A closed port is said so, not passed over in silence.
        if (!m_link.serialWrite || !m_link.serialWrite(ClockCommand::SerialLine(when)))
            m_link.message(264);
        return;
    }
    QNetworkRequest request(ClockCommand::HttpUrl(m_link.address(), m_link.port(), m_link.password(), when));
    request.setTransferTimeout(m_link.replyTimeoutMs);
    qCDebug(lcFastrig) << "clock request sent"; // the URL carries the password: never logged
    QNetworkReply *reply = m_network->get(request);
    // Qt stops reading once this much waits unread; an answer passing it is given up at once and judged by what
    // came, as a longer one always was.
    reply->setReadBufferSize(kMaxBody + 1);
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        if (reply->bytesAvailable() > kMaxBody && reply->isRunning()) {
            reply->setProperty("tessarAnswer", reply->read(kMaxBody)); // the abort empties the reply
            reply->setProperty("tessarOverlong", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        int message = 0;
        if (reply->property("tessarOverlong").toBool())
            message = ClockCommand::AnswerMessage(reply->property("tessarAnswer").toByteArray());
        else if (reply->error() == QNetworkReply::OperationCanceledError
                 || reply->error() == QNetworkReply::TimeoutError)
            message = kNoAnswer;
        else if (reply->error() != QNetworkReply::NoError)
            message = kRefused;
        else
            message = ClockCommand::AnswerMessage(reply->read(kMaxBody));
        // An answer given up or timed out ends inside abort(), before Qt lets go of the connection; the message box,
        // with its own event loop, opens once that has returned, or the recorder's flood would go on being read
        // while it stays open.
        QMetaObject::invokeMethod(this, [this, message] { m_link.message(message); }, Qt::QueuedConnection);
    });
}

void DVRDateTimeSetupForm::showEvent(QShowEvent *event)
{
    FormWindow::KeepOnTop(this, m_link.launchFlag);
    QDialog::showEvent(event);
}
