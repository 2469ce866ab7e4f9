#pragma once

#include "client/tabs/VMTabPage.h"

class QDrawScreen;

// A multi-camera live page as the container sees it: it keeps the live block it was given and shows its
// screen grid in that layout. The page's own controls come with the live pages.
class WidgetTabLive : public VMTabPage
{
    Q_OBJECT

public:
    explicit WidgetTabLive(QWidget *parent = nullptr);
    virtual void InitializeTab(const QString &name, const settings::VMTabInfoLive &live, int width, int height);
    virtual void ReInitializeTab(const QString &name, const settings::VMTabInfoLive &live);
    void ChangeLayout(int layout, bool keep, int page) override;
    const settings::VMTabInfoLive &Live() const { return m_live; }
    QDrawScreen *Screen() const { return m_screen; }

private:
    settings::VMTabInfoLive m_live{};
    QDrawScreen *m_screen = nullptr;
};
