/*
 * Moves the camera, PTZ, preset, spot, sequence and private-zone settings between the model and
 * the INI text. Each walk names its keys once and is a template over the IO object, so IniRead and
 * IniWrite follow the same list and a key added to a walk is both read and written. The channel
 * count and model code must already be in the model, since they decide how many channels are
 * walked and how many spot outputs count.
 */
#include "corvo_hd/panel/ConfigIni.h"
#include "corvo_hd/panel/ConfigIo.h"
#include "corvo_hd/panel/ConfigModel.h"

namespace corvo {

// Four or eight channels count as small: model 1 has 3 outputs with 16 channels but 1 with 8.
// Model 3 has none with 4 channels and 1 with 8. An unlisted code gives 0.
int SpotCountFor(int modelCode, int channels)
{
    const bool small = channels == 4 || channels == 8;
    switch (modelCode) {
    case 1:
        return small ? 1 : 3;
    case 2:
        return small ? 1 : 2;
    case 3:
        return channels == 4 ? 0 : 1;
    case 7:
        return 1;
    default:
        return 0;
    }
}

namespace {

template <typename IO> void walkChannels(ConfigModel &m, IO &io)
{
    // Only keys of channels below this count are touched; lines for higher channels stay in the
    // file as they were.
    const int n = m.channels();
    io.i("CAMERA", "titleEnable", m.camera.titleEnable, 0);
    io.i("CAMERA", "cameraNightMode", m.camera.cameraNightMode, 0);
    // Names stay UTF-8 from file to screen and back: nothing converts them to a code page.
    for (int c = 0; c < n; ++c) {
        ConfigModel::Camera &cam = m.camera.channel[c];
        io.t("CAMERA", Key("cameraName%d", c), cam.name);
        io.i("CAMERA", Key("cameraOnOff%d", c), cam.onOff, 0);
        io.i("CAMERA", Key("cameraHidden%d", c), cam.hidden, 0);
    }
    for (int c = 0; c < n; ++c) {
        ConfigModel::Camera &cam = m.camera.channel[c];
        io.i("PTZSETUP", Key("cameraPanTiltBus%d", c), cam.panTiltBus, 0);
        io.i("PTZSETUP", Key("cameraPanTiltId%d", c), cam.panTiltId, 0);
        io.i("PTZSETUP", Key("cameraPanTiltType%d", c), cam.panTiltType, 0);
        io.i("PTZSETUP", Key("baudRate%d", c), cam.baudRate, 0);
        io.i("PTZSETUP", Key("dataBit%d", c), cam.dataBit, 0);
        io.i("PTZSETUP", Key("parity%d", c), cam.parity, 0);
        io.i("PTZSETUP", Key("stopBit%d", c), cam.stopBit, 0);
        for (int l = 0; l < ConfigModel::PresetLinks; ++l) {
            // The key holds the channel, then the link: link 0 of channel 2 is "sensorId2_0".
            io.i("PRESETSETUP", Key("sensorId%d_%d", c, l), cam.sensorId[l], 0);
            io.i("PRESETSETUP", Key("presetId%d_%d", c, l), cam.presetId[l], 0);
        }
    }
}

template <typename IO> void walkSpot(ConfigModel::Spot &s, int i, IO &io)
{
    // Unlike the other defaults this one is -1, which as an int has every bit set.
    io.i("SPOTSETUP", Key("chanBit%d", i), s.chanBit, -1);
    io.i("SPOTSETUP", Key("rotateMode%d", i), s.rotateMode, 0);
    io.i("SPOTSETUP", Key("popupEnable%d", i), s.popupEnable, 0);
    io.i("SPOTSETUP", Key("rotateChanId%d", i), s.rotateChanId, 0);
    io.i("SPOTSETUP", Key("rotateRemainSec%d", i), s.rotateRemainSec, 0);
    io.i("SPOTSETUP", Key("splitMode%d", i), s.splitMode, 0);
}

template <typename IO> void walkSequenceAndZones(ConfigModel &m, IO &io)
{
    const int n = m.channels();
    io.i("CAMERASEQUENCE", "stackDwellTime", m.camera.stackDwellTime, 0);
    io.i("CAMERASEQUENCE", "seqCameoDwellSec", m.camera.seqCameoDwellSec, 0);
    io.i("CAMERASEQUENCE", "seqCameoChanBit", m.camera.seqCameoChanBit, 0);
    // Position and dwell time are kept per channel: channel 3 uses "order3" and "dwell3".
    for (int c = 0; c < n; ++c) {
        io.i("CAMERASEQUENCE", Key("order%d", c), m.camera.channel[c].order, 0);
        io.i("CAMERASEQUENCE", Key("dwell%d", c), m.camera.channel[c].dwell, 0);
    }
    io.i("PRIVATEZONE", "privateZoneEnable", m.camera.privateZoneEnable, 0);
    io.i("PRIVATEZONE", "privateZoneColor", m.camera.privateZoneColor, 0);
    for (int c = 0; c < n; ++c) {
        ConfigModel::Camera &cam = m.camera.channel[c];
        // One value per grid row. The brackets are part of the key's name, as in
        // "privateZone[2][0]", and must stay for existing files to be read.
        for (int r = 0; r < ConfigModel::GridRows; ++r)
            io.i("PRIVATEZONE", Key("privateZone[%d][%d]", c, r), cam.privateZone[r], 0);
        io.i("PRIVATEZONE", Key("privatePosX_ini[%d]", c), cam.privatePosXIni, 0);
        io.i("PRIVATEZONE", Key("privatePosX_end[%d]", c), cam.privatePosXEnd, 0);
        io.i("PRIVATEZONE", Key("privatePosY_ini[%d]", c), cam.privatePosYIni, 0);
        io.i("PRIVATEZONE", Key("privatePosY_end[%d]", c), cam.privatePosYEnd, 0);
        io.i("PRIVATEZONE", Key("active[%d]", c), cam.privateActive, 0);
    }
}

} // namespace

void ReadCameraSections(ConfigModel &m, const IniFile &ini)
{
    IniRead io{ini};
    walkChannels(m, io);
    // Reading covers all spot entries whatever the model, because spotCount is only worked out
    // afterwards.
    for (int s = 0; s < ConfigModel::Spots; ++s)
        walkSpot(m.spot[s], s, io);
    m.spotCount = SpotCountFor(m.modelCode, m.channels());
    walkSequenceAndZones(m, io);
}

// The model is not const because the walks are shared with reading, which fills it.
void WriteCameraSections(ConfigModel &m, IniFile &ini)
{
    IniWrite io{ini};
    walkChannels(m, io);
    // Only the outputs this model has are written; keys of the others keep their text. The bounds
    // make a negative count write none and stop a large one from running past the array.
    for (int s = 0; s < qBound(0, m.spotCount, int(ConfigModel::Spots)); ++s)
        walkSpot(m.spot[s], s, io);
    walkSequenceAndZones(m, io);
}

} // namespace corvo
