#pragma once

#include "hdcorvo/app/IPanelHost.h"

#include <QByteArray>
#include <QString>

class IDeviceNet;
namespace corvo { class IniFile; }
using corvo::IniFile;

// What the tool does to a downloaded configuration before the panel sees it: the raw file, the device
// facts the panel needs, and today's recording figures derived from the recorder's schedule.
class ConfigDownload
{
public:
    static constexpr int TransferLimit = 131072;

    // The recorder's text unchanged, owner-only (it holds account hashes), whole or not at all.
    static bool WriteRaw(const QString &path, const QByteArray &text);
    // [SYSINFO], [CAMARAGRID] and [CAMERA_IMG] from the library's getters.
    static void AddDeviceFacts(IniFile &ini, IDeviceNet &net, int handle, int audioChannels, const QString &workFolder);
    // Derives [AUDIOINFO], [RECINFO], [OVERWRITEINFO] (with disks) or zeros and [DATETIMEINFO] (without).
    // Returns the file's [NTP] syncFlag (-1 when absent), read with or without disk.
    static int Preprocess(IniFile &ini, int diskCount, int recorderDate, int recorderTime);
    // Gregorian weekday, 0 Sunday to 6 Saturday.
    static int DayOfWeek(int year, int month, int day);
    // The lists the panel gets with Default.ini; DDNS names come from the tool's settings.
    static IPanelHost::NameLists BuiltInLists();
    // [SYSINFO] Model of a file, outside 0..99 read as 0.
    static int ModelOf(const IniFile &ini);
};
