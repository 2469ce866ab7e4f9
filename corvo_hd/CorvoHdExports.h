#pragma once

// The C interface of libCorvo_HD.so, resolved by name by the host (QLibrary::resolve).
#include <cstdint>

class QWidget;
class QPoint;

extern "C" {

// A list of names the host lends for the length of one LoadConfig call: a count and up to 99 UTF-8 names.
struct ConfigNameList
{
    std::int32_t count;
    const char *names[99];
};

using CreateConfigDlgFn = int (*)(QWidget *parent, const QPoint *position, const char *workFolder);
using ShowConfigDlgFn = int (*)(int showCommand);
using OnCloseConfigDlgFn = int (*)();
using ReleaseConfigDlgFn = int (*)();
using LoadConfigFn = int (*)(const char *iniPath, const void *dvrInfo, int dvrInfoLength, const void *storageInfo,
                             int storageInfoLength, const ConfigNameList *ddnsServers, int ddnsLength,
                             const ConfigNameList *languages, int languagesLength, const ConfigNameList *timeZones,
                             int timeZonesLength, const ConfigNameList *ptzProtocols, int ptzLength,
                             const ConfigNameList *controllers, int controllersLength, std::int32_t clockOffsetLow,
                             std::int32_t clockOffsetHigh, int model);
using SaveConfigFn = int (*)(const char *targetPath);
using LoadSystemLogFn = int (*)(int unused);
using SetNTPResultFn = int (*)(int result);
using SetStorageInstallFn = int (*)(int result);

} // extern "C"
