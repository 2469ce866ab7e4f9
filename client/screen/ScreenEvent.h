#pragma once

// Codes of QDrawScreen::sig_ScreenEvent(iEventType, iValue1, iValue2, iValue3).
enum SCREEN_EVENT {
  SME_RIGHT_PRESS = 0,
  SME_CONTEXT_MENU = 1,
  SME_RIGHT_DOUBLECLICK = 2,
  SME_PRESS = 3,
  SME_RELEASE = 4,
  SME_DOUBLECLICK = 5,
  SME_SCREEN_LAYOUT_CHANGED = 6,
  SME_SCREEN_LAYOUT_CHANGING = 7,
  SME_PTZ_MODE = 8,
  SME_PTZ_CONTROL = 9,
  SME_AUDIO_CLICK = 10,
  SME_SCREEN_RESIZE = 11,
  SME_ZOOM_CHANGED = 12,  // player mode only: the wheel changed the zoom of the selected tile (iValue1)
};

// PTZ codes carried in iValue2 of SME_PTZ_CONTROL.
enum SCREEN_PTZ_CODE {
  SPTZ_LEFT = 1,
  SPTZ_RIGHT = 2,
  SPTZ_UP = 3,
  SPTZ_DOWN = 4,
  SPTZ_WHEEL_FORWARD = 7,
  SPTZ_WHEEL_BACKWARD = 8,
  SPTZ_STOP = 32,
  SPTZ_WHEEL_STOP = 35,
};
