/*
 * Keeps the chosen variant and hands out the records that belong to it. The channel count starts
 * at 4 and SetVariant ignores anything but 4, 8 or 16, so index() stays inside the three-element
 * arrays. The model text and code are derived from that count on each call and cannot disagree
 * with it.
 */
#include "fastrig_m4/M4Settings.h"

#include "fastrig_m4/M4Defaults.h"
#include "fastrig_m4/M4Model.h"

M4Settings::M4Settings(int channels, int videoType) : m_videoType(videoType), m_password(6, '\0')
{
    SetVariant(channels);
}

QString M4Settings::modelText() const { return M4Model::ModelText(m_channels); }
int M4Settings::modelCode() const { return M4Model::ModelCode(m_channels); }

void M4Settings::SetVariant(int channels)
{
    if (M4Model::VariantIndex(channels) >= 0)
        m_channels = channels;
}

int M4Settings::index() const
{
    return M4Model::VariantIndex(m_channels);
}

const M4CameraRecord &M4Settings::cameraOf(int channels) const
{
    // An unknown count gives -1, which qMax turns into 0, so the 4-channel record is returned.
    return m_cameras[qMax(0, M4Model::VariantIndex(channels))];
}

M4CameraRecord &M4Settings::cameraOf(int channels)
{
    return m_cameras[qMax(0, M4Model::VariantIndex(channels))];
}

void M4Settings::SetPassword(const QString &password)
{
    // Cut first, then padded: four characters gain two NULs, and of eight only the first six stay.
    m_password = password.toLatin1().left(6);
    m_password.append(QByteArray(6 - m_password.size(), '\0'));
}

void M4Settings::SetAllDefaults(const M4Defaults &given)
{
    M4Defaults d = given;
    // This object's video type replaces the given one, so the default frame rates match the type
    // held here.
    d.videoType = m_videoType;
    camera().SetDefault(d);
    record().SetDefault(d);
    event().SetDefault(d);
    playback.SetDefault(m_channels);
    display.SetDefault();
    network.SetDefault(d);
    system.SetDefault(modelText(), d);
}
