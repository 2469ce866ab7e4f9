#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The requests of the live connection, each a whole frame ready to send.
namespace BrenikRequests {

// The recorder takes user and password in the clear: the frame must never be logged.
QByteArray login(QByteArrayView user, QByteArrayView password);
QByteArray modelInfo();
QByteArray audioMap();
// The storage table of the playback connection.
QByteArray storageInfo();
QByteArray ptzType(int camera);
QByteArray cameraValues(int camera);
QByteArray cameraNames();
QByteArray dvrStatus();
QByteArray liveVideo(int channel, int streamType);
QByteArray stopLiveVideo(int channel);
QByteArray ptz(int camera, int action, int speed, int value);
QByteArray relay(int output, int state);
QByteArray liveAudio(int audioChannel);
QByteArray stopLiveAudio();
QByteArray talkStart();
QByteArray talkEnd();
// Talk-back samples as the recorder's model expects them (model code: low four bits of the model record).
QByteArray talkData(int modelCode, QByteArrayView samples);

}
