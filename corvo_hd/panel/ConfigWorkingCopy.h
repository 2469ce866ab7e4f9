#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvo {

class IniFile;
struct ConfigModel;

// The categories of the panel, each owning a set of sections of the working copy.
enum class ConfigCategory { System, Camera, Event, Record, Network, Playback, Monitor };

// The working copy "TEMP.ini" in the work folder: the loaded configuration is copied there, every category
// reads its sections from it when it opens, writes them back on SAVE and reads them again on CLOSE, and
// the file to upload is a byte copy of it.
//
// The work folder may be open to others. Once the working copy is made, whatever takes its place (a link to
// another file, a FIFO, nothing) is not the recorder's configuration: the text this panel last put there or
// read from there is taken instead and written back under the name, so the operator's edits are kept and
// what goes to the recorder is its own configuration.
class ConfigWorkingCopy
{
public:
    explicit ConfigWorkingCopy(const QString &workFolder);

    QString tempIniPath() const { return m_tempIniPath; }

    // Takes a configuration file: the snapshot paths and CPU type from it, then the working copy.
    // False when the file could not be read or the working copy not be made (the readers then give their
    // defaults).
    bool LoadConfigFile(ConfigModel &model, const QString &path);
    bool LoadWorkingCopy(ConfigModel &model, const QString &path);

    // Into the working copy: the channel count and quality table. Elsewhere: a copy of the working copy.
    bool SaveSystemInfo(const ConfigModel &model, const QString &target);
    bool SaveConfig(const ConfigModel &model, const QString &target) { return SaveSystemInfo(model, target); }

    // The category protocol: Open reads the category's sections, Commit (SAVE) writes them, Discard
    // (CLOSE) reads them again and so drops the unsaved edits.
    void Open(ConfigModel &model, ConfigCategory category);
    bool Commit(ConfigModel &model, ConfigCategory category);
    void Discard(ConfigModel &model, ConfigCategory category) { Open(model, category); }

private:
    bool readFile(IniFile &ini, const QString &path);
    bool adopt(ConfigModel &model, const IniFile &ini, const QString &path, bool read);
    // False when there is no working copy: never made, or made by someone else's hand since.
    bool readWorkingCopy(IniFile &ini);
    bool saveWorkingCopy(const IniFile &ini);

    QString m_workFolder; // absolute, without a trailing '/'
    QString m_tempIniPath;
    std::optional<QByteArray> m_known; // the text last put into or read from the working copy
};

} // namespace corvo
