/*
 * Shows a dialog for the four receiver addresses and one sender address kept in the event record's
 * e-mail group. The constructor fills the boxes from the record, and only cmd_ok_Click, reached by
 * the OK button or Enter, writes them back. Cancel closes the dialog without touching the record.
 * The record is held by reference, so it has to outlive the dialog, and accepted texts are in it
 * as soon as the dialog closes.
 */
#include "fastrig_m4/dialogs/EmailAddressSetting.h"

#include "fastrig_common/KeyFilters.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormWindow.h"
#include "fastrig_common/forms/TextBoxFilter.h"
#include "fastrig_m4/M4EventRecord.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kAddressWidth = 32;
// Both offsets count from the start of the e-mail group, so EmailAt() has to be added; it varies
// with the channel count.
constexpr int kReceiveAt = M4EventRecord::ReceiveAddress;
constexpr int kSendAt = M4EventRecord::SendAddress;

QGroupBox *frame(QWidget *parent, const char *name, const QString &title, int textId)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(QLatin1String(name));
    // The tag ties the widget to a text number for FormLanguage; the title passed in is what shows
    // until a language is applied.
    FormLanguage::SetTag(f, textId);
    return f;
}

QLineEdit *addressBox(QWidget *parent, const QString &name, const QString &stored)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    // One character less than the field's 32 bytes; set before the stored text, so that text is
    // held to the limit as well.
    box->setMaxLength(kAddressWidth - 1);
    box->setText(stored);
    TextBoxFilter::Install(box, &KeyFilters::IsTextKey);
    return box;
}
} // namespace

EmailAddressSetting::EmailAddressSetting(M4EventRecord &event, int launchFlag, int languageId, bool languageLoaded,
                                         QWidget *parent)
    : QDialog(parent), m_event(event), m_launchFlag(launchFlag)
{
    setObjectName(QStringLiteral("EmailAddressSetting"));
    setWindowTitle(tr("E-Mail Address Setting"));
    FormLanguage::SetTag(this, 291);
    FormWindow::SetFormIcon(this);
    const int email = event.EmailAt();

    auto *layout = new QVBoxLayout(this);
    QGroupBox *outer = frame(this, "Frame1", tr("E-Mail Address Setting"), 291);
    auto *outerLayout = new QVBoxLayout(outer);
    QGroupBox *receivers = frame(outer, "Frame2", tr("Receiver Address"), 173);
    auto *rg = new QGridLayout(receivers);
    for (int i = 0; i < 4; ++i) {
        rg->addWidget(new QLabel(QStringLiteral("%1 >>").arg(i + 1), receivers), i, 0);
        // With four channels the group starts at 192, so the third receiver (i = 2) is read from
        // 192 + 4 + 64 = 260.
        m_receivers[i] = addressBox(receivers, QStringLiteral("txtEmailAddress_Receive(%1)").arg(i),
                                    event.Text(email + kReceiveAt + kAddressWidth * i, kAddressWidth));
        rg->addWidget(m_receivers[i], i, 1);
    }
    outerLayout->addWidget(receivers);
    QGroupBox *sender = frame(outer, "Frame3", tr("Sender Address"), 228);
    auto *sg = new QGridLayout(sender);
    sg->addWidget(new QLabel(QStringLiteral("1 >>"), sender), 0, 0);
    m_sender = addressBox(sender, QStringLiteral("txtEmailAddress_Send"), event.Text(email + kSendAt, kAddressWidth));
    sg->addWidget(m_sender, 0, 1);
    outerLayout->addWidget(sender);
    layout->addWidget(outer, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmd_OK"));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    FormLanguage::SetTag(cancel, 234);
    for (QPushButton *b : {ok, cancel}) {
        // Keeps either button from becoming the dialog's automatic default; Enter that reaches the
        // dialog is handled in keyPressEvent.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &EmailAddressSetting::cmd_ok_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Runs once all tagged widgets exist, and before the size hint is taken, since other texts may
    // need more room.
    if (languageLoaded)
        FormLanguage::ApplyLanguage(languageId, this);
    // The designed size, or more where this system's font needs more room for the five boxes.
    const QSize hint = sizeHint();
    // Sizes are passed in units of 15 to a pixel: 4425 by 3720 is 295 by 248 pixels, and a hint
    // 300 pixels wide raises the width to 4500.
    FormWindow::FixAndCentre(this, qMax(4425, hint.width() * 15), qMax(3720, hint.height() * 15));
}

void EmailAddressSetting::cmd_ok_Click()
{
    // The offsets and width are those the constructor read from, so each box returns to its own
    // field; an empty box clears its address.
    const int email = m_event.EmailAt();
    for (int i = 0; i < 4; ++i)
        m_event.SetText(email + kReceiveAt + kAddressWidth * i, kAddressWidth,
                        m_receivers[i]->text().left(kAddressWidth - 1));
    m_event.SetText(email + kSendAt, kAddressWidth, m_sender->text().left(kAddressWidth - 1));
    accept();
}

void EmailAddressSetting::keyPressEvent(QKeyEvent *event)
{
    // Both Enter keys act as OK and stop here, so QDialog does not handle them a second time;
    // other keys, Escape among them, keep their usual effect.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmd_ok_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EmailAddressSetting::showEvent(QShowEvent *event)
{
    // Done on each show, with the launch flag kept from the constructor, before the base class
    // handles the event.
    FormWindow::KeepOnTop(this, m_launchFlag);
    QDialog::showEvent(event);
}
