/*
 * Signals a right click only while the setup right is held.
 */
#include "client/tabs/WidgetTabNew.h"

WidgetTabNew::WidgetTabNew(QWidget *parent)
    : VMTabPage(parent)
{
}

void WidgetTabNew::sl_RightButtonClick()
{
    if (SetupAuthority())
        emit sig_RightButtonClicked(this);
}
