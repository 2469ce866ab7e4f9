#include "client/tabs/VMTabWidget.h"

#include "client/screen/QDrawScreen.h"

#include <QLabel>
#include <QTabBar>

VMTabWidget::VMTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("VMTabWidget"));
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_iCurrent;
        m_iCurrent = index;
        emit sig_ChangeTabSelect(previous, index);
    });
}

QWidget *VMTabWidget::makePage(const settings::VMTabInfo &tab)
{
    if (tab.Type == settings::TAB_TYPE_MULTI_LIVE || tab.Type == settings::TAB_TYPE_SINGLE_LIVE
        || tab.Type == settings::TAB_TYPE_EVENT_VIEW) {
        auto *screen = new QDrawScreen;
        screen->ChangeLayout(tab.Type == settings::TAB_TYPE_MULTI_LIVE ? tab.Live.Layout : settings::TAB_LAYOUT_4X4,
                             true, 0);
        return screen;
    }
    auto *label = new QLabel(tr("This page is not available yet."));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void VMTabWidget::InitializeTabs(const QList<settings::VMTabInfo> &tabs)
{
    const QSignalBlocker block(this);
    clear();
    m_types.clear();
    for (const settings::VMTabInfo &tab : tabs) {
        if (tab.Type == settings::TAB_TYPE_ADD)
            continue;
        addTab(makePage(tab), QString::fromUtf8(tab.name()));
        m_types.append(tab.Type);
    }
    m_iCurrent = currentIndex();
    m_bInitialized = true;
}

void VMTabWidget::SetFullScreen(int index, bool fullScreen, int)
{
    // Full screen of one page: the bar of the other tabs goes while the page fills the window.
    tabBar()->setVisible(!fullScreen);
    if (fullScreen && index >= 0 && index < count())
        setCurrentIndex(index);
}
