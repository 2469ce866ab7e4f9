/*
 * The event input page fixed to video loss; EventInputPage supplies the rest of it.
 */
#pragma once

#include "corvo_hd/event/EventInputPage.h"

namespace corvo {

class CConfig_Event_Videoloss_Input : public EventInputPage
{
    Q_OBJECT
public:
    CConfig_Event_Videoloss_Input(ConfigModel &model, QWidget *parent) : EventInputPage(model, parent, VideoLoss) {}
};

} // namespace corvo
