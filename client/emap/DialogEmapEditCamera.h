#pragma once

#include "client/emap/DialogEmapEdit.h"

// The editor of a camera item on the E-map.
class DialogEmapEditCamera : public DialogEmapEdit
{
    Q_OBJECT

public:
    explicit DialogEmapEditCamera(QWidget *parent = nullptr);

protected:
    QString EditTitle() const override { return tr("%1 Camera Icon Edit Mode"); }
};
