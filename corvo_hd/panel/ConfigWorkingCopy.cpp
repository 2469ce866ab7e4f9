/*
 * Keeps one configuration text on disk and moves it to and from the model. Loading reads a file
 * into an IniFile, fills the model through adopt and stores the text as the working copy; Open and
 * Commit then read that copy afresh for one category at a time. m_known ties the steps together:
 * readWorkingCopy and saveWorkingCopy refresh it, and it stands in for the file when that can no
 * longer be read. Without a load, or a TEMP.ini already in place, Open finds only an empty text.
 */
#include "corvo_hd/panel/ConfigWorkingCopy.h"

#include "corvo_hd/panel/ConfigIni.h"
#include "corvo_hd/panel/ConfigIo.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/panel/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcWorkingCopy, "tessar.corvo.workingcopy", QtWarningMsg)

namespace corvo {

using platform::RegularFile;

ConfigWorkingCopy::ConfigWorkingCopy(const QString &workFolder)
    : m_workFolder(QDir(workFolder).absolutePath())
    , m_tempIniPath(QDir(workFolder).filePath(QStringLiteral("TEMP.ini")))
{
}

bool ConfigWorkingCopy::readWorkingCopy(IniFile &ini)
{
    const RegularFile::Status status = ini.load(m_tempIniPath);
    if (status == RegularFile::Status::Ok) {
        // A readable file wins over the remembered text, so a change made to it elsewhere is taken
        // over here.
        m_known = ini.text();
        return true;
    }
    // Nothing was stored or read so far, so there is no text to fall back on.
    if (!m_known)
        return false;
    qCWarning(lcWorkingCopy) << "the working copy" << m_tempIniPath << "is" << RegularFile::describe(status)
                             << "now; the panel's own text takes its place again";
    // The caller gets its text whether or not the file can be put back: ini already holds it,
    // hence the true below.
    ini.setText(*m_known);
    // Written anew and renamed over the name: what stands there is replaced, never written through.
    if (!ini.save(m_tempIniPath))
        qCWarning(lcWorkingCopy) << "the working copy could not be put back";
    return true;
}

bool ConfigWorkingCopy::saveWorkingCopy(const IniFile &ini)
{
    if (!ini.save(m_tempIniPath))
        return false;
    // Remembered only once the save has succeeded; a failed one leaves m_known at the text of the
    // last good save or read.
    m_known = ini.text();
    return true;
}

bool ConfigWorkingCopy::readFile(IniFile &ini, const QString &path)
{
    // The paths are compared as text, so a caller must pass tempIniPath() itself to get the
    // fallback of readWorkingCopy.
    if (path == m_tempIniPath)
        return readWorkingCopy(ini);
    // The work folder may be open to others, so a link there is refused; a file elsewhere (the defaults a
    // program ships beside itself, a file the operator chose) may be reached through links.
    const bool inWorkFolder = QFileInfo(path).absolutePath() == m_workFolder;
    return ini.load(path, inWorkFolder ? RegularFile::Links::Refused : RegularFile::Links::Followed)
        == RegularFile::Status::Ok;
}

bool ConfigWorkingCopy::LoadConfigFile(ConfigModel &m, const QString &path)
{
    // Read once: the paths, the system values and the working copy all come from the same text.
    IniFile ini;
    const bool read = readFile(ini, path);
    for (int c = 0; c < ConfigModel::Channels; ++c)
        m.sysinfo.imagePath[c] = ini.readText("CAMERA_IMG", Key("ImagePath%d", c));
    // A missing CPUTYPE counts as "0" and gives 0; any other text, even an empty value, gives 1.
    m.cpuTypeSwap = ini.readText("SYSINFO", "CPUTYPE", QStringLiteral("0")) == QLatin1String("0") ? 0 : 1;
    return adopt(m, ini, path, read);
}

bool ConfigWorkingCopy::LoadWorkingCopy(ConfigModel &m, const QString &path)
{
    IniFile ini;
    const bool read = readFile(ini, path);
    return adopt(m, ini, path, read);
}

// The shared end of both loads. The model is filled before the outcome is looked at, so a failed
// read still puts defaults into it.
bool ConfigWorkingCopy::adopt(ConfigModel &m, const IniFile &ini, const QString &path, bool read)
{
    // -3 becomes 0 and a number above Channels becomes Channels, so maxChan never reaches past the
    // per-channel arrays.
    m.sysinfo.maxChan = qBound(0, ini.readInt("SYSINFO", "maxChan", 0), int(ConfigModel::Channels));
    m.spotCount = 0;
    m.alarmOutCount = 0;
    // Only the low byte of the number counts: 257 is taken as 1 and -1 as 255.
    for (int c = 0; c < ConfigModel::Channels; ++c)
        m.sysinfo.cameraType[c] = ini.readInt("CAMARAGRID", Key("cameraType%d", c), 0) & 0xFF;
    ReadSystemInfo(m, ini);
    if (path == m_tempIniPath)
        return true;
    // A failed read must stop here, or its empty text would replace the working copy that exists.
    return read && saveWorkingCopy(ini);
}

bool ConfigWorkingCopy::SaveSystemInfo(const ConfigModel &m, const QString &target)
{
    IniFile ini;
    const bool read = readWorkingCopy(ini);
    // A copy to another file takes the stored text alone; values changed in the model but not yet
    // committed do not go with it.
    if (target != m_tempIniPath)
        return read && ini.save(target);
    ini.writeInt("SYSINFO", "maxChan", m.sysinfo.maxChan);
    // With a first entry of 0 the four entries already in the file stay untouched.
    if (m.sysinfo.qualityTable[0] != 0) {
        for (int q = 0; q < 4; ++q)
            ini.writeInt("QUALITY_TABLE", Key("qualityTable%d", q), m.sysinfo.qualityTable[q]);
    }
    return saveWorkingCopy(ini);
}

void ConfigWorkingCopy::Open(ConfigModel &m, ConfigCategory category)
{
    // Read again on each call, so Discard gets the stored values back simply by opening once more.
    IniFile ini;
    readWorkingCopy(ini);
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

bool ConfigWorkingCopy::Commit(ConfigModel &m, ConfigCategory category)
{
    // Starting from the stored text keeps the other categories' sections, the comments and unknown
    // keys; a fresh IniFile would lose them on saving.
    IniFile ini;
    readWorkingCopy(ini);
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
    return saveWorkingCopy(ini);
}

} // namespace corvo
