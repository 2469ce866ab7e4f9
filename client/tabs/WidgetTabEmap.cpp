#include "client/tabs/WidgetTabEmap.h"

WidgetTabEmap::WidgetTabEmap(QWidget *parent)
    : VMTabPage(parent)
{
}

void WidgetTabEmap::CreateEmapCanvas(const QString &name, const settings::VMTabInfoEMap &emap)
{
    m_name = name;
    m_floating = emap.Floating;
}

void WidgetTabEmap::ReInitializeTab(const QString &name, const settings::VMTabInfoEMap &)
{
    m_name = name;
}

void WidgetTabEmap::SetEditMode(unsigned char mode, const settings::VMTabInfoEMap &)
{
    m_editMode = mode;
}
