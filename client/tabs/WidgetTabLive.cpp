#include "client/tabs/WidgetTabLive.h"

#include "client/screen/QDrawScreen.h"

#include <QVBoxLayout>

WidgetTabLive::WidgetTabLive(QWidget *parent)
    : VMTabPage(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_screen = new QDrawScreen(this);
    layout->addWidget(m_screen);
}

void WidgetTabLive::InitializeTab(const QString &, const settings::VMTabInfoLive &live, int, int)
{
    m_live = live;
    m_screen->ChangeLayout(live.Layout, true, 0);
}

void WidgetTabLive::ReInitializeTab(const QString &, const settings::VMTabInfoLive &live)
{
    m_live = live;
    m_screen->ChangeLayout(live.Layout, true, 0);
}

void WidgetTabLive::ChangeLayout(int layout, bool keep, int page)
{
    m_live.Layout = layout;
    m_screen->ChangeLayout(layout, keep, page);
}
