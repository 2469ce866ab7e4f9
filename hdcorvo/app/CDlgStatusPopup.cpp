/*
 * A frameless window that stays on top and shows one centred line of text, which a timer can hide
 * again.
 */
#include "hdcorvo/app/CDlgStatusPopup.h"

#include <QHBoxLayout>
#include <QLabel>

CDlgStatusPopup::CDlgStatusPopup(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_label(new QLabel(QStringLiteral(" "), this))
{
    setObjectName(QStringLiteral("CDlgStatusPopup"));
    m_label->setObjectName(QStringLiteral("1001"));
    m_label->setAlignment(Qt::AlignCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_label);
    setFixedSize(658, 44); // 376 x 23 dialog units
    setStyleSheet(QStringLiteral("CDlgStatusPopup { border: 1px solid palette(dark); }"));
    // One hide for each start; a repeating timer would also hide the window when it is shown again
    // later.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void CDlgStatusPopup::setText(const QString &text)
{
    m_label->setText(text);
}

QString CDlgStatusPopup::text() const
{
    return m_label->text();
}

// Starting a running timer begins its count anew, so the time runs from the latest call: 3 seconds
// become 3000 ms.
void CDlgStatusPopup::startHideTimer(int seconds)
{
    if (seconds > 0)
        m_timer.start(seconds * 1000);
}
