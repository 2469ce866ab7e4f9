/*
 * Defines the lcViewControls category, which by default passes info and above.
 */
#include "client/screen/ViewControlsLog.h"

Q_LOGGING_CATEGORY(lcViewControls, "tessar.screen.controls", QtInfoMsg)
