#pragma once

#include "client/net/SystemInfoHeader.h"

#include <QByteArrayView>

#include <optional>

// Turns the replies of the login sequence into the login information. Every text, count and record is read only
// where it lies inside its reply; what does not is left as it was.
namespace FocusLogin {

// Login reply: the protected-camera mask (bit c = camera c, from the reply's most significant bit down) and the
// rights.
struct LoginReply {
    quint32 protectedMask = 0;
    quint32 rights = 0;
};
LoginReply parseLogin(QByteArrayView payload);

// Device information: counts, versions, video system and the cameras' titles and PTZ flags; the camera mask is
// every camera below the count that is not protected. False when the reply is too short for its counts.
bool applyDeviceInfo(QByteArrayView payload, quint32 protectedMask, SYSTEMINFO_HEADER* info);

// Camera status: the cameras' audio flags.
void applyCameraStatus(QByteArrayView payload, SYSTEMINFO_HEADER* info);

// The fixed audio format the recorders announce for talk-back and live sound.
void applyAudioFormat(SYSTEMINFO_HEADER* info);

enum class TextKind { DeviceText, Events, Other };
// What a device text block is: the device's own description (with its second-stream flag) or an event report.
TextKind classify(QByteArrayView text, bool* dualStream);

struct EventText {
    std::optional<quint32> motion;
    std::optional<quint32> videoLoss;
};
EventText parseEvents(QByteArrayView text);

}
