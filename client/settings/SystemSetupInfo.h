#pragma once

#include <QString>
#include <QtGlobal>

namespace settings {

// The main client's settings record, held once by the main window and stored in Systemsetupinfo.xml.
struct SYSTEMSETUPINFO
{
    // Bits of the flag byte.
    enum Flag : quint8 {
        DisplayDeviceTitle = 0x01,
        DisplayCameraTitle = 0x02,
        DisplayCameraStatus = 0x04,
        DisplayTime = 0x08,
        DisplayTutorial = 0x10,
        DisplayConnectMessage = 0x20,
        AutoConnection = 0x40,
        UsedAviLimit = 0x80,
    };
    static constexpr quint8 kFirstStartFlags = 0xBF; // everything but AutoConnection

    quint8 version = 2;
    quint8 SaveAviLimit = 1;
    quint8 OSDFontSize = 12;
    quint8 DisplayRatio = 0;
    quint8 SequenceSeconds = 10;
    quint8 EventDurationSeconds = 10;
    quint8 EventAlarmOption = 0;
    quint8 PositionDockMain = 1;
    quint8 flags = kFirstStartFlags;
    QString SaveAviPath;
    QString SaveImagePath;
    QString SaveImageType = QStringLiteral("jpg");
    QString Language = QStringLiteral("English");
    QString DisplayTimeFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");

    bool flag(Flag f) const { return (flags & f) != 0; }
    void setFlag(Flag f, bool on) { flags = on ? quint8(flags | f) : quint8(flags & ~f); }

    friend bool operator==(const SYSTEMSETUPINFO &, const SYSTEMSETUPINFO &) = default;
};

} // namespace settings
