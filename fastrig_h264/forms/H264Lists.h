#pragma once

#include <QStringList>

// Every item list of the H264 installer's setup pages and dialogs for a recorder: the channel count, model code and
// video type decide them; nothing comes from the language texts. Item k of a list is stored as k.
struct H264Lists
{
    // Camera page
    QStringList cameraChannels, ptzModels, baudRates, sequenceTimes, spots;
    // Record page and network page
    QStringList channelsAll, qualities, recordModes, resolutions;
    // Event page
    QStringList channels, sensors, sensorsAll, channelLinks, eventPopdowns, relayTimes, postAlarms;
    // Playback and display pages
    QStringList startPoints, vgas;
    // Network page
    QStringList networkTypes, bandwidths;
    // System page
    QStringList matrixStarts, networkAccess, autoKeyLocks, dateFormats, languages, auxActive, auxFunctions,
        forcedDeletions, timezones;
    // Dialogs
    QStringList ftpImages, emailSends;
    // Frame rates of the video type, indexed by the stored rate bytes.
    QList<int> frameRates;

    bool matrixEnabled = true; // matrix start, recorder id and matrix pop-up: not on 4-channel recorders

    static H264Lists Fill(int channels, int modelCode, int videoType);
    // "CH  1": a channel item (two blanks, the place of the sign); sensors the same way.
    static QString ChannelItem(int number);
    static QString SensorItem(int number);
    static QList<int> FrameRateList(int videoType);
};
