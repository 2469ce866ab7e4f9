#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The requests of the live connection, each a whole packet ready to send.
namespace FocusRequests {

// The recorder takes user and password in the clear: the packet must never be logged.
QByteArray login(QByteArrayView user, QByteArrayView password);
QByteArray bare(quint32 code);
// "[DEVICE_INFO]" without a terminating zero.
QByteArray deviceText();
QByteArray channelOpen(int channel, int streamSelector);
QByteArray channelClose(int channel);
QByteArray ptz(int channel, int operation);
QByteArray ptzPreset(int command, int channel, int preset);
QByteArray ptzAux(int channel, int operation);
// The two alarm requests carry 0 as their return code.
QByteArray alarmStatus();
QByteArray alarmSwitch(int output, bool on);
QByteArray talk(bool open);
QByteArray talkData(QByteArrayView encoded);

}
