/*
 * Defines the player's logging category; its debug and info messages are off by default.
 */
#include "player/PlayerLog.h"

Q_LOGGING_CATEGORY(lcPlayer, "tessar.player", QtWarningMsg)
