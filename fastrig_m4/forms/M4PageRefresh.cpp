/*
 * Copies the bytes of the M4 settings records into the controls of the setup pages. A record
 * offset is read with U8, U32 or Text, turned into a list position, option index, slider value or
 * text, and handed to M4Surface under the control's name. Fields kept per channel need an entry
 * first: it is the position of a list on the surface, taken as it stands or after the stored
 * position was put there. No state is kept between calls; what comes back from the surface is list
 * positions and item texts.
 */
#include "fastrig_m4/forms/M4PageRefresh.h"

#include "fastrig_m4/M4Settings.h"
#include "fastrig_m4/forms/M4FrameRates.h"
#include "fastrig_m4/forms/M4Surface.h"

namespace {

QString named(const char *n) { return QLatin1String(n); }

// Rejects -1 (nothing chosen) as well as n, the entry after the last channel: with 4 channels only
// 0 to 3 pass. The result guards record offsets computed from the position.
bool inChannels(int position, int n) { return position >= 0 && position < n; }

} // namespace

// The position is read back because Select ignores one beyond the list. A stored 9 on a list of
// five entries leaves the former entry chosen, and the caller then shows that entry's fields, so
// list and fields agree.
int M4PageRefresh::selectStored(const QString &list, int position)
{
    m_surface.Select(list, position);
    return m_surface.Position(list);
}

// The cast cuts a fraction off instead of rounding it. With a budget of 120, a total of 130 gives
// "120" and a total of 87.5 gives "87".
QString M4PageRefresh::CappedTotal(double total, int resolution, int videoType)
{
    const int cap = M4FrameRates::Budget(resolution, videoType);
    return total > cap ? QString::number(cap) : QString::number(qint64(total));
}

QString M4PageRefresh::Address(const ByteRecord &r, int offset)
{
    return QStringLiteral("%1.%2.%3.%4").arg(r.U8(offset)).arg(r.U8(offset + 1)).arg(r.U8(offset + 2)).arg(r.U8(offset + 3));
}

QString M4PageRefresh::Port(const ByteRecord &r, int offset)
{
    // A first byte of 128 or more is beyond a signed 32-bit number: nothing is shown.
    if (r.U8(offset) >= 128)
        return QString();
    // The bytes 0, 0, 31, 144 give 31 * 256 + 144, shown as "8080".
    return QString::number(r.U32(offset));
}

// No refresh reads back a control that another one fills, so the pages do not depend on each
// other's order here.
void M4PageRefresh::All()
{
    Camera();
    Record();
    Event();
    Playback();
    Display();
    Network();
    System();
}

void M4PageRefresh::Camera()
{
    const M4CameraRecord &cam = m_settings.camera();
    const int n = cam.channels();
    m_surface.Select(named("Combo_Sequencetime"), cam.U8(M4CameraRecord::SequenceTime));
    m_surface.Select(named("Combo_Spot"), cam.U8(M4CameraRecord::Spot));
    const int c = m_surface.Position(named("Combo_CameraSetup_Channel"));
    // The setup channel is not stored in the record, so with nothing chosen there is no channel to
    // compute offsets from, and the per-channel controls keep what they show.
    if (inChannels(c, n)) {
        m_surface.SetText(named("txtCameraName"), cam.Title(c));
        m_surface.SetOption(named("Covert"), cam.U8(cam.ChannelAt(c) + M4CameraRecord::Covert));
        // The camera fields lie in separate per-channel blocks: Covert is counted from ChannelAt,
        // the PTZ fields from PtzAt and the picture values from PictureAt. An offset constant fits
        // only its own block.
        const int ptz = cam.PtzAt(c);
        m_surface.Select(named("Combo_PTZModelNo"), cam.U8(ptz + M4CameraRecord::PtzModel));
        m_surface.SetText(named("txtPTZID"), QString::number(cam.U8(ptz + M4CameraRecord::PtzId)));
        m_surface.SetOption(named("PAN"), cam.U8(ptz + M4CameraRecord::Pan));
        m_surface.SetOption(named("TILT"), cam.U8(ptz + M4CameraRecord::Tilt));
        m_surface.SetOption(named("ZOOM"), cam.U8(ptz + M4CameraRecord::Zoom));
        m_surface.SetOption(named("FOCUS"), cam.U8(ptz + M4CameraRecord::Focus));
        m_surface.Select(named("Combo_BaudRate"), cam.U8(ptz + M4CameraRecord::BaudRate));
        const int picture = cam.PictureAt(c);
        m_surface.SetSlider(named("Slider_Contrast"), cam.U8(picture + M4CameraRecord::Contrast));
        m_surface.SetSlider(named("Slider_Brightness"), cam.U8(picture + M4CameraRecord::Brightness));
        m_surface.SetSlider(named("Slider_Hue"), cam.U8(picture + M4CameraRecord::Hue));
    }
    // The loop-through fields are read for the 16 channel model only; the other models leave both
    // lists alone.
    if (n == 16) {
        const int loop = cam.U8(cam.LoopThroughChannelAt());
        m_surface.Select(named("Combo_LoopThrough_Channel"), loop);
        // The impedance is one byte per loop-through position, 0 to 16. The stored byte can be as
        // high as 255, and without this test it would index past those bytes.
        if (loop <= 16)
            m_surface.Select(named("Combo_LoopThrough_Impedance"), cam.U8(cam.LoopThroughImpedanceAt() + loop));
    }
}

// The order matters: the resolution and the entry decide which rate list is filled in, and only
// then can a rate be chosen in it or its item texts be added up for the total.
void M4PageRefresh::Record()
{
    const M4RecordRecord &rec = m_settings.record();
    const int n = rec.channels();
    const int video = m_settings.videoType();
    const int r = rec.U8(M4RecordRecord::Resolution);
    m_surface.SetOption(named("Resolution"), r);
    const int e = selectStored(named("Combo_RecordChannel"), rec.U8(M4RecordRecord::RecordChannel));
    m_surface.Select(named("Combo_AudioSync"), rec.U8(M4RecordRecord::AudioSync));

    // What choosing the resolution and the channel does to the rate list: the list of that entry and its budget.
    const int shownResolution = r <= 2 ? r : 2;
    // A resolution byte above 2 borrows the list and budget of resolution 2. The last argument
    // tells the entry after the channels (position n) from a single channel. Filling the list
    // drops its choice, so the rate has to be selected afterwards.
    m_surface.SetItems(named("Combo_FPS"), M4FrameRates::Items(n, video, shownResolution, e == n));
    m_surface.SetText(named("Max"), QString::number(M4FrameRates::Budget(shownResolution, video)));
    if (r > 2)
        return; // no rate element for that resolution: the rates and the total stay as they were

    // An entry keeps one rate index per resolution, side by side from FrameRate on: resolution 1
    // reads the byte at FrameRate + 1. This relies on the return above, since a larger r would
    // read past the three rate bytes.
    auto rateIndex = [&rec, r](int entry) { return int(rec.U8(rec.EntryAt(entry) + M4RecordRecord::FrameRate + r)); };
    // Position n is valid here, because the entry after the channels has its own quality, rate and
    // mode; only -1 is kept out.
    if (e >= 0 && e <= n) {
        m_surface.Select(named("Combo_Quality"), rec.U8(rec.EntryAt(e) + M4RecordRecord::Quality));
        m_surface.Select(named("Combo_FPS"), rateIndex(e));
        m_surface.Select(named("Combo_RecordMode"), rec.U8(rec.EntryAt(e) + M4RecordRecord::RecordMode));
    }
    // Index 0 counts as no frames whatever its text says. The other indexes are valued by the item
    // text of the list as just filled, not by a table of their own.
    auto rateAt = [this](int index) {
        return index == 0 ? 0 : M4FrameRates::Value(m_surface.ItemText(named("Combo_FPS"), index));
    };
    // Adds up the n channel entries; entry n is left out and handled below.
    double total = 0;
    for (int i = 0; i < n; ++i)
        total += rateAt(rateIndex(i));
    // With the stored channel at n, one rate stands for all channels: the item "7" on 4 channels
    // gives 28, then the cap applies. An item that is not a whole number, such as "7.5" or an
    // empty text, keeps the sum from above.
    if (rec.U8(M4RecordRecord::RecordChannel) == n) {
        const QString item = m_surface.ItemText(named("Combo_FPS"), rateIndex(n));
        bool number = false;
        const int each = item.toInt(&number);
        if (number)
            total = double(each) * n;
        m_surface.SetText(named("Current"), CappedTotal(total, r, video));
    } else {
        // Separate channel rates are shown as their plain sum without the cap, cut to a whole
        // number: 22.5 becomes "22".
        m_surface.SetText(named("Current"), QString::number(qint64(total)));
    }
}

// Sensor, alarm and FTP trigger work alike: the stored channel goes into the list, the position is
// read back, and the fields of that entry follow. Their arrays are read at 0 to n, with n for the
// entry after the channels.
void M4PageRefresh::Event()
{
    const M4EventRecord &ev = m_settings.event();
    const int n = ev.channels();
    const int m = m_surface.Position(named("Combo_MotionChannel"));
    // The motion list stays where it stands, and position n shows no sensitivity, so the slider
    // then keeps its last value.
    if (inChannels(m, n))
        m_surface.SetSlider(named("Slider_Sensitivity"), ev.U8(ev.SensitivityAt(m)));

    const int s = selectStored(named("Combo_Sensor"), ev.U8(ev.SensorChannelAt()));
    if (s >= 0 && s <= n) {
        m_surface.SetOption(named("SensorType"), ev.U8(ev.SensorTypeAt(s)));
        // A sensor type is read for position n too, but a channel link only for a single sensor.
        if (s != n)
            m_surface.Select(named("Combo_ChannelLink"), ev.U8(ev.ChannelLinkAt(s)));
        // Choosing a sensor shows its channel link; "ALL" has none.
        m_surface.SetVisible(named("Label2(44)"), s != n);
        m_surface.SetVisible(named("Combo_ChannelLink"), s != n);
    }
    // The read-back position can still be -1 when the list is empty or the stored value did not
    // fit; the options then stay as they were.
    const int a = selectStored(named("Combo_AlarmSensor"), ev.U8(ev.AlarmSensorChannelAt()));
    if (a >= 0 && a <= n)
        m_surface.SetOption(named("AlarmSensor"), ev.U8(ev.AlarmSensorAt(a)));
    const int b = selectStored(named("Combo_AlarmMotion"), ev.U8(ev.AlarmMotionChannelAt()));
    if (b >= 0 && b <= n)
        m_surface.SetOption(named("AlarmMotion"), ev.U8(ev.AlarmMotionAt(b)));
    m_surface.Select(named("Combo_RelayTime"), ev.U8(ev.RelayTimeAt()));
    m_surface.Select(named("Combo_PostAlarmRecord"), ev.U8(ev.PostAlarmRecordAt()));
    m_surface.SetText(named("txtFtpServerIP"), ev.Text(ev.FtpServerIpAt(), 32));
    m_surface.SetText(named("txtFtpID"), ev.Text(ev.FtpAt() + M4EventRecord::FtpId, 32));
    m_surface.SetText(named("txtFtpPassword"), ev.Text(ev.FtpAt() + M4EventRecord::FtpPassword, 13));
    m_surface.SetText(named("txtTargetPath"), ev.Text(ev.FtpAt() + M4EventRecord::TargetPath, 21));
    m_surface.Select(named("Combo_FTPImage"), ev.U8(ev.FtpAt() + M4EventRecord::FtpImage));
    // One trigger list serves two option arrays, so both are read at the same position f.
    const int f = selectStored(named("Combo_FTPTrigger_Channel"), ev.U8(ev.FtpTriggerAt()));
    if (f >= 0 && f <= n) {
        m_surface.SetOption(named("FTPTrigger_Sensor"), ev.U8(ev.FtpTriggerSensorAt(f)));
        m_surface.SetOption(named("FTPTrigger_Motion"), ev.U8(ev.FtpTriggerMotionAt(f)));
    }
    // The mail fields are counted from this one offset, except the SMTP server, which has an
    // offset of its own.
    const int mail = ev.EmailAt();
    m_surface.Select(named("Combo_EmailSend"), ev.U8(mail + M4EventRecord::EmailSend));
    m_surface.SetOption(named("Prohibition"), ev.U8(mail + M4EventRecord::Prohibition));
    m_surface.Select(named("Combo_ProhibitionStart"), ev.U8(mail + M4EventRecord::ProhibitionStart));
    m_surface.Select(named("Combo_ProhibitionEnd"), ev.U8(mail + M4EventRecord::ProhibitionEnd));
    m_surface.SetText(named("txtSMTPServerIP"), ev.Text(ev.SmtpServerIpAt(), 32));
    m_surface.SetOption(named("Authentication"), ev.U8(mail + M4EventRecord::Authentication));
    m_surface.SetText(named("txtAuthenticationPassword"), ev.Text(mail + M4EventRecord::AuthenticationPassword, 13));
}

void M4PageRefresh::Playback()
{
    const M4PlaybackRecord &p = m_settings.playback;
    m_surface.Select(named("Combo_Playback_Channel"), p.U8(M4PlaybackRecord::PlaybackChannel));
    m_surface.Select(named("Combo_StartPoint"), p.U8(M4PlaybackRecord::StartPoint));
    m_surface.SetOption(named("PlaybackAudio"), p.U8(M4PlaybackRecord::PlaybackAudio));
}

void M4PageRefresh::Display()
{
    const M4DisplayRecord &d = m_settings.display;
    m_surface.SetOption(named("Display_CameraName"), d.U8(M4DisplayRecord::DisplayCameraName));
    m_surface.SetOption(named("Display_TimeDate"), d.U8(M4DisplayRecord::DisplayTimeDate));
    m_surface.SetOption(named("DisplayHDD"), d.U8(M4DisplayRecord::DisplayHdd));
    m_surface.SetOption(named("Display_Borders"), d.U8(M4DisplayRecord::DisplayBorders));
    m_surface.SetSlider(named("Slider_AlphaBlending"), d.U8(M4DisplayRecord::AlphaBlending));
    m_surface.Select(named("Combo_VGA"), d.U8(M4DisplayRecord::Vga));
}

void M4PageRefresh::Network()
{
    const M4NetworkRecord &w = m_settings.network;
    // An empty result from Port leaves the box with its former text instead of clearing it.
    auto port = [this, &w](const char *box, int offset) {
        const QString text = Port(w, offset);
        if (!text.isEmpty())
            m_surface.SetText(named(box), text);
    };
    // The boxes below are filled for each network type, not just the chosen one, so switching the
    // type needs no further read of the record.
    m_surface.Select(named("Combo_NetworkType"), w.U8(M4NetworkRecord::NetworkType));
    m_surface.SetText(named("txtAdminPassword"), w.Text(M4NetworkRecord::AdminPassword, 7));
    m_surface.SetText(named("txtUserPassword"), w.Text(M4NetworkRecord::UserPassword, 7));
    port("txtDNSPort1", M4NetworkRecord::DdnsPort1);
    port("txtDNSPort2", M4NetworkRecord::DdnsPort2);
    m_surface.SetOption(named("DDNSLink"), w.U8(M4NetworkRecord::DdnsLink));
    port("txtNetworkPort", M4NetworkRecord::NetworkPort);
    m_surface.SetText(named("txtIPAddress"), Address(w, M4NetworkRecord::IpAddress));
    m_surface.SetText(named("txtSubnetMask"), Address(w, M4NetworkRecord::SubnetMask));
    m_surface.SetText(named("txtGateway"), Address(w, M4NetworkRecord::Gateway));
    port("txtDHCPPort", M4NetworkRecord::DhcpPort);
    port("txtPPPOEPort", M4NetworkRecord::PppoePort);
    m_surface.SetText(named("txtID"), w.Text(M4NetworkRecord::PppoeId, 32));
    m_surface.SetText(named("txtPassword"), w.Text(M4NetworkRecord::PppoePassword, 13));
    // The DNS address is four bytes, while the two DDNS servers that follow are stored as text of
    // up to 32 characters.
    m_surface.SetText(named("txtDNSAddress"), Address(w, M4NetworkRecord::DnsAddress));
    m_surface.SetText(named("txtDNSServer1"), w.Text(M4NetworkRecord::DdnsServer1, 32));
    m_surface.SetText(named("txtDNSServer2"), w.Text(M4NetworkRecord::DdnsServer2, 32));
}

void M4PageRefresh::System()
{
    const M4SystemRecord &y = m_settings.system;
    m_surface.SetText(named("txtDVRName"), y.Text(M4SystemRecord::DvrName, 13));
    m_surface.SetText(named("txtDVRID"), QString::number(y.U8(M4SystemRecord::DvrId)));
    m_surface.SetText(named("txtSystemPassword"), y.Text(M4SystemRecord::SystemPassword, 7));
    m_surface.SetOption(named("PasswordRecordStop"), y.U8(M4SystemRecord::PasswordRecordStop));
    m_surface.SetOption(named("PasswordMenuEnter"), y.U8(M4SystemRecord::PasswordMenuEnter));
    m_surface.SetOption(named("PasswordSystemOff"), y.U8(M4SystemRecord::PasswordSystemOff));
    m_surface.Select(named("Combo_Autokeylock"), y.U8(M4SystemRecord::AutoKeyLock));
    m_surface.SetOption(named("TimeFormat"), y.U8(M4SystemRecord::TimeFormat));
    m_surface.Select(named("Combo_DateFormat"), y.U8(M4SystemRecord::DateFormat));
    m_surface.SetOption(named("DayLightSavingTime"), y.U8(M4SystemRecord::DaylightSaving));
    // Months and days are stored from 1; a stored 0 chooses no entry.
    auto fromOne = [this, &y](const char *list, int field) { m_surface.Select(named(list), y.U8(field) - 1); };
    // A stored month 3 goes to position 2. A stored day 32 gives position 31, which a list of 31
    // entries ignores.
    fromOne("Combo_StartDateM", M4SystemRecord::DstStartMonth);
    fromOne("Combo_StartDateD", M4SystemRecord::DstStartDay);
    fromOne("Combo_EndDateM", M4SystemRecord::DstEndMonth);
    fromOne("Combo_EndDateD", M4SystemRecord::DstEndDay);
    // The hour is stored from 0, so it is the list position without the subtraction.
    m_surface.Select(named("Combo_ApplyHour"), y.U8(M4SystemRecord::DstApplyHour));
    m_surface.SetOption(named("BuzzerSensor"), y.U8(M4SystemRecord::BuzzerSensor));
    m_surface.SetOption(named("BuzzerMotion"), y.U8(M4SystemRecord::BuzzerMotion));
    m_surface.SetOption(named("BuzzerVideoLoss"), y.U8(M4SystemRecord::BuzzerVideoLoss));
    // The letters of the list's entries, in its order; another byte leaves the list as it was.
    const char letter = char(y.U8(M4SystemRecord::MenuLanguage));
    // The place in the string is the list position: "E" gives 0 and "G" gives 4. A change in the
    // order of the list's entries has to be made here as well.
    const int language = letter ? QByteArray("EKJSGFPRIL").indexOf(letter) : -1;
    if (language >= 0)
        m_surface.Select(named("Combo_Language"), language);
    m_surface.SetOption(named("HddWriteMode"), y.U8(M4SystemRecord::HddWriteMode));
    m_surface.Select(named("Combo_Forced_Deletion"), y.U8(M4SystemRecord::ForcedDeletion));
    // An auxiliary port takes two neighbouring bytes, the active state and then the function. The
    // spelling "Fuction" is part of the control names and has to match the page.
    for (int k = 0; k < 2; ++k) {
        m_surface.Select(QStringLiteral("Combo_AuxPortActiveIn(%1)").arg(k), y.U8(M4SystemRecord::AuxInAt(k)));
        m_surface.Select(QStringLiteral("Combo_AuxPortFuctionIn(%1)").arg(k), y.U8(M4SystemRecord::AuxInAt(k) + 1));
    }
    for (int k = 0; k < 3; ++k) {
        m_surface.Select(QStringLiteral("Combo_AuxPortActiveOut(%1)").arg(k), y.U8(M4SystemRecord::AuxOutAt(k)));
        m_surface.Select(QStringLiteral("Combo_AuxPortFuctionOut(%1)").arg(k), y.U8(M4SystemRecord::AuxOutAt(k) + 1));
    }
}
