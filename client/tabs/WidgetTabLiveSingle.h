#pragma once

#include "client/tabs/WidgetTabLive.h"

// The single-device live page as the container sees it.
class WidgetTabLiveSingle : public WidgetTabLive
{
    Q_OBJECT

public:
    using WidgetTabLive::WidgetTabLive;
};
