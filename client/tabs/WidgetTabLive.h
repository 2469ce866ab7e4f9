#pragma once

#include "client/tabs/VMTabPage.h"

// A multi-camera live page as the container sees it: it keeps the live block it was given. The screen
// and the page's own controls come with the live pages.
class WidgetTabLive : public VMTabPage
{
    Q_OBJECT

public:
    explicit WidgetTabLive(QWidget *parent = nullptr);
    virtual void InitializeTab(const QString &name, const settings::VMTabInfoLive &live, int width, int height);
    virtual void ReInitializeTab(const QString &name, const settings::VMTabInfoLive &live);
    const settings::VMTabInfoLive &Live() const { return m_live; }

private:
    settings::VMTabInfoLive m_live{};
};
