/*
 * Wraps a web view in a plain widget with its own in-memory profile. The view's context menu feeds
 * the about signal, and Navigate() lets one acceptable address through.
 */
#include "websetup/CWebBrowser2.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace websetup {

namespace {

class SetupView : public QWebEngineView
{
public:
    SetupView(CWebBrowser2 *owner) : QWebEngineView(owner), m_owner(owner) {}

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = createStandardContextMenu();
        // popup() returns at once, so the menu has to delete itself when closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        // SetupView has no Q_OBJECT, so the text is looked up in CWebBrowser2's translation
        // context.
        menu->addAction(CWebBrowser2::tr("RemoteSetupMB40NN 정보(&A)..."), m_owner, &CWebBrowser2::aboutRequested);
        menu->popup(event->globalPos());
    }

private:
    CWebBrowser2 *m_owner;
};

} // namespace

CWebBrowser2::CWebBrowser2(QWidget *parent) : QWidget(parent)
{
    // A profile without a storage name is off the record: it keeps cache and cookies in memory only.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_view = new SetupView(this);
    // The view is the page's parent, so deleting the view deletes the page too.
    m_view->setPage(new QWebEnginePage(m_profile, m_view));
}

// Left to QObject, children are deleted in creation order, which would take the profile first.
CWebBrowser2::~CWebBrowser2()
{
    // The page must go before the profile it was made with.
    delete m_view;
}

bool CWebBrowser2::IsLoadable(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool CWebBrowser2::Navigate(const QUrl &url)
{
    if (m_navigated || !IsLoadable(url))
        return false;
    // Set only after the check, so a refused address does not use up the one load.
    m_navigated = true;
    m_view->load(url);
    return true;
}

void CWebBrowser2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
}

} // namespace websetup
