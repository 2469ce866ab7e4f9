#pragma once

#include <QMetaType>
#include <QStringList>

// The player's commands, as the main window queues them for the playback thread.
enum PLAY_COMMAMD : int {
    PC_Pause = 1,
    PC_First = 2,
    PC_Previous = 3,
    PC_BackwardPlay = 5,
    PC_ForwardPlay = 6,
    PC_Next = 8,
    PC_Last = 9,
    PC_PlayPosMove = 10,
    PC_ChangePlaySpeed = 11,
    PC_PlayPosMoveStop = 17,
    PC_FileOpen = 18,
    PC_RotationMode = 19, // play list to main window only
    PC_LAYOUT_1X1 = 20,
    PC_LAYOUT_2X2 = 21,
    PC_LAYOUT_3X3 = 22,
    PC_LAYOUT_4X4 = 23,
    PC_AudioUse = 27,
};

// One queued command: the paths are the caller's list, copied.
struct PlayCommandItem
{
    PLAY_COMMAMD command = PC_Pause;
    qint64 ivalue1 = 0;
    qint64 ivalue2 = 0;
    QStringList paths;
};

Q_DECLARE_METATYPE(PLAY_COMMAMD)
