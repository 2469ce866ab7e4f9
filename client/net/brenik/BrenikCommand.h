#pragma once

#include <QtGlobal>

// Command codes of the Brenik frames (byte 6) that the client sends or handles.
enum BrenikCommand : quint8 {
    COMMAND_REQ_OPEN = 1,
    COMMAND_SVC_LEVEL = 2,
    COMMAND_STOP_LIVE_VIDEO = 4,
    COMMAND_VALID_CHANS = 5,
    COMMAND_REQ_PTZ_TYPE = 6,
    COMMAND_RES_PTZ_TYPE = 7,
    COMMAND_CONTROL_PTZ = 8,
    COMMAND_REQ_MODEL_INFO = 28,
    COMMAND_MODEL_INFO = 29,
    COMMAND_REQ_INFO_FILE = 32,
    COMMAND_RES_INFO_FILE = 33,
    COMMAND_REQ_DVR_STATUS = 34,
    COMMAND_RES_DVR_STATUS = 35,
    COMMAND_CONTROL_RELAY = 39,
    COMMAND_LIVE_DATA = 41,
    COMMAND_REQ_CAMERA_NAME = 46,
    COMMAND_RES_CAMERA_NAME = 47,
    COMMAND_REQ_LIVE_AUDIO = 61,
    COMMAND_STOP_LIVE_AUDIO = 62,
    COMMAND_TWOWAY_AUDIO_START = 63,
    COMMAND_TWOWAY_AUDIO_END = 64,
    COMMAND_STATUS_AUDIO_DEC = 65,
    COMMAND_REQ_STORAGE_INFO = 71,
    COMMAND_RES_STORAGE_INFO_EXT = 82,
    COMMAND_RES_SSF_DATA2 = 103,
    COMMAND_REQ_AUDIO_MAP = 115,
    COMMAND_RES_AUDIO_MAP = 116,
    COMMAND_REQ_LIVE_VIDEO_EXT = 135,
    COMMAND_MAX_XMIT_COUNT = 141,
    COMMAND_PLAYBACK_CONTROL_EXT = 149,
    COMMAND_PLAYBACK_DATA_INFO = 151,
    COMMAND_REQ_CAMERA_VALUES = 172,
    COMMAND_RES_CAMERA_VALUES = 173,
};

namespace BrenikCommandTable {
// The protocol's name of a code, or null for a code the protocol does not name.
const char* name(quint8 code);
// True for the codes a recorder may send: the named ones and the camera-values pair.
bool isKnown(quint8 code);
}
