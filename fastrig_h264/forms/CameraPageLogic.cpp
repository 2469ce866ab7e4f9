/*
 * Translates between the camera page and the bytes of the camera section in H264Settings. Refresh
 * reads the bytes into m_view and takes over just those within a control's range. The Choose
 * methods and MoveSlider write their byte at once and set the view to match, while the two Commit
 * methods handle typed text. Access to a channel's data goes through m_view.channel, which
 * ChooseChannel changes after a range check.
 */
#include "fastrig_h264/forms/CameraPageLogic.h"

#include "fastrig_h264/H264Settings.h"

namespace {
// These counts bound the stored indexes Refresh accepts, 0..6 for the sequence time, and must
// agree with the lists the page is filled with.
constexpr int kSequenceTimes = 7;
constexpr int kPtzModels = 15;
constexpr int kBaudRates = 7;
constexpr int kNameLength = 12;
} // namespace

CameraPageLogic::CameraPageLogic(H264Settings &settings, std::function<int()> spotItems,
                                 std::function<void(int)> message)
    : m_settings(settings), m_spotItems(std::move(spotItems)), m_message(std::move(message))
{
}

int CameraPageLogic::channelCount() const { return m_settings.channels(); }

void CameraPageLogic::Refresh()
{
    CameraSection &cam = m_settings.camera;
    // Leaves the shown value alone when the byte is out of range: with a count of 7 a stored 6 is
    // taken and a stored 7 is not.
    auto pick = [](int stored, int count, int &shown) {
        if (stored >= 0 && stored < count)
            shown = stored;
    };
    pick(cam.U8(CameraSection::SequenceTime), kSequenceTimes, m_view.sequenceTime);
    // The number of spot items is asked for at each refresh; without the callback it is 0 and no
    // stored value is taken.
    pick(cam.U8(CameraSection::Spot), m_spotItems ? m_spotItems() : 0, m_view.spot);
    const int c = m_view.channel;
    // The two values above belong to no channel and are refreshed even when the channel is out of
    // range.
    if (c < 0 || c >= channelCount())
        return;
    m_view.name = cam.CameraName(c).left(kNameLength);
    pick(cam.U8(cam.TitleAt(c) + CameraSection::CovertByte), 2, m_view.covert);
    const int ptz = cam.PtzAt(c);
    pick(cam.U8(ptz + CameraSection::PtzModel), kPtzModels, m_view.ptzModel);
    m_view.ptzId = QString::number(cam.U8(ptz + CameraSection::PtzId));
    pick(cam.U8(ptz + CameraSection::Pan), 2, m_view.ptz[Pan]);
    pick(cam.U8(ptz + CameraSection::Tilt), 2, m_view.ptz[Tilt]);
    pick(cam.U8(ptz + CameraSection::Zoom), 2, m_view.ptz[Zoom]);
    pick(cam.U8(ptz + CameraSection::Focus), 2, m_view.ptz[Focus]);
    pick(cam.U8(ptz + CameraSection::BaudRate), kBaudRates, m_view.baud);
    for (int s = 0; s < Sliders; ++s)
        pick(cam.U8(cam.PictureAt(c) + s), SliderMax + 1, m_view.sliders[s]);
}

void CameraPageLogic::ChooseChannel(int c)
{
    // Checked before the channel is kept, since the write methods compute their offsets from it
    // without a check of their own.
    if (c < 0 || c >= channelCount())
        return;
    m_view.channel = c;
    Refresh();
}

void CameraPageLogic::ChooseSequenceTime(int k)
{
    m_settings.camera.SetU8(CameraSection::SequenceTime, quint8(k));
    m_view.sequenceTime = k;
}

void CameraPageLogic::ChooseSpot(int k)
{
    m_settings.camera.SetU8(CameraSection::Spot, quint8(k));
    m_view.spot = k;
}

void CameraPageLogic::ChooseCovert(int i)
{
    CameraSection &cam = m_settings.camera;
    cam.SetU8(cam.TitleAt(m_view.channel) + CameraSection::CovertByte, quint8(i));
    m_view.covert = i;
}

void CameraPageLogic::ChoosePtzModel(int k)
{
    CameraSection &cam = m_settings.camera;
    cam.SetU8(cam.PtzAt(m_view.channel) + CameraSection::PtzModel, quint8(k));
    m_view.ptzModel = k;
}

void CameraPageLogic::ChoosePtz(Ptz which, int i)
{
    // Indexed by the enum, so the order must stay that of Ptz.
    static const int offsets[] = {CameraSection::Pan, CameraSection::Tilt, CameraSection::Zoom, CameraSection::Focus};
    CameraSection &cam = m_settings.camera;
    cam.SetU8(cam.PtzAt(m_view.channel) + offsets[which], quint8(i));
    m_view.ptz[which] = i;
}

void CameraPageLogic::ChooseBaudRate(int k)
{
    CameraSection &cam = m_settings.camera;
    cam.SetU8(cam.PtzAt(m_view.channel) + CameraSection::BaudRate, quint8(k));
    m_view.baud = k;
}

void CameraPageLogic::MoveSlider(int slider, int value)
{
    if (slider < 0 || slider >= Sliders)
        return;
    CameraSection &cam = m_settings.camera;
    // The six picture values are consecutive bytes, and the slider index is the offset: slider 2
    // writes the third byte.
    cam.SetU8(cam.PictureAt(m_view.channel) + slider, quint8(value));
    m_view.sliders[slider] = value;
}

void CameraPageLogic::CommitName(const QString &text)
{
    if (!text.isEmpty())
        m_settings.camera.SetCameraName(m_view.channel, text.left(kNameLength));
    // Read back from the section, so the view holds what was stored and not what was typed.
    m_view.name = m_settings.camera.CameraName(m_view.channel).left(kNameLength);
}

bool CameraPageLogic::CommitPtzId(const QString &text)
{
    CameraSection &cam = m_settings.camera;
    const int at = cam.PtzAt(m_view.channel) + CameraSection::PtzId;
    if (text.isEmpty()) {
        m_view.ptzId = QString::number(cam.U8(at));
        return true;
    }
    bool ok = false;
    const int v = text.toInt(&ok);
    // toInt accepts a sign, so "+5" would pass the range check; the two startsWith tests refuse
    // it.
    if (!ok || v < 0 || v > 255 || text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        // The refused text goes into the view so that the page can leave it in the box for
        // correction; the stored byte is unchanged.
        m_view.ptzId = text;
        if (m_message)
            m_message(PtzIdMessage);
        return false;
    }
    cam.SetU8(at, quint8(v));
    // Written anew from the number, so "007" is shown as "7".
    m_view.ptzId = QString::number(v);
    return true;
}
