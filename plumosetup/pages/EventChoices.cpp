/*
 * Builds the lists of choices that several setup pages offer, taking translated words from the
 * page passed in. Channel and sensor lists are as long as the device allows, up to kMaxChannels.
 */
#include "plumosetup/pages/EventChoices.h"

#include "plumosetup/DeviceInfoBlock.h"
#include "plumosetup/ui/CDialogSetupBase.h"
#include "plumosetup/ui/SetupContext.h"

#include <algorithm>

namespace EventChoices {

// Off stands first, so that a choice's index can serve as the stored flag, with 0 for off.
QStringList offOn(const CDialogSetupBase& page)
{
    return {page.GetSetupText(4), page.GetSetupText(3)};
}

QStringList contacts()
{
    return {QStringLiteral("N / O"), QStringLiteral("N / C")};
}

QStringList channels(const CDialogSetupBase& page)
{
    QStringList list;
    for (int c = 1; c <= std::min(page.ChannelCount(), DeviceInfoBlock::kMaxChannels); ++c)
        list.append(QStringLiteral("CH %1").arg(c));
    return list;
}

// Without a context or device information the count is 0, and the sensor list is then empty.
int sensorCount(const CDialogSetupBase& page)
{
    return page.Context() && page.Context()->deviceInfo ? page.Context()->deviceInfo->sensorCount() : 0;
}

QStringList sensors(const CDialogSetupBase& page)
{
    QStringList list;
    for (int s = 1; s <= std::min(sensorCount(page), DeviceInfoBlock::kMaxChannels); ++s)
        list.append(QStringLiteral("%1 %2").arg(page.GetSetupText(107)).arg(s));
    return list;
}

// For example, first 5, step 5 and count 3 give 5, 10 and 15 seconds.
QStringList seconds(const CDialogSetupBase& page, int first, int step, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("%1 %2").arg(first + step * i).arg(page.GetSetupText(7)));
    return list;
}

}
