#pragma once

#include "websetup/WebSetupCommandLine.h"

#include <QDialog>
#include <QUrl>

namespace websetup {

class CWebBrowser2;

// The whole program: the recorder's own setup pages in a browser pane that fills the window.
class CRemoteSetupMB40NNDlg : public QDialog
{
    Q_OBJECT
public:
    CRemoteSetupMB40NNDlg(const WebSetupTarget &target, const QString &loginUrl, QWidget *parent = nullptr);

    CWebBrowser2 *browser() const { return m_browser; }

    void ShowAbout();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Enter and Esc belong to the page (a form submits, a menu closes); the window neither closes nor
    // presses a default button on them.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnInitDialog();

    CWebBrowser2 *m_browser;
    WebSetupTarget m_target;
    QUrl m_loginUrl;
};

} // namespace websetup
