#pragma once

#include "fastrig_h264/H264Defaults.h"
#include "fastrig_h264/H264Settings.h"

// Settings of a model with its defaults, the installer's shipped default texts standing in for the settings.
inline H264Defaults testDefaults(int model, int video = 0)
{
    H264Defaults d;
    d.modelCode = model;
    d.videoType = video;
    d.adminPassword = QStringLiteral("482957");
    d.pppoePassword = QStringLiteral("482957");
    d.ntpServer = QStringLiteral("pool.ntp.org");
    d.ddnsServer1 = QStringLiteral("0.0.0.0");
    d.ddnsServer2 = QStringLiteral("0.0.0.0");
    return d;
}

inline H264Settings defaultSettings(int model, int video = 0)
{
    H264Settings s(model, video);
    s.SetAllDefaults(testDefaults(model, video));
    return s;
}
