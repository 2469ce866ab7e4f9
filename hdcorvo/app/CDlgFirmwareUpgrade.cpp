/*
 * Shows a transfer's progress as a bar and a percentage, and passes a wish to cancel on through
 * onCancel. SetProgress also controls visibility: 0 of 0 opens the window and -1 hides it. The
 * reject override does not call the base class, so the user's cancelling alone leaves the window
 * open.
 */
#include "hdcorvo/app/CDlgFirmwareUpgrade.h"

#include "hdcorvo/app/FirmwarePackage.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

CDlgFirmwareUpgrade::CDlgFirmwareUpgrade(QWidget *parent)
    : QDialog(parent), m_bar(new QProgressBar(this)), m_text(new QLabel(QStringLiteral("0 %"), this))
{
    setObjectName(QStringLiteral("CDlgFirmwareUpgrade"));
    setWindowTitle(tr("Firmware Upgrade"));
    setFixedSize(467, 80); // 311 x 49 dialog units
    auto *cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(381, 46, 75, 23);
    m_bar->setObjectName(QStringLiteral("1004"));
    m_bar->setGeometry(10, 11, 393, 23);
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_text->setObjectName(QStringLiteral("1005"));
    m_text->setGeometry(409, 11, 48, 23);
    m_text->setAlignment(Qt::AlignCenter);
    connect(cancel, &QPushButton::clicked, this, &CDlgFirmwareUpgrade::reject);
}

void CDlgFirmwareUpgrade::reject()
{
    // Cancel, Escape and the close box ask the recorder; the window goes when it confirms.
    if (onCancel)
        onCancel();
}

void CDlgFirmwareUpgrade::SetProgress(qint64 done, qint64 total)
{
    if (done == -1) {
        hide();
        return;
    }
    // 0 of 0 is settled here without asking Percent for a share of nothing. Negative counts are
    // raised to 0 first, because the unsigned cast would make them huge.
    const int percent = done == 0 && total == 0 ? 0 : FirmwarePackage::Percent(quint64(qMax<qint64>(0, done)),
                                                                                quint64(qMax<qint64>(0, total)));
    if (done == 0 && total == 0)
        show();
    // Progress may come for every few kilobytes; the eye needs no more than 30 pictures a second.
    const bool due = !m_lastPaint.isValid() || m_lastPaint.elapsed() >= 33 || percent == 100 || percent == 0;
    // 0 and 100 pass regardless of the time, so the start and the end are shown. A skipped call
    // leaves m_lastPaint alone, so the 33 ms count from the last real repaint.
    if (!due)
        return;
    m_lastPaint.start();
    m_bar->setValue(percent);
    m_text->setText(QStringLiteral("%1 %").arg(percent));
}

// Returns what was last painted, which can lag behind the latest SetProgress call.
QString CDlgFirmwareUpgrade::percentText() const
{
    return m_text->text();
}

int CDlgFirmwareUpgrade::percent() const
{
    return m_bar->value();
}
