#pragma once

// Every page kind the container builds.
#include "client/tabs/WidgetTabLive.h"
#include "client/tabs/WidgetTabLiveSingle.h"
#include "client/tabs/WidgetTabEventView.h"
#include "client/tabs/WidgetTabEmap.h"
#include "client/tabs/WidgetTabBackup.h"
