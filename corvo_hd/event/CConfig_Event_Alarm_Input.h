/*
 * The event input page fixed to alarm inputs; EventInputPage supplies the behaviour.
 */
#pragma once

#include "corvo_hd/event/EventInputPage.h"

namespace corvo {

class CConfig_Event_Alarm_Input : public EventInputPage
{
    Q_OBJECT
public:
    CConfig_Event_Alarm_Input(ConfigModel &model, QWidget *parent) : EventInputPage(model, parent, AlarmIn) {}
};

} // namespace corvo
