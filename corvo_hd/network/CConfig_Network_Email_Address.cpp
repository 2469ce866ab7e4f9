/*
 * Edits the mail switch, the daily time window and the recipient list of the shared network
 * settings. The button texts are the page's only state: a click changes a text, CommitToModel
 * turns the texts into numbers, and RefreshFromModel reads the numbers back and decides which
 * buttons are usable. That order matters, because a refresh without a commit before it would wipe
 * what was typed. The time buttons work differently, as OnTime writes the picked time straight
 * into the model.
 */
#include "corvo_hd/network/CConfig_Network_Email_Address.h"

#include "corvo_hd/network/NetworkRules.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CConfig_Time.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPainter>

namespace corvo {

namespace {

// Four columns of 108 pixels from x = 10 end at 442, inside the 474-pixel page.
constexpr int AddressX = 10, AddressY = 4, AddressCW = 108, AddressH = 25;

} // namespace

CConfig_Network_Email_Address::CConfig_Network_Email_Address(ConfigModel &model, QWidget *parent)
    : ConfigPage(model, parent)
{
    setFixedSize(474, 237);
    const char *top[4] = {"SEND MAIL", "SCHEDULE", "FROM", "TO"};
    CImageButton **cells[4] = {&sendMail, &schedule, &from, &to};
    const char *initial[4] = {"OFF", "OFF", "00:00:00", "23:59:59"};
    // The widget ids follow no common step, so each table must stay in the same order as the cells
    // it numbers.
    const int cellIds[4] = {4286, 4287, 4288, 4289};
    for (int i = 0; i < 4; ++i) {
        CImageButton *l =
            CellStyle::Make(this, 4200 + i, tr(top[i]), QRect(AddressX + i * AddressCW, AddressY, AddressCW, AddressH),
                            CellStyle::Header);
        l->setEnabled(false);
        // The first and third corner flags mark the upper outer corners, the second and fourth the
        // lower ones, so header and value row together look like one block.
        l->SetCorners(i == 0, 0, i == 3, 0, 0);
        CImageButton *c = *cells[i] = CellStyle::Make(
            this, cellIds[i], QString::fromLatin1(initial[i]),
            QRect(AddressX + i * AddressCW, AddressY + AddressH, AddressCW, AddressH), CellStyle::Value);
        c->SetCorners(0, i == 0, 0, i == 3, 0);
    }
    // The list starts at y = 62, and its header plus six rows of 25 pixels end at 237, exactly the
    // page height. Another row would need a taller page.
    constexpr int AY = AddressY + 2 * AddressH + 8;
    CImageButton *no = CellStyle::Make(this, 4204, tr("NO."), QRect(AddressX, AY, 60, AddressH), CellStyle::Header);
    CImageButton *head = CellStyle::Make(this, 4205, tr("E-MAIL ADDRESS"),
                                         QRect(AddressX + 60, AY, 4 * AddressCW - 60, AddressH), CellStyle::Header);
    no->setEnabled(false);
    head->setEnabled(false);
    no->SetCorners(1, 0, 0, 0, 0);
    head->SetCorners(0, 0, 1, 0, 0);
    const int editIds[6] = {4313, 1635, 1636, 1637, 1638, 1639};
    for (int r = 0; r < 6; ++r) {
        CImageButton *n = CellStyle::Make(this, 4206 + r, QString::number(r + 1),
                                          QRect(AddressX, AY + (r + 1) * AddressH, 60, AddressH), CellStyle::Header);
        n->setEnabled(false);
        n->SetCorners(0, r == 5, 0, 0, 0);
        QLineEdit *e = address[size_t(r)] = new QLineEdit(this);
        e->setObjectName(QStringLiteral("control%1").arg(editIds[r]));
        e->setGeometry(AddressX + 62, AY + (r + 1) * AddressH + 2, 4 * AddressCW - 64, 21);
    }
    connect(sendMail, &QPushButton::clicked, this, &CConfig_Network_Email_Address::OnSendMail);
    connect(schedule, &QPushButton::clicked, this, &CConfig_Network_Email_Address::OnSchedule);
    connect(from, &QPushButton::clicked, this, [this] { OnTime(true); });
    connect(to, &QPushButton::clicked, this, [this] { OnTime(false); });
}

// Shows the model and derives what may be clicked. SCHEDULE needs mail to be on, and the two times
// need the schedule as well. The ON and OFF texts are not translated, because CommitToModel
// compares them literally.
void CConfig_Network_Email_Address::RefreshFromModel()
{
    const auto &n = model().network;
    const bool sending = n.sendEmailOn != 0;
    sendMail->setText(sending ? QStringLiteral("ON") : QStringLiteral("OFF"));
    schedule->setEnabled(sending);
    const bool timed = n.emailSchedule != 0;
    schedule->setText(timed ? QStringLiteral("ON") : QStringLiteral("OFF"));
    // Any nonzero sendEmailOn shows as ON, but the times open only for exactly 1. With sendEmailOn
    // = 2 and a schedule set, both time buttons stay disabled.
    const bool window = sending && timed && n.sendEmailOn == 1;
    from->setEnabled(window);
    to->setEnabled(window);
    from->setText(NetworkRules::TimeText(n.emailFrom));
    to->setText(NetworkRules::TimeText(n.emailTo));
    for (int i = 0; i < 6; ++i)
        address[size_t(i)]->setText(n.emailAddress[size_t(i)]);
    update();
}

void CConfig_Network_Email_Address::commitAddresses()
{
    for (int i = 0; i < 6; ++i)
        model().network.emailAddress[size_t(i)] = address[size_t(i)]->text();
}

// Any text other than OFF counts as on, so a stored switch value such as 2 is written back as 1.
void CConfig_Network_Email_Address::CommitToModel()
{
    auto &n = model().network;
    n.sendEmailOn = sendMail->text() == QLatin1String("OFF") ? 0 : 1;
    n.emailSchedule = schedule->text() == QLatin1String("OFF") ? 0 : 1;
    n.emailFrom = NetworkRules::TimeValue(from->text());
    n.emailTo = NetworkRules::TimeValue(to->text());
    commitAddresses();
}

// The new text comes from the model, not from the button. A stored 1 becomes OFF and anything else
// becomes ON, then the commit stores it and the refresh updates the buttons that depend on it.
void CConfig_Network_Email_Address::OnSendMail()
{
    sendMail->setText(model().network.sendEmailOn == 1 ? QStringLiteral("OFF") : QStringLiteral("ON"));
    CommitToModel();
    RefreshFromModel();
}

void CConfig_Network_Email_Address::OnSchedule()
{
    schedule->setText(model().network.emailSchedule == 1 ? QStringLiteral("OFF") : QStringLiteral("ON"));
    CommitToModel();
    RefreshFromModel();
}

// Times are stored as one decimal number HHMMSS, so 183005 splits into 18, 30 and 5. The result
// goes directly into the model through the reference, and the refresh then rebuilds the button
// text. After a cancel the stored time is unchanged.
void CConfig_Network_Email_Address::OnTime(bool isFrom)
{
    int &value = isFrom ? model().network.emailFrom : model().network.emailTo;
    // Typed recipients are kept: the page shows the model again after the picker.
    commitAddresses();
    CConfig_Time picker;
    // Each part is clamped to its range so that QTime is valid whatever is stored: 256199 gives
    // 23:59:59 instead of an invalid time.
    const QTime t(qBound(0, value / 10000, 23), qBound(0, value / 100 % 100, 59), qBound(0, value % 100, 59));
    // The picker works in seconds since the epoch, so today's date is only a carrier and is
    // dropped again when the time is read back.
    picker.time = QDateTime(QDate::currentDate(), t).toSecsSinceEpoch();
    if (PickerRunner::Run(picker) == PickerDialog::Ok) {
        const QTime chosen = QDateTime::fromSecsSinceEpoch(picker.time).time();
        value = chosen.hour() * 10000 + chosen.minute() * 100 + chosen.second();
    }
    RefreshFromModel();
}

void CConfig_Network_Email_Address::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, 4080);
    // Dark ground behind the address column. The edits are inset by 2 pixels on each side, so it
    // shows as a frame around them.
    p.fillRect(QRect(AddressX + 60, AddressY + 2 * AddressH + 8 + AddressH, 4 * AddressCW - 60, 6 * AddressH),
               ColorRef(0x321c04));
}

} // namespace corvo
