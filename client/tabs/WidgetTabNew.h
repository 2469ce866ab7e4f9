#pragma once

#include "client/tabs/VMTabPage.h"

// The "+" page: shows nothing; its tab carries the button that asks for a new tab.
class WidgetTabNew : public VMTabPage
{
    Q_OBJECT

public:
    explicit WidgetTabNew(QWidget *parent = nullptr);

public slots:
    // Only an operator with the setup right may add tabs.
    void sl_RightButtonClick() override;
};
