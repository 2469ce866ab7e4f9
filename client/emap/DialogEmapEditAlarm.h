#pragma once

#include "client/emap/DialogEmapEdit.h"

// The editor of a alarm item on the E-map.
class DialogEmapEditAlarm : public DialogEmapEdit
{
    Q_OBJECT

public:
    explicit DialogEmapEditAlarm(QWidget *parent = nullptr);

protected:
    QString EditTitle() const override { return tr("%1 Alarm Icon Edit Mode"); }
};
