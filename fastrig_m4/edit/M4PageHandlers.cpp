/*
 * Stores and reads the plain controls of the settings pages by control name. A table maps each
 * name to a record, an offset and a value range; placeOf combines that with the array index and
 * the chosen camera channel into one byte, which Store writes and Stored reads. Network type, menu
 * language and loop-through have their own methods, because one choice there touches several bytes
 * or decides what else is shown.
 */
#include "fastrig_m4/edit/M4PageHandlers.h"

#include "fastrig_m4/M4Settings.h"

#include <QHash>

namespace {

enum class Rec { Camera, Channel, Ptz, Picture, Record, Playback, Display, Network, System };

// A simple control: the record, the offset (within its channel group for the per-channel ones), the step of
// its array index, what is added to the value, and the largest value its control can give.
struct Target
{
    // Selects the record and, for Channel, Ptz and Picture, the group inside the camera record to
    // which the offset is relative.
    Rec rec;
    int offset;
    int arrayStep = 0;
    int arrayCount = 1;
    // Lets a list that counts from 0 stand for a field that counts from 1: list index 2 is stored
    // as 3 and read back as 2.
    int add = 0;
    // Tested against the control's value before `add` goes on, so the two together must not pass
    // 255; the date rows therefore stop at 254.
    int max = 255;
};

// Built on the first call and shared afterwards. A row that gives only record and offset describes
// a single control with values 0 to 255; option buttons and check boxes limit the value to 1.
const QHash<QString, Target> &targets()
{
    static const QHash<QString, Target> t = {
        {QStringLiteral("Combo_Sequencetime"), {Rec::Camera, M4CameraRecord::SequenceTime}},
        {QStringLiteral("Combo_Spot"), {Rec::Camera, M4CameraRecord::Spot}},
        {QStringLiteral("Covert"), {Rec::Channel, M4CameraRecord::Covert, 0, 1, 0, 1}},
        {QStringLiteral("Combo_PTZModelNo"), {Rec::Ptz, M4CameraRecord::PtzModel}},
        {QStringLiteral("PAN"), {Rec::Ptz, M4CameraRecord::Pan, 0, 1, 0, 1}},
        {QStringLiteral("TILT"), {Rec::Ptz, M4CameraRecord::Tilt, 0, 1, 0, 1}},
        {QStringLiteral("ZOOM"), {Rec::Ptz, M4CameraRecord::Zoom, 0, 1, 0, 1}},
        {QStringLiteral("FOCUS"), {Rec::Ptz, M4CameraRecord::Focus, 0, 1, 0, 1}},
        {QStringLiteral("Combo_BaudRate"), {Rec::Ptz, M4CameraRecord::BaudRate}},
        {QStringLiteral("Slider_Contrast"), {Rec::Picture, M4CameraRecord::Contrast, 0, 1, 0, 15}},
        {QStringLiteral("Slider_Brightness"), {Rec::Picture, M4CameraRecord::Brightness, 0, 1, 0, 15}},
        {QStringLiteral("Slider_Hue"), {Rec::Picture, M4CameraRecord::Hue, 0, 1, 0, 15}},
        {QStringLiteral("Combo_AudioSync"), {Rec::Record, M4RecordRecord::AudioSync}},
        {QStringLiteral("Combo_Playback_Channel"), {Rec::Playback, M4PlaybackRecord::PlaybackChannel}},
        {QStringLiteral("Combo_StartPoint"), {Rec::Playback, M4PlaybackRecord::StartPoint}},
        {QStringLiteral("PlaybackAudio"), {Rec::Playback, M4PlaybackRecord::PlaybackAudio, 0, 1, 0, 1}},
        {QStringLiteral("Display_CameraName"), {Rec::Display, M4DisplayRecord::DisplayCameraName, 0, 1, 0, 1}},
        {QStringLiteral("Display_TimeDate"), {Rec::Display, M4DisplayRecord::DisplayTimeDate, 0, 1, 0, 1}},
        {QStringLiteral("DisplayHDD"), {Rec::Display, M4DisplayRecord::DisplayHdd, 0, 1, 0, 1}},
        {QStringLiteral("Display_Borders"), {Rec::Display, M4DisplayRecord::DisplayBorders, 0, 1, 0, 1}},
        {QStringLiteral("Slider_AlphaBlending"), {Rec::Display, M4DisplayRecord::AlphaBlending, 0, 1, 0, 7}},
        {QStringLiteral("Combo_VGA"), {Rec::Display, M4DisplayRecord::Vga}},
        {QStringLiteral("DDNSLink"), {Rec::Network, M4NetworkRecord::DdnsLink, 0, 1, 0, 1}},
        {QStringLiteral("PasswordRecordStop"), {Rec::System, M4SystemRecord::PasswordRecordStop, 0, 1, 0, 1}},
        {QStringLiteral("PasswordMenuEnter"), {Rec::System, M4SystemRecord::PasswordMenuEnter, 0, 1, 0, 1}},
        {QStringLiteral("PasswordSystemOff"), {Rec::System, M4SystemRecord::PasswordSystemOff, 0, 1, 0, 1}},
        {QStringLiteral("Combo_Autokeylock"), {Rec::System, M4SystemRecord::AutoKeyLock}},
        {QStringLiteral("TimeFormat"), {Rec::System, M4SystemRecord::TimeFormat, 0, 1, 0, 1}},
        {QStringLiteral("Combo_DateFormat"), {Rec::System, M4SystemRecord::DateFormat}},
        {QStringLiteral("DayLightSavingTime"), {Rec::System, M4SystemRecord::DaylightSaving, 0, 1, 0, 1}},
        {QStringLiteral("Combo_StartDateM"), {Rec::System, M4SystemRecord::DstStartMonth, 0, 1, 1, 254}},
        {QStringLiteral("Combo_StartDateD"), {Rec::System, M4SystemRecord::DstStartDay, 0, 1, 1, 254}},
        {QStringLiteral("Combo_EndDateM"), {Rec::System, M4SystemRecord::DstEndMonth, 0, 1, 1, 254}},
        {QStringLiteral("Combo_EndDateD"), {Rec::System, M4SystemRecord::DstEndDay, 0, 1, 1, 254}},
        {QStringLiteral("Combo_ApplyHour"), {Rec::System, M4SystemRecord::DstApplyHour}},
        {QStringLiteral("BuzzerSensor"), {Rec::System, M4SystemRecord::BuzzerSensor, 0, 1, 0, 1}},
        {QStringLiteral("BuzzerMotion"), {Rec::System, M4SystemRecord::BuzzerMotion, 0, 1, 0, 1}},
        {QStringLiteral("BuzzerVideoLoss"), {Rec::System, M4SystemRecord::BuzzerVideoLoss, 0, 1, 0, 1}},
        {QStringLiteral("HddWriteMode"), {Rec::System, M4SystemRecord::HddWriteMode, 0, 1, 0, 1}},
        {QStringLiteral("Combo_Forced_Deletion"), {Rec::System, M4SystemRecord::ForcedDeletion}},
        {QStringLiteral("Combo_AuxPortActiveIn"), {Rec::System, M4SystemRecord::AuxIn, 2, 2}},
        {QStringLiteral("Combo_AuxPortFuctionIn"), {Rec::System, M4SystemRecord::AuxIn + 1, 2, 2}},
        {QStringLiteral("Combo_AuxPortActiveOut"), {Rec::System, M4SystemRecord::AuxOut, 2, 3}},
        {QStringLiteral("Combo_AuxPortFuctionOut"), {Rec::System, M4SystemRecord::AuxOut + 1, 2, 3}},
    };
    return t;
}

struct Place
{
    // Null means that the control has no byte for the given index or channel; callers must test it
    // before using the offset.
    ByteRecord *record = nullptr;
    int offset = -1;
};

Place placeOf(M4Settings &s, const Target &t, int arrayIndex, const M4PageHandlers::Positions &at)
{
    // A control that is not an array has a count of 1, so it accepts index 0 and nothing else.
    if (arrayIndex < 0 || arrayIndex >= t.arrayCount)
        return {};
    // The port fields lie in pairs, hence the step of 2: index 2 of the output ports gives AuxOut
    // + 4 for the active list and AuxOut + 5 for the function list.
    const int extra = t.arrayStep * arrayIndex;
    M4CameraRecord &cam = s.camera();
    const int n = cam.channels();
    // Matters to the three per-channel groups alone; the other records are reached even when no
    // camera channel is chosen.
    const bool channelOk = at.cameraChannel >= 0 && at.cameraChannel < n;
    switch (t.rec) {
    case Rec::Camera: return {&cam, t.offset};
    case Rec::Channel: return channelOk ? Place {&cam, cam.ChannelAt(at.cameraChannel) + t.offset} : Place {};
    case Rec::Ptz: return channelOk ? Place {&cam, cam.PtzAt(at.cameraChannel) + t.offset} : Place {};
    case Rec::Picture: return channelOk ? Place {&cam, cam.PictureAt(at.cameraChannel) + t.offset} : Place {};
    case Rec::Record: return {&s.record(), t.offset};
    case Rec::Playback: return {&s.playback, t.offset};
    case Rec::Display: return {&s.display, t.offset};
    case Rec::Network: return {&s.network, t.offset};
    // The rows with an array step all belong to the system record, so the extra offset is added in
    // this case only.
    case Rec::System: return {&s.system, t.offset + extra};
    }
    return {};
}

// Pairs a list text with the letter stored for it. Letters must stay unique, since
// LanguageOfLetter takes the first match: SLOVAK has L because S stands for SPANISH.
struct LanguageLetter
{
    const char *text;
    char letter;
};
constexpr LanguageLetter kLanguages[] = {
    {"ENGLISH", 'E'}, {"KOREAN", 'K'}, {"JAPANESE", 'J'}, {"SPANISH", 'S'}, {"GERMAN", 'G'},
    {"FRENCH", 'F'},  {"POLISH", 'P'}, {"RUSSIAN", 'R'},  {"ITALIAN", 'I'}, {"SLOVAK", 'L'},
};

// Index of the all-channels element, which follows the channels 0 to 15.
constexpr int kLoopThroughAll = 16;

} // namespace

bool M4PageHandlers::Store(const QString &control, int arrayIndex, int value, const Positions &at)
{
    const auto it = targets().constFind(control);
    // An unknown name or a value out of range writes nothing and returns false, so -1 from a list
    // without a choice never reaches the record.
    if (it == targets().cend() || value < 0 || value > it->max)
        return false;
    const Place p = placeOf(m_settings, *it, arrayIndex, at);
    if (!p.record)
        return false;
    p.record->SetU8(p.offset, quint8(value + it->add));
    return true;
}

int M4PageHandlers::Stored(const QString &control, int arrayIndex, const Positions &at) const
{
    const auto it = targets().constFind(control);
    if (it == targets().cend())
        return -1;
    // placeOf hands out a writable record because Store needs one; the cast serves that signature
    // and this method only reads through it.
    const Place p = placeOf(const_cast<M4Settings &>(m_settings), *it, arrayIndex, at);
    // Where `add` is 1, a stored 0 also comes out as -1, the same answer as for an unknown
    // control.
    return p.record ? p.record->U8(p.offset) - it->add : -1;
}

M4PageHandlers::NetworkFrames M4PageHandlers::FramesOf(int type)
{
    NetworkFrames f;
    f.staticIp = type == 0;
    f.dhcp = type == 1;
    // Every type other than 0 and 1 falls here, negative ones included, and the DNS row is hidden
    // for type 1 alone.
    f.pppoe = type != 0 && type != 1;
    f.dnsRow = type != 1;
    return f;
}

M4PageHandlers::NetworkFrames M4PageHandlers::ChooseNetworkType(int type)
{
    // The type is kept in two bytes that must be written together. A value outside the byte range
    // leaves both alone, yet the frames are still worked out from it: -1 shows the PPPoE frame.
    if (type >= 0 && type <= 255) {
        m_settings.network.SetU8(M4NetworkRecord::NetworkType, quint8(type));
        m_settings.network.SetU8(M4NetworkRecord::NetworkTypeCopy, quint8(type));
    }
    return FramesOf(type);
}

bool M4PageHandlers::ChooseLanguage(const QString &itemText)
{
    // The match is exact and depends on case; a text not in the table leaves both language bytes
    // as they were.
    for (const LanguageLetter &l : kLanguages)
        if (itemText == QLatin1String(l.text)) {
            m_settings.system.SetU8(M4SystemRecord::MenuLanguage, quint8(l.letter));
            m_settings.system.SetU8(M4SystemRecord::MenuLanguageCopy, quint8(l.letter));
            return true;
        }
    return false;
}

QString M4PageHandlers::LanguageOfLetter(char letter)
{
    for (const LanguageLetter &l : kLanguages)
        if (l.letter == letter)
            return QLatin1String(l.text);
    // An unknown letter gives an empty text.
    return QString();
}

int M4PageHandlers::ChooseLoopThroughChannel(int channel)
{
    // The loop-through fields exist only in the 16-channel record, which these handlers always write.
    M4CameraRecord &cam = m_settings.cameraOf(16);
    // Index 16 passes as well, so the impedance of the all-channels element can be shown like that
    // of a channel.
    if (channel < 0 || channel > kLoopThroughAll)
        return -1;
    cam.SetU8(cam.LoopThroughChannelAt(), quint8(channel));
    return cam.U8(cam.LoopThroughImpedanceAt() + channel);
}

void M4PageHandlers::ChooseLoopThroughImpedance(int channel, int impedance)
{
    // Writes the one chosen element. On 16 the channels keep their values until
    // LeaveLoopThroughImpedance or the all-channels copy spreads it.
    M4CameraRecord &cam = m_settings.cameraOf(16);
    if (channel >= 0 && channel <= kLoopThroughAll && impedance >= 0 && impedance <= 255)
        cam.SetU8(cam.LoopThroughImpedanceAt() + channel, quint8(impedance));
}

void M4PageHandlers::LeaveLoopThroughImpedance(int channel, int impedance)
{
    M4CameraRecord &cam = m_settings.cameraOf(16);
    if (channel != kLoopThroughAll || impedance < 0 || impedance > 255)
        return;
    // Fills 17 elements, the channels 0 to 15 and the all-channels one, so all of them agree
    // afterwards.
    for (int e = 0; e <= kLoopThroughAll; ++e)
        cam.SetU8(cam.LoopThroughImpedanceAt() + e, quint8(impedance));
}
