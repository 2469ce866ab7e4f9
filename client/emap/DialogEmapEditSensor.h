#pragma once

#include "client/emap/DialogEmapEdit.h"

// The editor of a sensor item on the E-map.
class DialogEmapEditSensor : public DialogEmapEdit
{
    Q_OBJECT

public:
    explicit DialogEmapEditSensor(QWidget *parent = nullptr);

protected:
    QString EditTitle() const override { return tr("%1 Sensor Icon Edit Mode"); }
};
