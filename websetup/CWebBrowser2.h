#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineProfile;
class QWebEngineView;

namespace websetup {

// The browser pane of the setup window. The login URL carries the device user and password in its query,
// so the pane browses off the record: no history, no disk cache and no cookie outlive the window.
class CWebBrowser2 : public QWidget
{
    Q_OBJECT
public:
    explicit CWebBrowser2(QWidget *parent = nullptr);
    ~CWebBrowser2() override;

    // Loads the page once. Only http and https addresses are opened (the launcher sends nothing else);
    // anything else leaves the pane empty. Returns whether a load was started.
    bool Navigate(const QUrl &url);

    static bool IsLoadable(const QUrl &url);

    QWebEngineView *view() const { return m_view; }
    QWebEngineProfile *profile() const { return m_profile; }

signals:
    // A context-menu entry of the page asks for the about box (there is no system menu to hold it).
    void aboutRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWebEngineProfile *m_profile = nullptr;
    QWebEngineView *m_view = nullptr;
    bool m_navigated = false;
};

} // namespace websetup
