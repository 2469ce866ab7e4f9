/*
 * Raises the tab button's request, passing the page so the container can find its entry.
 */
#include "client/tabs/VMTabPage.h"

VMTabPage::VMTabPage(QWidget *parent)
    : QWidget(parent)
{
}

void VMTabPage::sl_RightButtonClick()
{
    emit sig_RightButtonClicked(this);
}
