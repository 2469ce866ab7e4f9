#include "client/tabs/WidgetTabLive.h"

WidgetTabLive::WidgetTabLive(QWidget *parent)
    : VMTabPage(parent)
{
}

void WidgetTabLive::InitializeTab(const QString &, const settings::VMTabInfoLive &live, int, int)
{
    m_live = live;
}

void WidgetTabLive::ReInitializeTab(const QString &, const settings::VMTabInfoLive &live)
{
    m_live = live;
}
