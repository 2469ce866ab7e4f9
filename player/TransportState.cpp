/*
 * Works out labels, button states, layouts, channel masks, slider steps and image names from the
 * arguments alone. No state is kept between calls, so their order does not matter. Speeds and
 * tiles out of range give an empty text or an empty mask instead of an error.
 */
#include "player/TransportState.h"


QString TransportState::SpeedText(int speed)
{
    static const char *const texts[] = {"1/16x", "1/16x", "1/16x", "1/ 8x", "1/ 4x", "1/ 2x", "",
                                        " 2x",   " 4x",   " 8x",   "16x",   "16x",   "16x"};
    if (speed < 0 || speed > 12)
        return {};
    return QString::fromLatin1(texts[speed]);
}

TransportState::Controls TransportState::ForPlayState(int playState, int speed)
{
    Controls c;
    switch (playState) {
    case 5:
        c.label = speed == kNormalSpeed ? QStringLiteral("< ") : QStringLiteral("<< ") + SpeedText(speed);
        c.forward = false;
        c.pause = false;
        c.backward = true;
        break;
    case 6:
        c.label = speed == kNormalSpeed ? QStringLiteral("> ") : QStringLiteral(">> ") + SpeedText(speed);
        c.forward = true;
        c.pause = false;
        c.backward = false;
        break;
    case 3:
        // Only the label is set for this state and for 8; the button fields keep the values
        // Controls starts with.
        c.label = QStringLiteral("< |");
        break;
    case 8:
        c.label = QStringLiteral("| >");
        break;
    default:
        c.label = QStringLiteral("| |");
        c.forward = false;
        c.pause = true;
        c.backward = false;
        break;
    }
    return c;
}

TransportState::LayoutChoice TransportState::ForChannelCount(int n)
{
    // Counts outside 1 to 9, zero included, return the defaults of LayoutChoice untouched.
    LayoutChoice c;
    if (n >= 1 && n <= 4) {
        c.screenLayout = 1;
        c.code = 21;
        c.enabled[2] = c.enabled[3] = false;
    } else if (n >= 5 && n <= 9) {
        c.screenLayout = 2;
        c.code = 22;
        c.enabled[3] = false;
    }
    return c;
}

quint64 TransportState::ChannelMask(int layout, int firstTile)
{
    static const int perPage[] = {1, 4, 9, 16};
    if (layout < 0 || layout > 3 || firstTile < 0 || firstTile >= 64)
        return 0;
    quint64 mask = 0;
    // Layout 1 from tile 4 sets bits 4 to 7, which is 0xF0. From tile 62 the bound of 64 stops it
    // after two bits, so the shift stays within the 64-bit mask.
    for (int t = firstTile; t < firstTile + perPage[layout] && t < 64; ++t)
        mask |= quint64(1) << t;
    return mask;
}

std::optional<int> TransportState::PageStep(int value, int minimum, int maximum, int action)
{
    if (action == 3)
        return qMin(value + maximum / 10, maximum);
    if (action == 4)
        return qMax(value - maximum / 10, minimum);
    return std::nullopt;
}

QString TransportState::StillImageName(int tile, const QDateTime &time)
{
    // Tiles count from 0 but names from 1, padded to two digits, so tile 0 becomes [CH01].
    return QStringLiteral("[CH%1]%2.jpg")
        .arg(tile + 1, 2, 10, QLatin1Char('0'))
        .arg(time.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}
