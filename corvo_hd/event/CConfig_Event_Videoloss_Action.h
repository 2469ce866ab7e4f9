/*
 * The event action page fixed to kind 2, video loss; EventActionPage does the work.
 */
#pragma once

#include "corvo_hd/event/EventActionPage.h"

namespace corvo {

class CConfig_Event_Videoloss_Action : public EventActionPage
{
    Q_OBJECT
public:
    CConfig_Event_Videoloss_Action(ConfigModel &model, QWidget *parent) : EventActionPage(model, parent, 2) {}
};

} // namespace corvo
