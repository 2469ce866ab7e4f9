/*
 * Fits the playback settings into the three-cell dialog of the base class: where each value is
 * stored, what follows it and how it reads. It also ties the audio cell to the channel choice.
 */
#include "corvo_hd/info/CConfig_Playback.h"

#include "corvo_hd/info/InfoTexts.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CImageButton.h"

namespace corvo {

CConfig_Playback::CConfig_Playback(ConfigPanelState &state, QWidget *parent)
    : ThreeValueDialog(state, ConfigCategory::Playback, tr("PLAYBACK SETUP"),
                       {tr("CHANNEL"), tr("STARTING POINT"), tr("AUDIO")}, parent)
{
    setObjectName(QStringLiteral("CConfig_Playback"));
    open();
}

std::array<int *, ThreeValueDialog::Count> CConfig_Playback::modelValues()
{
    auto &p = model().playback;
    // Same order as Cell; swapping two pointers would step and caption one setting by the rules of
    // another.
    return {&p.selectChannel, &p.startingPoint, &p.audioOnOff};
}

int CConfig_Playback::next(int cell, int current) const
{
    switch (cell) {
    case Channel:
        return InfoTexts::Advance(current, ConfigModel::Channels);
    case StartingPoint:
        return InfoTexts::Advance(current, 6);
    default:
        return InfoTexts::Toggle(current);
    }
}

QString CConfig_Playback::text(int cell, int current) const
{
    switch (cell) {
    case Channel:
        return InfoTexts::Channel(current);
    case StartingPoint:
        return InfoTexts::StartingPoint(current);
    default:
        return InfoTexts::OffOn(current);
    }
}

void CConfig_Playback::showValues()
{
    // The base refresh goes first so that the enabling below has the last word. A channel value of
    // 0 disables the audio cell but leaves the audio value as it was.
    ThreeValueDialog::showValues();
    // Sound plays back only with a single channel.
    value[Audio]->setEnabled(values[Channel] != 0);
}

} // namespace corvo
