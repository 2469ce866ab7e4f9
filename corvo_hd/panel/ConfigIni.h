#pragma once

namespace corvo {

struct ConfigModel;
class IniFile;

// Section readers and writers of the configuration file, over its text in memory. A reader sets the
// model from the text (a missing key gives its default); a writer changes the keys it owns and leaves
// every other line as it was. Loading and saving the file is the working copy's business.
void ReadSystemSections(ConfigModel &model, const IniFile &ini);
void WriteSystemSections(ConfigModel &model, IniFile &ini);
void ReadCameraSections(ConfigModel &model, const IniFile &ini);
void WriteCameraSections(ConfigModel &model, IniFile &ini);
void ReadEventSections(ConfigModel &model, const IniFile &ini);
void WriteEventSections(ConfigModel &model, IniFile &ini);
void ReadRecordSections(ConfigModel &model, const IniFile &ini);
void WriteRecordSections(ConfigModel &model, IniFile &ini);
void ReadNetworkSections(ConfigModel &model, const IniFile &ini);
void WriteNetworkSections(ConfigModel &model, IniFile &ini);
void ReadPlaybackSection(ConfigModel &model, const IniFile &ini);
void WritePlaybackSection(ConfigModel &model, IniFile &ini);
void ReadMonitorSection(ConfigModel &model, const IniFile &ini);
void WriteMonitorSection(ConfigModel &model, IniFile &ini);
void ReadSystemInfo(ConfigModel &model, const IniFile &ini);

// Spot outputs of a model code and channel count.
int SpotCountFor(int modelCode, int channels);

} // namespace corvo
