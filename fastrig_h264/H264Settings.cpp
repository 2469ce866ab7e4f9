/*
 * Holds the target recorder and its sections and keeps the section sizes in step with the channel
 * count. SetModel replaces the sections with new ones, and SetAllDefaults then fills them.
 * SetHeader changes only the codes, so its caller must have checked that the channel count stays
 * the same.
 */
#include "fastrig_h264/H264Settings.h"

#include "fastrig_h264/H264Defaults.h"
#include "fastrig_h264/H264Model.h"

H264Settings::H264Settings(int modelCode, int videoType) : m_password(8, '\0')
{
    SetModel(modelCode, videoType);
}

void H264Settings::SetModel(int modelCode, int videoType)
{
    m_modelCode = modelCode;
    m_videoType = videoType;
    m_channels = H264Model::ChannelsOf(modelCode);
    camera = CameraSection(m_channels);
    record = RecordSection(m_channels);
    event = EventSection(m_channels);
    playback = PlaybackSection();
    display = DisplaySection();
    network = NetworkSection(m_channels);
    system = SystemSection();
}

void H264Settings::SetHeader(int modelCode, int videoType)
{
    m_modelCode = modelCode;
    m_videoType = videoType;
}

// "abc" becomes three bytes and five NULs; an empty text becomes eight NULs.
void H264Settings::SetPassword(const QString &password)
{
    m_password = password.toLatin1().left(8);
    m_password.append(QByteArray(8 - m_password.size(), '\0'));
}

void H264Settings::SetAllDefaults(const H264Defaults &given)
{
    // The copy takes this object's own model and video type, so the default rates and channel
    // count fit the sections even if the caller's values differ.
    H264Defaults defaults = given;
    defaults.modelCode = m_modelCode;
    defaults.videoType = m_videoType;
    camera.SetDefault(defaults);
    record.SetDefault(defaults);
    event.SetDefault(defaults);
    playback.SetDefault(defaults);
    display.SetDefault(defaults);
    network.SetDefault(defaults);
    system.SetDefault(defaults);
}
