/*
 * The event action page fixed to kind 0, motion; EventActionPage does the work.
 */
#pragma once

#include "corvo_hd/event/EventActionPage.h"

namespace corvo {

class CConfig_Event_Motion_Action : public EventActionPage
{
    Q_OBJECT
public:
    CConfig_Event_Motion_Action(ConfigModel &model, QWidget *parent) : EventActionPage(model, parent, 0) {}
};

} // namespace corvo
