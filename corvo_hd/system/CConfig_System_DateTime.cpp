/*
 * Shows the recorder's date, clock, NTP and holiday settings as a grid of cells whose captions
 * hold the edit until it is committed. RefreshFromModel fills the captions from the model, the
 * click handlers change them, and CommitToModel turns three of them back into model values.
 * Switching NTP on may first need the host's agreement, and holidays are edited in a dialog of
 * their own. Caption, format and clock arithmetic come from DateTimeRules, so the texts compared
 * here must match the ones it produces.
 */
#include "corvo_hd/system/CConfig_System_DateTime.h"

#include "corvo_hd/panel/ConfigPanelState.h"
#include "corvo_hd/panel/HostRequest.h"
#include "corvo_hd/record/CConfig_Record_Schdule_Holiday.h"
#include "corvo_hd/system/DateTimeRules.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/Captions.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QComboBox>
#include <QPainter>

namespace corvo {

namespace {

// Rows are 25 high from y = 4, and values start at x = 10 + 217 = 227; row 3, the date and time,
// is therefore at y = 79.
constexpr int ClockX = 10, ClockY = 4, ClockW = 217, ClockH = 25;
constexpr quint32 ClockGreyFace = 0x887d70;

} // namespace

// Hands out a reference to one static value, so an assignment through it changes the limit for
// every later NTP request in the process.
std::chrono::milliseconds &CConfig_System_DateTime::NtpWaitLimit()
{
    static std::chrono::milliseconds limit = HostWait::NtpLimit;
    return limit;
}

CConfig_System_DateTime::CConfig_System_DateTime(ConfigPanelState &state, QWidget *parent)
    : ConfigPage(state.model, parent), m_state(state)
{
    setFixedSize(474, 237);
    const char *labels[] = {"DATE FORMAT", "TIMEZONE", "DATE DISPLAY", "DATE / TIME", "NTP", "HOLIDAY"};
    for (int r = 0; r < 6; ++r) {
        CImageButton *label = CellStyle::Make(this, 4200 + r, tr(labels[r]),
                                              QRect(ClockX, ClockY + r * ClockH, ClockW, ClockH), CellStyle::Header);
        label->setEnabled(false);
        label->textAlign = 0;
        label->SetCorners(r == 0, r == 5, 0, 0, 0);
    }
    // dx shifts a cell inside the value column, so a row can be split: 108 wide at dx 0 and 109
    // wide at dx 108 fill the 217.
    const auto cell = [this](int id, const QString &text, int row, int dx, int w) {
        CImageButton *b = CellStyle::Make(this, id, text, QRect(ClockX + ClockW + dx, ClockY + row * ClockH, w, ClockH),
                                          CellStyle::Value);
        b->SetCorners(0, 0, 0, 0, 0);
        return b;
    };
    dateFormat = cell(4215, DateTimeRules::FormatCaption(0), 0, 0, ClockW);
    dateFormat->SetCorners(0, 0, 1, 0, 0);
    zone = new QComboBox(this);
    zone->setObjectName(QStringLiteral("control1618"));
    zone->setGeometry(ClockX + ClockW + 2, ClockY + ClockH + 2, 104, 21);
    // The zone is display only, which is why CommitToModel does not write it back.
    zone->setEnabled(false);
    dst = cell(1626, QStringLiteral("DST OFF"), 1, 108, 109);
    dateDisplay = cell(4214, QStringLiteral("OFF"), 2, 0, ClockW);
    date = cell(4064, QStringLiteral("00/00/0000"), 3, 0, 108);
    time = cell(4065, QStringLiteral("00:00:00"), 3, 108, 109);
    ntp = cell(1625, QStringLiteral("OFF"), 4, 0, ClockW);
    holidayCount = cell(1623, QStringLiteral("-"), 5, 0, 108);
    holidayEdit = cell(1624, QStringLiteral(">"), 5, 108, 109);
    holidayEdit->SetCorners(0, 0, 0, 1, 0);
    for (CImageButton *b : {dst, date, time, holidayCount})
        b->setEnabled(false);
    for (CImageButton *grey : {dst, holidayCount})
        grey->SetFlatColors(0x9c5931, ClockGreyFace, 0xf7691f, 0x321c04);
    holidayEdit->textColor = Qt::black;

    // The combo box takes the host's zone list once; refreshes only select in it.
    zone->addItems(state.lists.timeZones.isEmpty() ? DateTimeRules::Zones() : state.lists.timeZones);

    connect(dateFormat, &QPushButton::clicked, this, &CConfig_System_DateTime::OnDateFormat);
    connect(dateDisplay, &QPushButton::clicked, this, &CConfig_System_DateTime::OnDateDisplay);
    connect(ntp, &QPushButton::clicked, this, &CConfig_System_DateTime::OnNtp);
    connect(holidayEdit, &QPushButton::clicked, this, &CConfig_System_DateTime::OnHolidays);
}

void CConfig_System_DateTime::RefreshFromModel()
{
    const auto &g = model().general;
    // A format outside 0 to 2 has no caption, so the cell keeps the text it had rather than going
    // blank.
    if (const QString caption = DateTimeRules::FormatCaption(g.dateFormat); !caption.isEmpty())
        dateFormat->setText(caption);
    // An index outside the list selects nothing, which leaves currentText empty and the DST
    // caption OFF. The selection has to come before the DST line, which reads the zone's name from
    // the box.
    zone->setCurrentIndex(g.DSTZone >= 0 && g.DSTZone < zone->count() ? g.DSTZone : -1);
    dateDisplay->setText(Captions::OnOff(g.timeDateEnable));
    dst->setText(DateTimeRules::DstCaption(zone->currentText(), g.DST));
    ntp->setText(g.syncFlag != 0 ? QStringLiteral("ON") : QStringLiteral("OFF"));
    showClock(g.dateFormat);
    holidayCount->setText(QStringLiteral("%1 DAYS").arg(g.holidayNum));
    update();
}

// Takes the format as an argument so OnDateFormat can preview one that is not in the model yet.
// The time is read once per call; the cells do not tick by themselves.
void CConfig_System_DateTime::showClock(int format)
{
    const DateTimeRules::Clock c = DateTimeRules::RecorderClock(DateTimeRules::Now()(), model().clockOffset, format);
    date->setText(c.date);
    time->setText(c.time);
}

void CConfig_System_DateTime::CommitToModel()
{
    auto &g = model().general;
    g.dateFormat = DateTimeRules::FormatOf(dateFormat->text());
    g.timeDateEnable = Captions::FromOnOff(dateDisplay->text(), g.timeDateEnable);
    // A stored flag of 2 shows as ON and is written back as 1.
    g.syncFlag = ntp->text() == QLatin1String("OFF") ? 0 : 1;
}

void CConfig_System_DateTime::OnDateFormat()
{
    // The caption advances first because the clock is redrawn from it: after ASIA comes US,
    // FormatOf gives 1, and the date cell switches to month first.
    dateFormat->setText(DateTimeRules::NextFormat(dateFormat->text()));
    showClock(DateTimeRules::FormatOf(dateFormat->text()));
    update();
}

void CConfig_System_DateTime::OnDateDisplay()
{
    if (dateDisplay->text() == QLatin1String("OFF"))
        dateDisplay->setText(QStringLiteral("ON"));
    else if (dateDisplay->text() == QLatin1String("ON"))
        dateDisplay->setText(QStringLiteral("OFF"));
    dateDisplay->update();
}

// Switching off takes effect at once. Switching on is immediate when toolHosted is 1; otherwise
// the caption turns ON only after the host has answered in time with a result of 0.
void CConfig_System_DateTime::OnNtp()
{
    if (ntp->text() != QLatin1String("OFF")) {
        ntp->setText(QStringLiteral("OFF"));
        return ntp->update();
    }
    if (model().toolHosted == 1) {
        ntp->setText(QStringLiteral("ON"));
        return ntp->update();
    }
    if (!HostExists(model().toolHosted, HostRequestEvent::NtpSync))
        return;
    // Raised before the post, so the flag is already set whenever the host handles the request.
    model().hostWaitFlag = 1;
    PostHostRequest(model().toolHosted, HostRequestEvent::NtpSync);
    if (!HostWait::Wait(NtpWaitLimit())) {
        model().hostWaitFlag = 0;
        PickerRunner::Message(this, QMessageBox::Warning, tr("NTP"), HostWait::NoAnswerText());
        return;
    }
    if (model().ntpResult == 0)
        ntp->setText(QStringLiteral("ON"));
    ntp->update();
}

void CConfig_System_DateTime::OnHolidays()
{
    CConfig_Record_Schdule_Holiday editor(model(), this);
    if (PickerRunner::Run(editor) == PickerDialog::Ok)
        RefreshFromModel();
}

void CConfig_System_DateTime::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4080);
    // Paints the band behind the zone box, which sits inside its row at (229, 31) and would
    // otherwise show page background around its edges.
    p.fillRect(QRect(ClockX + ClockW + 1, ClockY + ClockH, ClockW, ClockH), ColorRef(0x321c04));
}

} // namespace corvo
