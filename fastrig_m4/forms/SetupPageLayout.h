#pragma once

#include <QStringList>

class M4Surface;

// Lays the setup pages out for a model variant (4, 8 or 16 channels; another count leaves the camera page as it
// was and the channel lists empty) and a video type, and fills every fixed list. It chooses no entry: the refresh
// shows the settings afterwards.
class SetupPageLayout
{
public:
    // The camera page's design height: 5295 twips for 4 channels, 5775 for 8 and 16.
    static int CameraHeight(int channels);
    // "CH  1" .. "CH  n": "CH " and the number with the blank a positive number's sign takes.
    static QStringList ChannelEntries(int channels, const QString &stem = QStringLiteral("CH "));
    static QStringList ResolutionCaptions(int videoType);

    static void Run(M4Surface &surface, int channels, int videoType);
};
