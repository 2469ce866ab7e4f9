/*
 * Shows a progress bar that moves by timer, not by measured progress, while a disk is formatted.
 * SetProgress(0) shows the popup, starts the timer and disables the panel; 100 or -1 stops the
 * timer, reports the result, hides the popup and enables the panel again. Each start therefore
 * needs one of those two endings.
 */
#include "corvo_hd/system/CDlgStorageInit.h"

#include "corvo_hd/widgets/PickerRunner.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace corvo {

CDlgStorageInit::CDlgStorageInit(QWidget *panel)
    : QDialog(panel, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_panel(panel), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("storagePopup"));
    setWindowTitle(tr("Storage Install"));
    setFixedSize(280, 80);
    auto *text = new QLabel(tr("Storage Initializing. Wait a minutes."), this);
    text->setGeometry(10, 6, 260, 20);
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("control4573"));
    bar->setGeometry(10, 30, 260, 18);
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    percent = new QLabel(this);
    percent->setObjectName(QStringLiteral("control4574"));
    percent->setGeometry(10, 52, 260, 20);
    percent->setAlignment(Qt::AlignCenter);
    showPosition(0);
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &CDlgStorageInit::OnTimer);
}

// Finds the popup by the object name the constructor sets, so the two strings must stay equal.
CDlgStorageInit *CDlgStorageInit::ForPanel(QWidget *panel)
{
    if (auto *existing = panel->findChild<CDlgStorageInit *>(QStringLiteral("storagePopup"), Qt::FindDirectChildrenOnly))
        return existing;
    return new CDlgStorageInit(panel);
}

void CDlgStorageInit::showPosition(int value)
{
    bar->setValue(value);
    percent->setText(QStringLiteral("%1 %").arg(value));
}

// Stops at 99, after about 20 s of 200 ms steps, so 100 can only come from SetProgress.
void CDlgStorageInit::OnTimer()
{
    const int p = bar->value();
    if (p < 99)
        showPosition(p + 1);
}

void CDlgStorageInit::SetProgress(int value)
{
    // The timer stops first, so the bar stands still behind the notice.
    const auto finish = [this](const QString &text) {
        m_timer->stop();
        PickerRunner::Message(this, QMessageBox::Information, tr("Notify"), text);
        hide();
        m_panel->setEnabled(true);
    };
    if (value == -1)
        return finish(tr("Initialize Fail"));
    showPosition(value);
    if (value == 0) {
        show();
        m_timer->start();
        m_panel->setEnabled(false);
    } else if (value == 100) {
        finish(tr("Initialize Success"));
    }
}

void CDlgStorageInit::keyPressEvent(QKeyEvent *event) { event->accept(); }

void CDlgStorageInit::closeEvent(QCloseEvent *event) { event->ignore(); }

} // namespace corvo
