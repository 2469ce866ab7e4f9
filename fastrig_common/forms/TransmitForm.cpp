/*
 * Shows the progress of a running transfer in a modal window without a close button. The transfer
 * code drives it through SetCaption and SetProgress, and the launch flag is kept until the window
 * is shown.
 */
#include "fastrig_common/forms/TransmitForm.h"

#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_common/forms/FormWindow.h"

#include <QKeyEvent>
#include <QProgressBar>

using FormWindow::Twips;

TransmitForm::TransmitForm(int launchFlag, int languageId, bool languageLoaded, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_launchFlag(launchFlag)
{
    setObjectName(QStringLiteral("TransmitForm"));
    setWindowTitle(tr("Read from DVR"));
    FormLanguage::SetTag(this, 245);
    setModal(true);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setGeometry(Twips(120), Twips(240), Twips(4560), Twips(375));
    m_progress->setTextVisible(false);
    FormWindow::FixAndCentre(this, 4800, 900);
    // Runs last, once the progress bar and the title's tag exist.
    if (languageLoaded)
        FormLanguage::ApplyLanguage(languageId, this);
}

void TransmitForm::SetCaption(const QString &caption) { setWindowTitle(caption); }

// The maximum is at least 1, because a QProgressBar with the range 0 to 0 turns into a busy
// indicator. It is set before the value, which is clamped to it: (5, 0) shows 1 of 1, and (-3, 10)
// shows 0 of 10.
void TransmitForm::SetProgress(int value, int maximum)
{
    m_progress->setMaximum(qMax(1, maximum));
    m_progress->setValue(qBound(0, value, m_progress->maximum()));
}

void TransmitForm::showEvent(QShowEvent *event)
{
    // Applied at each show event, before the base class handles it.
    FormWindow::KeepOnTop(this, m_launchFlag);
    QDialog::showEvent(event);
}

void TransmitForm::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the window while the transfer goes on; only the transfer ends it.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
