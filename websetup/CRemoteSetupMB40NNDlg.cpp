/*
 * Ties the browser pane to the window: the constructor creates the pane, wires its about request
 * and then starts the single page load. After that the window only keeps the pane at full size and
 * holds back keys that QDialog would act on.
 */
#include "websetup/CRemoteSetupMB40NNDlg.h"

#include "websetup/CAboutDlg.h"
#include "websetup/CWebBrowser2.h"
#include "websetup/WebSetupIcon.h"

#include <QKeyEvent>

namespace websetup {

// Strict parsing does not repair a malformed address; it ends up invalid and nothing is loaded.
CRemoteSetupMB40NNDlg::CRemoteSetupMB40NNDlg(const WebSetupTarget &target, const QString &loginUrl, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_browser(new CWebBrowser2(this)), m_target(target), m_loginUrl(loginUrl, QUrl::StrictMode)
{
    setObjectName(QStringLiteral("CRemoteSetupMB40NNDlg"));
    m_browser->setObjectName(QStringLiteral("CWebBrowser2"));
    resize(1020, 610);
    connect(m_browser, &CWebBrowser2::aboutRequested, this, &CRemoteSetupMB40NNDlg::ShowAbout);
    OnInitDialog();
}

void CRemoteSetupMB40NNDlg::OnInitDialog()
{
    setWindowIcon(WebSetupIcon());
    // The title shows who is being set up, never the login address (it carries the password).
    setWindowTitle(QStringLiteral("%1 - %2").arg(m_target.title, m_target.name));
    if (!m_loginUrl.isEmpty())
        m_browser->Navigate(m_loginUrl);
}

void CRemoteSetupMB40NNDlg::ShowAbout()
{
    CAboutDlg about(this);
    about.exec();
}

void CRemoteSetupMB40NNDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // No layout manages the pane, so it has to follow the window here.
    m_browser->setGeometry(rect());
}

void CRemoteSetupMB40NNDlg::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returning without QDialog's handler is what keeps Esc from rejecting the dialog.
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace websetup
