#pragma once

#include "tools/recsim/FocusProfile.h"
#include "tools/recsim/FocusRecording.h"

#include <QByteArray>

// The recorder's replies of the Focus login sequence, events and record queries, as whole packets.
namespace FocusReplies {

QByteArray login(const FocusProfile& profile, bool accepted);
QByteArray deviceInformation(const FocusProfile& profile);
QByteArray cameraStatus(const FocusProfile& profile);
QByteArray deviceText(const FocusProfile& profile);
// EVENT_NOTIFY block with the motion mask and the video-loss list of the cameras.
QByteArray eventText(int cameras, quint32 motion, quint32 videoLoss);
QByteArray alarmStatus(int alarms, quint32 mask);
QByteArray firstDate(const FocusRecording& recording);
QByteArray monthDays(const FocusRecording& recording, quint32 date);
// Minute blocks of the channels in the mask below the camera count.
QByteArray minutes(const FocusRecording& recording, quint32 date, quint32 channelMask, int cameras);
// A reply carrying the channel and a position, as the channel and playback replies do.
QByteArray channelReply(quint32 code, quint8 channel, quint32 returnCode = 1);
QByteArray positionReply(quint32 code, quint8 channel, quint32 position);

}
