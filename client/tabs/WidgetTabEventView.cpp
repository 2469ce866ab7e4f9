#include "client/tabs/WidgetTabEventView.h"

void WidgetTabEventView::InitializeTab(const QString &name, const settings::VMTabInfoLive &live,
                                       const QList<DEVICEINFO> *, int width, int height)
{
    WidgetTabLive::InitializeTab(name, live, width, height);
}

void WidgetTabEventView::ReInitializeTab(const QString &name, const settings::VMTabInfoLive &live,
                                         const QList<DEVICEINFO> *)
{
    WidgetTabLive::ReInitializeTab(name, live);
}
