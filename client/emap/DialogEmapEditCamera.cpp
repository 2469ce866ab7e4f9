/*
 * Gives the shared item editor the camera form and the icon folder EMapSection names for camera
 * items.
 */
#include "client/emap/DialogEmapEditCamera.h"

#include "client/settings/EMapSection.h"
#include "client/emap/Ui_DialogEmapEditCamera.h"

DialogEmapEditCamera::DialogEmapEditCamera(QWidget *parent)
    : DialogEmapEdit(parent, std::make_unique<Ui_DialogEmapEditCamera>(),
                     settings::EMapSection::IconFolder(settings::VMEMapItemInfo::Camera))
{
}
