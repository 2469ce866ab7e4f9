#include "corvo_hd/panel/ConfigWorkingCopy.h"

#include "corvo_hd/panel/ConfigIni.h"
#include "corvo_hd/panel/ConfigIo.h"
#include "corvo_hd/panel/ConfigModel.h"

#include <QDir>

namespace corvo {

ConfigWorkingCopy::ConfigWorkingCopy(const QString &workFolder)
    : m_tempIniPath(QDir(workFolder).filePath(QStringLiteral("TEMP.ini")))
{
}

bool ConfigWorkingCopy::LoadConfigFile(ConfigModel &m, const QString &path) const
{
    IniFile ini;
    ini.load(path);
    for (int c = 0; c < ConfigModel::Channels; ++c)
        m.sysinfo.imagePath[c] = ini.readText("CAMERA_IMG", Key("ImagePath%d", c));
    m.cpuTypeSwap = ini.readText("SYSINFO", "CPUTYPE", QStringLiteral("0")) == QLatin1String("0") ? 0 : 1;
    return LoadWorkingCopy(m, path);
}

bool ConfigWorkingCopy::LoadWorkingCopy(ConfigModel &m, const QString &path) const
{
    IniFile ini;
    ini.load(path);
    m.sysinfo.maxChan = qBound(0, ini.readInt("SYSINFO", "maxChan", 0), int(ConfigModel::Channels));
    m.spotCount = 0;
    m.alarmOutCount = 0;
    for (int c = 0; c < ConfigModel::Channels; ++c)
        m.sysinfo.cameraType[c] = ini.readInt("CAMARAGRID", Key("cameraType%d", c), 0) & 0xFF;
    ReadSystemInfo(m, ini);
    if (path == m_tempIniPath)
        return true;
    return CopyIniFile(path, m_tempIniPath);
}

bool ConfigWorkingCopy::SaveSystemInfo(const ConfigModel &m, const QString &target) const
{
    if (target != m_tempIniPath)
        return CopyIniFile(m_tempIniPath, target);
    IniFile ini;
    ini.load(m_tempIniPath);
    ini.writeInt("SYSINFO", "maxChan", m.sysinfo.maxChan);
    if (m.sysinfo.qualityTable[0] != 0) {
        for (int q = 0; q < 4; ++q)
            ini.writeInt("QUALITY_TABLE", Key("qualityTable%d", q), m.sysinfo.qualityTable[q]);
    }
    return ini.save(m_tempIniPath);
}

void ConfigWorkingCopy::Open(ConfigModel &m, ConfigCategory category) const
{
    IniFile ini;
    ini.load(m_tempIniPath);
    switch (category) {
    case ConfigCategory::System:
        return ReadSystemSections(m, ini);
    case ConfigCategory::Camera:
        return ReadCameraSections(m, ini);
    case ConfigCategory::Event:
        return ReadEventSections(m, ini);
    case ConfigCategory::Record:
        return ReadRecordSections(m, ini);
    case ConfigCategory::Network:
        return ReadNetworkSections(m, ini);
    case ConfigCategory::Playback:
        return ReadPlaybackSection(m, ini);
    case ConfigCategory::Monitor:
        return ReadMonitorSection(m, ini);
    }
}

bool ConfigWorkingCopy::Commit(ConfigModel &m, ConfigCategory category) const
{
    IniFile ini;
    ini.load(m_tempIniPath);
    switch (category) {
    case ConfigCategory::System:
        WriteSystemSections(m, ini);
        break;
    case ConfigCategory::Camera:
        WriteCameraSections(m, ini);
        break;
    case ConfigCategory::Event:
        WriteEventSections(m, ini);
        break;
    case ConfigCategory::Record:
        WriteRecordSections(m, ini);
        break;
    case ConfigCategory::Network:
        WriteNetworkSections(m, ini);
        break;
    case ConfigCategory::Playback:
        WritePlaybackSection(m, ini);
        break;
    case ConfigCategory::Monitor:
        WriteMonitorSection(m, ini);
        break;
    }
    return ini.save(m_tempIniPath);
}

} // namespace corvo
