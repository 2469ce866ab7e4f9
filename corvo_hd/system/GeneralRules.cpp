/*
 * Converts the general settings between the model's numbers and the captions in the page's cells.
 * Load formats the stored values, and Commit parses the edited cells back. Commit falls back on
 * values the model still holds, so it should get the model the cells were loaded from.
 */
#include "corvo_hd/system/GeneralRules.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/Captions.h"

namespace corvo {

GeneralRules::Cells GeneralRules::Load(const ConfigModel &m, int languageCount)
{
    const auto &g = m.general;
    Cells c;
    c.videoFormat = g.videoFormat != 0 ? QStringLiteral("PAL") : QStringLiteral("NTSC");
    c.videoManual = g.videoFormatManual != 0 ? QStringLiteral("MANUAL") : QStringLiteral("AUTO");
    // -1 leaves the combo box without a selection, and Commit then skips the language.
    c.language = g.language >= 0 && g.language < languageCount ? g.language : -1;
    c.keyTone = Captions::OnOff(g.buzzer);
    c.dayMode = g.playbackProtectDayMode;
    c.forcedDeletion = g.playbackProtectDay != 0 ? QStringLiteral("%1 DAY").arg(g.playbackProtectDay) : QStringLiteral("OFF");
    c.backupConfirm = Captions::OnOff(g.backupConfirm);
    c.overwrite = Captions::OnOff(g.overWriteMode);
    c.unitAddress = QString::number(g.unitId);
    c.baseCamera = QString::number(g.baseCamNumber);
    // Integer division: 150 seconds shows as 2 MIN. Commit divides the same way before it
    // compares, so an untouched cell keeps the 150.
    c.menuTimeout = g.maxMenuTimeoutSec != 0 ? QStringLiteral("%1 MIN").arg(g.maxMenuTimeoutSec / 60) : QStringLiteral("OFF");
    return c;
}

void GeneralRules::Commit(const Cells &c, ConfigModel &m)
{
    auto &g = m.general;
    g.videoFormat = c.videoFormat == QLatin1String("NTSC") ? 0 : 1;
    g.videoFormatManual = c.videoManual == QLatin1String("AUTO") ? 0 : 1;
    if (c.language >= 0)
        g.language = c.language;
    g.buzzer = Captions::FromOnOff(c.keyTone, g.buzzer);
    g.backupConfirm = Captions::FromOnOff(c.backupConfirm, g.backupConfirm);
    g.overWriteMode = Captions::FromOnOff(c.overwrite, g.overWriteMode);
    // Dropping the last four characters removes the unit, so "30 DAY" gives 30; text that is no
    // number gives 0.
    g.playbackProtectDay = c.forcedDeletion == QLatin1String("OFF") ? 0 : c.forcedDeletion.chopped(4).toInt();
    g.playbackProtectDayMode = c.dayMode != 0 ? 1 : 0;
    g.unitId = c.unitAddress.toInt();
    g.baseCamNumber = c.baseCamera.toInt();
    // The cell shows whole minutes: seconds that are no whole minute stay until the minutes change.
    if (c.menuTimeout == QLatin1String("OFF"))
        g.maxMenuTimeoutSec = 0;
    else if (const int minutes = Captions::LeadingNumber(c.menuTimeout); minutes != g.maxMenuTimeoutSec / 60)
        g.maxMenuTimeoutSec = minutes * 60;
}

} // namespace corvo
