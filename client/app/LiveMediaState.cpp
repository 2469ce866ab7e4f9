#include "client/app/LiveMediaState.h"

#include "client/media/audio/device/QAudioInputMgr.h"

#include <algorithm>
#include <cmath>

namespace app {

LiveMediaState::LiveMediaState() = default;
LiveMediaState::~LiveMediaState() = default;

int LevelMeterValue(double level)
{
    if (!(level > 0.0))
        return 0;
    level = std::min(level, 1.0);
    // Decimal levels such as 0.19 sit a hair off in binary; a small nudge keeps 0.19 at 38 and 0.2 at 20.
    const double scaled = level < 0.2 ? level * 200.0 : level * 100.0;
    return std::min(99, int(std::floor(scaled + 1e-9)));
}

bool IsPlayableFormat(int channels, int bitsPerSample, int samplesPerSecond)
{
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16)
           && samplesPerSecond >= 4000 && samplesPerSecond <= 48000;
}

} // namespace app
