#pragma once

#include "tools/recsim/BrenikProfile.h"

#include <QByteArray>

// The recorder's replies of the Brenik login chain and status poll, as whole frames.
namespace BrenikReplies {

// COMMAND_SVC_LEVEL: the rights of the account, or the refusal in the result code.
QByteArray svcLevel(const BrenikProfile& profile, quint8 result);
// COMMAND_MODEL_INFO: the 92-byte model record.
QByteArray modelInfo(const BrenikProfile& profile);
// The audio channel of each camera, 0xFF for a camera without sound.
QByteArray audioMapRecord(const BrenikProfile& profile);
QByteArray audioMap(const BrenikProfile& profile);
QByteArray ptzType(const BrenikProfile& profile, int camera);
QByteArray cameraValues(int camera);
QByteArray cameraNames(const BrenikProfile& profile);
QByteArray dvrStatus(quint16 motion, quint16 sensor, quint16 alarm, quint16 videoPresent);
// COMMAND_STATUS_AUDIO_DEC: talk-back open (sub-code 1) or closed (0), or unavailable (result 14).
QByteArray audioDecStatus(bool open, quint8 result);

}
