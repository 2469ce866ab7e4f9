#pragma once

#include <QString>

#include <array>
#include <functional>

class H264Settings;

// The camera page over the camera section: sequence time and spot output, and for the chosen channel its title,
// covert flag, PTZ settings and six picture values. A stored value a control cannot show leaves it as it was (-1
// before anything was shown).
class CameraPageLogic
{
public:
    enum Ptz { Pan, Tilt, Zoom, Focus };
    enum : int { Sliders = 6, SliderMax = 15, PtzIdMessage = 270 };

    struct View
    {
        int sequenceTime = -1, spot = -1, channel = 0, covert = -1, ptzModel = -1, baud = -1;
        QString name, ptzId;
        std::array<int, 4> ptz {-1, -1, -1, -1};
        std::array<int, Sliders> sliders {-1, -1, -1, -1, -1, -1};
    };

    CameraPageLogic(H264Settings &settings, std::function<int()> spotItems, std::function<void(int)> message);

    const View &view() const { return m_view; }
    void Refresh();
    void ChooseChannel(int c);
    void ChooseSequenceTime(int k);
    void ChooseSpot(int k);
    void ChooseCovert(int i);
    void ChoosePtzModel(int k);
    void ChoosePtz(Ptz which, int i);
    void ChooseBaudRate(int k);
    void MoveSlider(int slider, int value);
    // The text boxes on leaving them (and at the page commit): an empty box shows the stored value again.
    void CommitName(const QString &text);
    // False (message 270, nothing stored) unless the text is empty or a whole number 0..255.
    bool CommitPtzId(const QString &text);

private:
    int channelCount() const;

    H264Settings &m_settings;
    std::function<int()> m_spotItems;
    std::function<void(int)> m_message;
    View m_view;
};
