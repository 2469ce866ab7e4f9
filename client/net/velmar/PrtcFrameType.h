#pragma once

#include <QtGlobal>

// Frame types of the PRTC protocol; REQ runs from client to recorder, RSP from recorder to client.
enum PrtcFrameType : quint16 {
    VLM_COMM_REQ_LOGIN = 1,
    VLM_COMM_RSP_LOGIN = 2,
    VLM_COMM_RSP_STATUS = 3,
    VLM_COMM_REQ_LIVE_STREAM = 4,
    VLM_COMM_RSP_LIVE_VIDEO = 5,
    VLM_COMM_RSP_LIVE_AUDIO = 6,
    VLM_COMM_REQ_DVR_STATUS = 7,
    VLM_COMM_RSP_DVR_STATUS = 8,
    VLM_COMM_REQ_MONTH_OF_DAY = 9,
    VLM_COMM_RSP_MONTH_OF_DAY = 10,
    VLM_COMM_REQ_DAY_OF_HOUR = 11,
    VLM_COMM_RSP_DAY_OF_HOURS = 12,
    VLM_COMM_REQ_PLAY_CONTROL = 14,
    VLM_COMM_RSP_PLAY_VIDEO = 15,
    VLM_COMM_RSP_PLAY_AUDIO = 16,
    VLM_COMM_REQ_PTZ = 17,
    VLM_COMM_REQ_ALARM_OUT = 18,
    VLM_COMM_REQ_PLAY_INFO = 20,
    VLM_COMM_RSP_PLAY_INFO = 21,
    VLM_COMM_REQ_SETUP_INFO = 22,
    VLM_COMM_RSP_SETUP_INFO = 23,
    VLM_COMM_REQ_SETUP_WRITE = 24,
    VLM_COMM_RSP_SETUP_WRITE = 25,
    VLM_COMM_REQ_UPGRADE_INFO = 26,
    VLM_COMM_RSP_UPGRADE_INFO = 27,
    VLM_COMM_REQ_UPGRADE_DATA = 28,
    VLM_COMM_REQ_UPGRADE_END = 29,
    VLM_COMM_RSP_UPGRADE_END = 30,
    VLM_COMM_REQ_AUDIO_OPEN = 31,
    VLM_COMM_RSP_AUDIO_OPEN = 32,
    VLM_COMM_REQ_AUDIO_DATA = 33,
    VLM_COMM_REQ_AUDIO_CLOSE = 34,
    VLM_COMM_REQ_KEEP_ALIVE = 35,
    VLM_COMM_RSP_UNNAMED = 36, // read whole and ignored
    VLM_COMM_REQ_PLAY_LOGIN = 37,
    VLM_COMM_RSP_PLAY_LOGIN = 38,
    VLM_COMM_REQ_LOG_LIST = 39,
    VLM_COMM_RSP_LOG_LIST = 40,
};

namespace PrtcMedia {
// Frame offsets of the media fields of video (5, 15) and audio (6, 16) frames.
constexpr int kChannel = 7;
constexpr int kFrameTypeMark = 14; // 0: key frame
constexpr int kSeconds = 16;
constexpr int kMilliseconds = 20;
constexpr int kWidth = 24;
constexpr int kHeight = 26;
constexpr int kFrameSequence = 28;
}
