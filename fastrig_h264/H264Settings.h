#pragma once

#include "fastrig_h264/CameraSection.h"
#include "fastrig_h264/DisplaySection.h"
#include "fastrig_h264/EventSection.h"
#include "fastrig_h264/NetworkSection.h"
#include "fastrig_h264/PlaybackSection.h"
#include "fastrig_h264/RecordSection.h"
#include "fastrig_h264/SystemSection.h"

#include <QByteArray>

struct H264Defaults;

// The H264 installer's settings: the target recorder (model code, video type, login password) and the seven
// sections, sized for the model's channel count.
class H264Settings
{
public:
    explicit H264Settings(int modelCode = 12, int videoType = 0);

    int modelCode() const { return m_modelCode; }
    int videoType() const { return m_videoType; }
    int channels() const { return m_channels; }

    // Chooses the model: every section is sized anew for its channel count and emptied.
    void SetModel(int modelCode, int videoType);
    // Changes the model code and video type and keeps the sections (a file of a model with the same channel count).
    void SetHeader(int modelCode, int videoType);

    // The login password as the frames send it: exactly 8 bytes, NUL-padded (a longer text is cut).
    QByteArray password() const { return m_password; }
    void SetPassword(const QString &password);

    // The seven defaults in the order camera, record, event, playback, display, network, system.
    void SetAllDefaults(const H264Defaults &defaults);

    CameraSection camera;
    RecordSection record;
    EventSection event;
    PlaybackSection playback;
    DisplaySection display;
    NetworkSection network;
    SystemSection system;

private:
    int m_modelCode;
    int m_videoType;
    int m_channels;
    QByteArray m_password;
};
