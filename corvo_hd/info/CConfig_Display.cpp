/*
 * Fits the monitor settings into the three-cell dialog of the base class by telling it where each
 * value is stored, which value comes next and how to show it.
 */
#include "corvo_hd/info/CConfig_Display.h"

#include "corvo_hd/info/InfoTexts.h"
#include "corvo_hd/panel/ConfigModel.h"

namespace corvo {

CConfig_Display::CConfig_Display(ConfigPanelState &state, QWidget *parent)
    : ThreeValueDialog(state, ConfigCategory::Monitor, tr("DISPLAY SETUP"),
                       {tr("BORDER COLOR"), tr("ALPHA BLENDING"), tr("SCREEN SAVER")}, parent)
{
    setObjectName(QStringLiteral("CConfig_Display"));
    open();
}

std::array<int *, ThreeValueDialog::Count> CConfig_Display::modelValues()
{
    auto &m = model().monitor;
    // The order has to follow Cell, since next and text choose their rule by the same index.
    return {&m.borderColor, &m.alphaBlending, &m.saverEnable};
}

int CConfig_Display::next(int cell, int current) const
{
    return cell == Alpha ? InfoTexts::Advance(current, 10) : InfoTexts::Toggle(current);
}

QString CConfig_Display::text(int cell, int current) const
{
    switch (cell) {
    case Border:
        return InfoTexts::BorderColor(current);
    case Alpha:
        return QString::number(current);
    default:
        return InfoTexts::OffOn(current);
    }
}

} // namespace corvo
