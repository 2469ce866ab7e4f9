#pragma once

#include <QString>

namespace corvo {

struct ConfigModel;

// The categories of the panel, each owning a set of sections of the working copy.
enum class ConfigCategory { System, Camera, Event, Record, Network, Playback, Monitor };

// The working copy "TEMP.ini" in the work folder: the loaded configuration is copied there, every category
// reads its sections from it when it opens, writes them back on SAVE and reads them again on CLOSE, and
// the file to upload is a byte copy of it.
class ConfigWorkingCopy
{
public:
    explicit ConfigWorkingCopy(const QString &workFolder);

    QString tempIniPath() const { return m_tempIniPath; }

    // Takes a configuration file: the snapshot paths and CPU type from it, then the working copy.
    // False when the working copy could not be made (the readers then give their defaults).
    bool LoadConfigFile(ConfigModel &model, const QString &path) const;
    bool LoadWorkingCopy(ConfigModel &model, const QString &path) const;

    // Into the working copy: the channel count and quality table. Elsewhere: a copy of the working copy.
    bool SaveSystemInfo(const ConfigModel &model, const QString &target) const;
    bool SaveConfig(const ConfigModel &model, const QString &target) const { return SaveSystemInfo(model, target); }

    // The category protocol: Open reads the category's sections, Commit (SAVE) writes them, Discard
    // (CLOSE) reads them again and so drops the unsaved edits.
    void Open(ConfigModel &model, ConfigCategory category) const;
    bool Commit(ConfigModel &model, ConfigCategory category) const;
    void Discard(ConfigModel &model, ConfigCategory category) const { Open(model, category); }

private:
    QString m_tempIniPath;
};

} // namespace corvo
