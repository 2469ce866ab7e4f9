/*
 * Moves the recording settings between the INI file and m.record through one templated walk:
 * camera resolution, the hourly grid, three profiles for each channel, and the manual settings.
 * The model code and the channel count decide which keys are touched, so both must be set before
 * reading or writing.
 */
#include "corvo_hd/panel/ConfigIni.h"
#include "corvo_hd/panel/ConfigIo.h"
#include "corvo_hd/panel/ConfigModel.h"

namespace corvo {

namespace {

// Recorders of model code 2 have one fixed resolution and no [CAMERASETUP] keys.
constexpr int FixedResolutionModel = 2;

template <typename IO> void walkRecord(ConfigModel &m, IO &io)
{
    const int n = m.channels();
    // For model code 2 the cameraResol values stay as they are, in the model and in the file.
    if (m.modelCode != FixedResolutionModel) {
        for (int c = 0; c < n; ++c)
            io.i("CAMERASETUP", Key("cameraResol%d", c), m.record.channel[c].cameraResol, 0);
    }
    // Stored as 1 at each save and not read back by this walk.
    if constexpr (!IO::Reading)
        io.ini.writeInt("RECORDPOLICY", "setupMode", 1);
    // These 8 x 24 = 192 keys, custom0_0 to custom7_23, do not depend on the channel count.
    for (int d = 0; d < ConfigModel::DayKinds; ++d) {
        for (int h = 0; h < ConfigModel::Hours; ++h)
            io.i("RECORDPOLICY", Key("custom%d_%d", d, h), m.record.custom[d][h], 0);
    }
    // The order must match RecordChannel::profile. The names are key prefixes: profile 2 on
    // channel 5 gives weekendEventFps5.
    static const char *const Profile[3] = {"day", "night", "weekend"};
    for (int c = 0; c < n; ++c) {
        ConfigModel::RecordChannel &ch = m.record.channel[c];
        for (int p = 0; p < 3; ++p) {
            const QByteArray name(Profile[p]);
            io.i("RECORD_SCHEDULE", name + Key("Fps%d", c), ch.profile[p].fps, 0);
            io.i("RECORD_SCHEDULE", name + Key("Quality%d", c), ch.profile[p].quality, 0);
            io.i("RECORD_SCHEDULE", name + Key("EventFps%d", c), ch.profile[p].eventFps, 0);
            io.i("RECORD_SCHEDULE", name + Key("EventQuality%d", c), ch.profile[p].eventQuality, 0);
        }
        io.i("EVENTACTION", Key("postDuration%d", c), ch.postDuration, 0);
        io.i("EVENTACTION", Key("preDuration%d", c), ch.preDuration, 0);
        io.i("AUDIORECORD", Key("record%d", c), ch.audioRecord, 0);
    }
    for (int c = 0; c < n; ++c) {
        ConfigModel::RecordChannel &ch = m.record.channel[c];
        io.i("SCHEDULE", Key("manualFps%d", c), ch.manualFps, 0);
        io.i("SCHEDULE", Key("manualQuality%d", c), ch.manualQuality, 0);
        io.i("MANUAL_AUDIORECORD", Key("manualAudio%d", c), ch.manualAudio, 0);
    }
}

} // namespace

void ReadRecordSections(ConfigModel &m, const IniFile &ini)
{
    IniRead io{ini};
    walkRecord(m, io);
}

void WriteRecordSections(ConfigModel &m, IniFile &ini)
{
    IniWrite io{ini};
    walkRecord(m, io);
}

} // namespace corvo
