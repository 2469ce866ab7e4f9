/*
 * Turns the recorder's settings into a plain text report and saves it. WriteSettingsReport calls
 * Lines, which builds a Composer whose Run walks the sections in a fixed order, each one appending
 * finished lines to one shared list. Encode then converts the lines for the language and
 * serialises them, and the bytes go to disk in a single write. Column widths are picked once, in
 * the Composer's constructor, because they depend on whether the lines will later be widened.
 * Captions come from the loaded language texts where possible, values from the option lists, and
 * passwords appear as a fixed mask.
 */
#include "fastrig_h264/forms/SettingsReport.h"

#include "fastrig_common/LanguageTable.h"
#include "fastrig_common/forms/FormLanguage.h"
#include "fastrig_h264/H264Model.h"
#include "fastrig_h264/H264Settings.h"
#include "fastrig_h264/forms/H264Lists.h"
#include "fastrig_h264/forms/MotionDetectionZoneForm.h"
#include "fastrig_h264/forms/SystemPageLogic.h"

#include <QSaveFile>

namespace {

// Lengths handed to Text() for the fixed-size text fields. kAddress also serves for IDs and is the
// distance between two receiver addresses in the e-mail block, so changing it moves where those
// are read.
constexpr int kAddress = 32;
constexpr int kPath = 21;
constexpr int kDvrName = 13;
constexpr int kNtpServer = 32;
constexpr int kPppoeId = 32;
constexpr int kDdnsServer = 32;

// The stored value is the index into these lists, so the entry for 0 must stay first. The two
// spellings differ only in how they print.
const QStringList kOffOn {"OFF", "ON"};
const QStringList kOffOnLower {"Off", "On"};
const QStringList kNoYes {"NO", "YES"};
const QStringList kNoYesLower {"No", "Yes"};

// Decides both the narrower columns and the full-width conversion, so the two stay in step. A null
// row gives false, which means an unknown language gets the wide columns and no conversion.
bool NarrowLanguage(const LanguageRow *row)
{
    return row
        && (row->name == QLatin1String("JAPANESE") || row->name == QLatin1String("KOREAN")
            || row->name == QLatin1String("RUSSIAN"));
}

// Composes the lines; every value shown through a list or option captions falls back to its number when the
// stored byte has no entry, so an out-of-range byte is still reported rather than ending the report.
class Composer
{
public:
    explicit Composer(const SettingsReport::Input &in) : m_in(in), m_s(in.settings), m_l(in.lists)
    {
        // An id without a row in the language table still produces a report, but m_known stays
        // false and pad() then adds no spaces.
        const LanguageRow *row = LanguageTable::ById(in.languageId);
        m_known = row != nullptr;
        const bool narrow = NarrowLanguage(row);
        // The smaller widths belong to the languages whose lines are widened later, where each
        // character takes more room. R must remain four times S, because one heading spans four
        // columns: 4 x 7 = 28 and 4 x 10 = 40.
        S = narrow ? 7 : 10;
        M = narrow ? 12 : 15;
        L = narrow ? 17 : 20;
        T = narrow ? 22 : 25;
        R = narrow ? 28 : 40;
    }

    QStringList Run()
    {
        header();
        camera();
        record();
        event();
        playback();
        display();
        network();
        system();
        return m_lines;
    }

private:
    // Looks up a caption by its text id. The English text is used when the language library is not
    // loaded, when the id is 0, or when the lookup returns nothing; captions that pass 0 are
    // therefore printed in English in every language.
    QString cap(int textId, const char *text) const
    {
        if (m_in.languageLoaded && textId) {
            const QString t = FormLanguage::Text(textId, m_in.languageId);
            if (!t.isEmpty())
                return t;
        }
        return QString::fromUtf8(text);
    }
    // Fills with blanks on the right but never cuts: "CH 1" at width 10 gets six blanks, while a
    // text longer than the width keeps its full length and pushes the following columns to the
    // right.
    QString pad(const QString &text, int width) const { return m_known ? text.leftJustified(width, QLatin1Char(' ')) : text; }
    static QString item(const QStringList &list, int index) { return index >= 0 && index < list.size() ? list[index] : QString::number(index); }
    // Does the same as item() for a list that holds numbers instead of texts.
    QString rate(int index) const
    {
        return index >= 0 && index < m_l.frameRates.size() ? QString::number(m_l.frameRates[index]) : QString::number(index);
    }
    // Channels count from 0 in the code and from 1 in the report, so index 0 prints as "CH 1".
    static QString ch(int i) { return QStringLiteral("CH %1").arg(i + 1); }
    // Reads four consecutive bytes, the leftmost part of the address first: 192, 168, 0, 1 prints
    // as 192.168.0.1.
    static QString address(const ByteRecord &r, int at)
    {
        return QStringLiteral("%1.%2.%3.%4").arg(r.U8(at)).arg(r.U8(at + 1)).arg(r.U8(at + 2)).arg(r.U8(at + 3));
    }
    // The mask has a fixed length and the stored password is not read for it, so the report
    // reveals neither its text nor how long it is.
    static QString masked() { return QStringLiteral("********"); }

    void add(const QString &line) { m_lines.append(line); }
    void blank() { m_lines.append(QString()); }
    void title(const QString &caption) { add(QStringLiteral("<< ") + caption + QStringLiteral(" >>")); }
    void subtitle(const QString &caption) { add(QStringLiteral("\t< ") + caption + QStringLiteral(" >")); }
    void label(const QString &caption, const QString &value) { add(QLatin1Char('\t') + pad(caption, T) + value); }
    void deepLabel(const QString &caption, const QString &value) { add(QStringLiteral("\t\t") + pad(caption, T) + value); }
    // Joins the cells into one line, each padded to its own width. A heading and the rows below it
    // line up only when both use the same widths in the same order.
    void row(const QList<QPair<QString, int>> &fields, const QString &lead = QStringLiteral("\t"))
    {
        QString line = lead;
        for (const auto &f : fields)
            line += pad(f.first, f.second);
        add(line);
    }

    void header()
    {
        add(QStringLiteral("<< Model : ") + H264Model::GetModelName(m_s.modelCode()) + QStringLiteral(" >>"));
        // Only 0 prints as NTSC; any other stored value is reported as PAL.
        add(m_s.videoType() == 0 ? QStringLiteral("<< Video Type : NTSC >>") : QStringLiteral("<< Video Type : PAL >>"));
        blank();
    }

    void camera()
    {
        const CameraSection &c = m_s.camera;
        const int n = m_s.channels();
        const QString channel = cap(110, "Channel");
        title(cap(101, "Camera Setup"));
        blank();
        row({{channel, S}, {cap(111, "Camera Name"), M}, {cap(297, "Covert"), M}});
        // The covert flag lies inside the channel's title record, so its offset is added to
        // TitleAt(i).
        for (int i = 0; i < n; ++i)
            row({{ch(i), S}, {c.CameraName(i), M}, {item(kOffOn, c.U8(c.TitleAt(i) + CameraSection::CovertByte)), M}});
        blank();
        subtitle(cap(112, "PTZ Setup"));
        // The heading takes two lines. "Reverse Control" is R wide and stands above Pan, Tilt,
        // Zoom and Focus, each S wide; the blank cells in the second line hold the places of the
        // first three columns.
        row({{channel, S}, {cap(120, "Model No."), M}, {cap(121, "PTZ ID"), M}, {cap(122, "Reverse Control"), R},
             {cap(127, "RS-485 Setting"), M}});
        row({{QStringLiteral(" "), S}, {QStringLiteral(" "), M}, {QStringLiteral(" "), M}, {cap(123, "Pan"), S},
             {cap(124, "Tilt"), S}, {cap(125, "Zoom"), S}, {cap(126, "Focus"), S}, {cap(128, "Baud Rate"), M}});
        for (int i = 0; i < n; ++i) {
            const int p = c.PtzAt(i);
            row({{ch(i), S}, {item(m_l.ptzModels, c.U8(p + CameraSection::PtzModel)), M},
                 {QString::number(c.U8(p + CameraSection::PtzId)), M},
                 {item(kNoYes, c.U8(p + CameraSection::Pan)), S}, {item(kNoYes, c.U8(p + CameraSection::Tilt)), S},
                 {item(kNoYes, c.U8(p + CameraSection::Zoom)), S}, {item(kNoYes, c.U8(p + CameraSection::Focus)), S},
                 {item(m_l.baudRates, c.U8(p + CameraSection::BaudRate)), M}});
        }
        blank();
        subtitle(cap(113, "Picture Setting"));
        row({{QStringLiteral(" "), S}, {cap(114, "Contrast"), M}, {cap(115, "Brightness"), M}, {cap(116, "Hue"), M},
             {cap(117, "Sharpness"), M}, {cap(345, "Vertical Aperture"), M}, {cap(346, "Color Gain"), M}});
        for (int i = 0; i < n; ++i) {
            QList<QPair<QString, int>> fields {{ch(i), S}};
            // Walks the picture bytes by offset, which relies on Contrast to ColorGain being
            // consecutive and in the same order as the headings above.
            for (int k = CameraSection::Contrast; k <= CameraSection::ColorGain; ++k)
                fields.append({QString::number(c.U8(c.PictureAt(i) + k)), M});
            row(fields);
        }
        blank();
        label(cap(0, "SPOT"), item(m_l.spots, c.U8(CameraSection::Spot)));
        label(cap(119, "Sequence Time(sec)"), item(m_l.sequenceTimes, c.U8(CameraSection::SequenceTime)) + QStringLiteral(" SEC"));
        blank();
        blank();
    }

    // Prints the channel table's heading again after a schedule has interrupted the table;
    // schedule() calls it when another channel follows.
    void recordHeading(int channelWidth)
    {
        row({{cap(110, "Channel"), channelWidth}, {cap(131, "Quality"), M}, {cap(133, "Frame Rate(FPS)"), M},
             {cap(134, "Record Mode"), M}},
            QStringLiteral("\t"));
    }

    void record()
    {
        const RecordSection &r = m_s.record;
        const int n = m_s.channels();
        // The resolution is one setting for the whole recorder, but it also selects which frame
        // rate byte is read for each channel below.
        const int resolution = r.U8(RecordSection::Resolution);
        title(cap(102, "Record Setup"));
        blank();
        label(cap(130, "Resolution"), item(m_l.resolutions, resolution));
        label(cap(329, "Time Overlay"), item(kOffOnLower, r.U8(RecordSection::TimeOverlay)));
        label(cap(135, "Audio Record"), item(kOffOnLower, r.U8(RecordSection::AudioRecord)));
        blank();
        // Looks at the entry with index n, one past the last channel printed here. Mode 5 there
        // switches the whole table to the layout with a second quality and frame rate pair.
        const bool eventLayout = r.U8(r.ChannelAt(n) + RecordSection::RecordMode) == 5;
        QList<QPair<QString, int>> heading {{cap(110, "Channel"), S}, {cap(131, "Quality"), M},
                                            {cap(133, "Frame Rate(FPS)"), M}, {cap(134, "Record Mode"), M}};
        if (eventLayout)
            heading += {{cap(131, "Quality"), M}, {cap(133, "Frame Rate(FPS)"), M}};
        row(heading);
        for (int i = 0; i < n; ++i) {
            const int at = r.ChannelAt(i);
            const int mode = r.U8(at + RecordSection::RecordMode);
            // A channel keeps one frame rate byte per resolution, side by side: with resolution 2
            // the byte at Fps + 2 is the one in use.
            QList<QPair<QString, int>> fields {{ch(i), S}, {item(m_l.qualities, r.U8(at + RecordSection::Quality)), M},
                                               {rate(r.U8(at + RecordSection::Fps + resolution)), M},
                                               {item(m_l.recordModes, mode), M}};
            // In the event layout the row gets its two extra cells and the loop moves on, so no
            // schedule is printed even for a channel whose own mode is 6.
            if (eventLayout) {
                fields += {{item(m_l.qualities, r.U8(at + RecordSection::QualityEvent)), M},
                           {rate(r.U8(at + RecordSection::FpsEvent + resolution)), M}};
                row(fields);
                continue;
            }
            row(fields);
            // Mode 6 records by timetable, so the channel's row is followed by its schedule. The
            // second argument asks for a new heading unless this was the last channel.
            if (mode == 6)
                schedule(i, i + 1 < n);
        }
        blank();
    }

    // Prints one channel's week as a grid, with a line per hour and a column per day from Sunday
    // to Saturday. The day index handed to ScheduleAt follows the order of the names in the
    // heading.
    void schedule(int i, bool headingAgain)
    {
        const RecordSection &r = m_s.record;
        const QString rule(62, QLatin1Char('-'));
        add(QStringLiteral("\t\t") + rule + QStringLiteral("CH - %1").arg(i + 1) + rule);
        QList<QPair<QString, int>> days {{QStringLiteral(" "), M}};
        for (const char *d : {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"})
            days.append({QLatin1String(d), M});
        row(days, QStringLiteral("\t\t"));
        for (int h = 0; h < 24; ++h) {
            QList<QPair<QString, int>> fields {
                {QStringLiteral("%1 ~ %2 | ").arg(h, 2, 10, QLatin1Char('0')).arg(h + 1, 2, 10, QLatin1Char('0')), M}};
            for (int d = 0; d < 7; ++d)
                fields.append({item(m_l.recordModes, r.U8(r.ScheduleAt(i, d, h))), M});
            row(fields, QStringLiteral("\t\t"));
        }
        if (headingAgain) {
            blank();
            recordHeading(M);
        }
    }

    void event()
    {
        const EventSection &e = m_s.event;
        const int n = m_s.channels();
        title(cap(103, "Event Setup"));
        blank();
        subtitle(cap(145, "Motion Detection Setting"));
        // Holds one bit per channel, the lowest for channel 1: a value of 5 means ON for channels
        // 1 and 3. Masking with 1 leaves 0 or 1, so kOffOn can be indexed directly below without
        // the range check in item().
        const quint16 popup = e.Word(e.EventPopupAt());
        // The number of zone rows depends on the video system, 15 for NTSC and 18 otherwise. The
        // loop also stops at the end of the converted zone, so a shorter one is not read past its
        // end.
        const int zoneRows = m_s.videoType() == 0 ? 15 : 18;
        for (int i = 0; i < n; ++i) {
            row({{cap(110, "Channel"), S}, {cap(153, "Sensitivity"), M}, {cap(300, "Event Popup"), M}});
            row({{ch(i), S}, {QString::number(e.U8(e.SensitivityAt(i))), M}, {kOffOn[(popup >> i) & 1], M}});
            blank();
            add(QStringLiteral("\t\t------") + cap(154, "Detection Zone") + QStringLiteral("------"));
            const QVector<QVector<bool>> zone = ConvertArraytoCtrlFormat(e, i);
            for (int r = 0; r < zoneRows && r < zone.size(); ++r) {
                QString line = QStringLiteral("\t\t");
                // An active cell is drawn as "o" and an inactive one as "x", so the printed block
                // has the shape of the zone.
                for (bool cell : zone[r])
                    line += cell ? QLatin1Char('o') : QLatin1Char('x');
                add(line);
            }
            blank();
        }
        label(cap(299, "Event Popdown"), item(m_l.eventPopdowns, e.U8(e.EventPopdownMotionAt())));
        // The matrix line appears only for recorders with 8 or 16 channels.
        if (n == 8 || n == 16)
            label(cap(315, "Matrix Event Popup"), item(kOffOn, e.U8(e.MatrixEventPopupAt())));
        blank();
        subtitle(cap(146, "Sensor Setting"));
        row({{cap(170, "Sensor"), M}, {cap(155, "Sensor Type"), M}, {cap(160, "Channel Link"), M}, {cap(300, "Event Popup"), M}});
        // Uses the same bit layout as the motion popup word, here with one bit per sensor.
        const quint16 sensorPopup = e.Word(e.EventPopupSensorAt());
        for (int i = 0; i < n; ++i)
            row({{item(m_l.sensorsAll, i), M}, {item({"N.O.", "N.C."}, e.U8(e.SensorTypeAt(i))), M},
                 {item(m_l.channelLinks, e.U8(e.ChannelLinkAt(i))), M}, {kOffOn[(sensorPopup >> i) & 1], M}});
        blank();
        label(cap(299, "Event Popdown"), item(m_l.eventPopdowns, e.U8(e.EventPopdownSensorAt())));
        blank();
        subtitle(cap(0, "Alarm In/Output"));
        label(cap(170, "Sensor"), cap(147, "Alarm Output"));
        // The report shows the alarm output of the one sensor stored as selected, not a line for
        // each sensor. The stored byte both names the sensor and picks the output byte to read;
        // the motion block below works the same way.
        const int sensor = e.U8(e.AlarmSensorSelectedAt());
        label(item(m_l.sensorsAll, sensor), item(kOffOn, e.U8(e.AlarmSensorAt(sensor))));
        blank();
        label(cap(171, "Motion"), cap(147, "Alarm Output"));
        const int motion = e.U8(e.AlarmMotionSelectedAt());
        label(item(m_l.channelsAll, motion), item(kOffOn, e.U8(e.AlarmMotionAt(motion))));
        blank();
        label(cap(305, "Record Fail"), item(kOffOn, e.U8(e.AlarmRecordFailAt())));
        label(cap(306, "Record Warning"), item(kOffOn, e.U8(e.AlarmRecordWarningAt())));
        label(cap(165, "Relay Time(sec)"), item(m_l.relayTimes, e.U8(e.RelayTimeAt())) + QStringLiteral(" SEC"));
        label(cap(148, "Post Alarm Record(sec)"), item(m_l.postAlarms, e.U8(e.PostAlarmRecordAt())) + QStringLiteral(" SEC"));
        blank();
        ftp();
        email();
    }

    // Continues the event page. Fixed-size fields are addressed relative to the start of the FTP
    // block, while the server address and the trigger bytes have position methods of their own.
    void ftp()
    {
        const EventSection &e = m_s.event;
        const int f = e.FtpAt();
        subtitle(cap(149, "FTP Setting"));
        label(cap(166, "FTP Server Address"), e.Text(e.FtpServerIpAt(), kAddress));
        label(cap(167, "ID"), e.Text(f + EventSection::FtpId, kAddress));
        label(cap(168, "Password"), masked());
        label(cap(169, "Target Path"), e.Text(f + EventSection::TargetPath, kPath));
        label(cap(292, "FTP Length of Image"), item(m_l.ftpImages, e.U8(f + EventSection::FtpImage)));
        label(cap(327, "Data Type"), item({"JPEG", "MPEG"}, e.U8(f + EventSection::FtpDataType)));
        blank();
        subtitle(cap(150, "FTP Trigger Setting"));
        // As with the alarm outputs, only the channel stored as selected is reported, and its
        // number picks both trigger bytes.
        const int trigger = e.U8(e.FtpTriggerSelectedAt());
        label(cap(110, "Channel"), item(m_l.channelsAll, trigger));
        label(cap(170, "Sensor"), item(kOffOn, e.U8(e.FtpTriggerSensorAt(trigger))));
        label(cap(171, "Motion"), item(kOffOn, e.U8(e.FtpTriggerMotionAt(trigger))));
        blank();
    }

    void email()
    {
        const EventSection &e = m_s.event;
        const int m = e.EmailAt();
        subtitle(cap(291, "E-Mail Address Setting"));
        add(QLatin1Char('\t') + cap(173, "Receiver Address"));
        // The four receiver addresses follow each other in steps of kAddress, so the fourth (k =
        // 3) starts 96 bytes after the first. An unused one still gets its numbered line.
        for (int k = 0; k < 4; ++k)
            add(QStringLiteral("\t\t%1 >> \t").arg(k + 1) + e.Text(m + EventSection::EmailReceive + kAddress * k, kAddress));
        add(QLatin1Char('\t') + cap(228, "Sender Address"));
        add(QStringLiteral("\t\t") + e.Text(m + EventSection::EmailSendAddress, kAddress));
        blank();
        subtitle(cap(151, "E-Mail Setting"));
        label(cap(172, "Send(Period)"), item(m_l.emailSends, e.U8(m + EventSection::EmailSend)));
        label(cap(293, "Prohibition Setting"), item(kNoYesLower, e.U8(m + EventSection::Prohibition)));
        deepLabel(cap(294, "Start Hour"), QString::number(e.U8(m + EventSection::ProhibitionStart)));
        deepLabel(cap(295, "End Hour"), QString::number(e.U8(m + EventSection::ProhibitionEnd)));
        // The position in this table is the offset from MailContents, so the entries must stay in
        // the order of the stored bytes: Video Loss, at position 2, reads MailContents + 2.
        const std::pair<int, const char *> contents[] = {
            {171, "Motion"}, {170, "Sensor"}, {216, "Video Loss"}, {343, "Record Status"}, {344, "System Access"}};
        for (int k = 0; k < 5; ++k)
            label(cap(contents[k].first, contents[k].second), item(kNoYesLower, e.U8(m + EventSection::MailContents + k)));
        label(cap(174, "SMTP Server Address"), e.Text(e.SmtpServerIpAt(), kAddress));
        label(cap(191, "Port"), QString::number(e.U32(e.SmtpPortAt())));
        label(cap(229, "Authentication"), item(kNoYesLower, e.U8(m + EventSection::Authentication)));
        deepLabel(cap(167, "ID"), e.Text(m + EventSection::AuthenticationId, kAddress));
        deepLabel(cap(168, "Password"), masked());
        label(cap(339, "SSL"), item(kOffOnLower, e.U8(m + EventSection::Ssl)));
        label(cap(340, "MIME"), item(kOffOnLower, e.U8(m + EventSection::Mime)));
        blank();
        blank();
    }

    void playback()
    {
        const PlaybackSection &p = m_s.playback;
        title(cap(104, "Playback Setup"));
        blank();
        const int channel = p.U8(PlaybackSection::Channel);
        label(cap(110, "Channel"), item(m_l.channelsAll, channel));
        label(cap(175, "Starting Point"), item(m_l.startPoints, p.U8(PlaybackSection::StartPoint)));
        // A stored channel equal to the channel count lies one past the last single channel, and
        // the audio line is left out for it.
        if (channel != m_s.channels())
            label(cap(132, "Audio"), item(kOffOn, p.U8(PlaybackSection::Audio)));
        blank();
    }

    void display()
    {
        const DisplaySection &d = m_s.display;
        title(cap(105, "Display Setup"));
        blank();
        label(cap(111, "Camera Name"), item(kOffOn, d.U8(DisplaySection::CameraName)));
        label(cap(176, "Time/Date"), item(kOffOn, d.U8(DisplaySection::TimeDate)));
        label(cap(177, "HDD Status"), item(kOffOn, d.U8(DisplaySection::Hdd)));
        label(cap(178, "Borders"), item(kOffOn, d.U8(DisplaySection::Borders)));
        label(cap(226, "VGA Setting"), item(m_l.vgas, d.U8(DisplaySection::Vga)));
        label(cap(308, "REC Icon"), item({cap(309, "RED Only"), cap(310, "R / G / Y")}, d.U8(DisplaySection::RecIcon)));
        label(cap(330, "Motion Icon"), item(kOffOn, d.U8(DisplaySection::MotionIcon)));
        blank();
        blank();
    }

    void network()
    {
        const NetworkSection &w = m_s.network;
        const QString port = cap(191, "Port");
        title(cap(106, "Network Setup"));
        blank();
        subtitle(cap(230, "DDNS Setup"));
        label(cap(188, "DDNS Server Address1"), w.Text(w.DnsServer1At(), kDdnsServer));
        label(port, QString::number(w.U32(NetworkSection::DnsPort1)));
        blank();
        // The network type decides which block follows: 0 prints the fixed addresses, 1 only a
        // port, and any other value, including one outside the list, takes the last branch with
        // the PPPoE fields.
        const int type = w.U8(NetworkSection::NetworkType);
        label(cap(180, "Network Type"), item(m_l.networkTypes, type));
        if (type == 0) {
            label(cap(231, "DDNS Link"), QString::number(w.U8(NetworkSection::DdnsLink)));
            label(port, QString::number(w.U32(NetworkSection::NetworkPort)));
            label(cap(182, "IP Address"), address(w, NetworkSection::IpAddress));
            label(cap(183, "Subnet Mask"), address(w, NetworkSection::SubnetMask));
            label(cap(184, "Gateway"), address(w, NetworkSection::Gateway));
            label(cap(189, "DNS IP"), address(w, w.DnsAddressAt()));
        } else if (type == 1) {
            label(port, QString::number(w.U32(NetworkSection::DhcpPort)));
        } else {
            label(port, QString::number(w.U32(NetworkSection::PppoePort)));
            label(cap(167, "ID"), w.Text(NetworkSection::PppoeId, kPppoeId));
            label(cap(168, "Password"), masked());
            label(cap(189, "DNS IP"), address(w, w.DnsAddressAt()));
        }
        // The stored channel is used twice, as the index of the caption and as the offset of its
        // frame rate byte after JpegFps.
        const int jpegChannel = w.U8(NetworkSection::JpegFpsChannel);
        label(cap(311, "Jpeg Frame rate"), item(m_l.channelsAll, jpegChannel));
        deepLabel(cap(312, "Frame rate(FPS)"), rate(w.U8(NetworkSection::JpegFps + jpegChannel)));
        blank();
        label(cap(341, "Bandwidth Limitation"), item(m_l.bandwidths, w.U8(w.BandwidthAt())));
        blank();
    }

    void system()
    {
        const SystemSection &y = m_s.system;
        const int n = m_s.channels();
        title(cap(107, "System Setup"));
        blank();
        label(cap(192, "DVR Name"), y.Text(SystemSection::DvrName, kDvrName));
        label(cap(313, "DVR ID"), QString::number(y.U8(SystemSection::DvrId)));
        // 0 means the default start and prints as "Def."; other values print as the number itself.
        const int matrix = y.U8(SystemSection::MatrixStart);
        label(cap(314, "Matrix start"), matrix ? QString::number(matrix) : QStringLiteral("Def."));
        blank();
        subtitle(cap(202, "User Account"));
        row({{QStringLiteral("ID"), M}, {cap(201, "Password"), M}, {cap(110, "Channel"), 16}, {cap(203, "PTZ Control"), M},
             {cap(204, "Playback"), M}, {cap(220, "Backup"), M}, {cap(205, "Network"), M}, {cap(102, "Record Setup"), M},
             {cap(0, "Network Access"), L}});
        for (int slot = 0; slot < SystemSection::MaxUsers; ++slot) {
            const int u = SystemSection::UserAt(slot);
            // A slot is free when its name field consists entirely of zero bytes, so the count of
            // zeros equals the field's width. Such slots are skipped, and the loop goes on because
            // used slots may follow a free one.
            if (y.Bytes(u + SystemSection::UserName, SystemSection::NameWidth).count('\0') == SystemSection::NameWidth)
                continue;
            const quint32 mask = y.U32(u + SystemSection::ChannelMask);
            QString channels;
            // Runs from the highest channel down, so channel 1 is the rightmost mark: with four
            // channels, a mask of 3 prints as "xxoo".
            for (int c = n - 1; c >= 0; --c)
                channels += (mask >> c) & 1 ? QLatin1Char('o') : QLatin1Char('x');
            row({{y.Text(u + SystemSection::UserName, SystemSection::NameWidth), M}, {masked(), M}, {channels, 17},
                 {item(kOffOn, y.U8(u + SystemSection::PtzControl)), M}, {item(kOffOn, y.U8(u + SystemSection::Playback)), M},
                 {item(kOffOn, y.U8(u + SystemSection::Backup)), M}, {item(kOffOn, y.U8(u + SystemSection::Network)), M},
                 {item(kOffOn, y.U8(u + SystemSection::RecordSetup)), M},
                 {item(m_l.networkAccess, y.U8(u + SystemSection::NetworkAccess)), L}});
        }
        blank();
        label(cap(206, "Auto Key Lock"), item(m_l.autoKeyLocks, y.U8(SystemSection::AutoKeyLock)));
        blank();
        subtitle(cap(195, "Buzzer"));
        // The position in this table is passed to BuzzerAt, so it must keep the same order as the
        // buzzer rows of SystemPage.
        const std::pair<int, const char *> buzzers[] = {
            {170, "Sensor"}, {171, "Motion"}, {216, "Video Loss"}, {305, "Record Fail"}, {306, "Record Warning"}};
        for (int b = 0; b < 5; ++b)
            label(cap(buzzers[b].first, buzzers[b].second), item(kOffOn, y.U8(SystemPageLogic::BuzzerAt(b))));
        blank();
        // The language is stored as a letter. When the table has no row for it, the line is left
        // out, so no null row is read.
        if (const LanguageRow *row = LanguageTable::ByLetter(char(y.U8(SystemSection::Language1))))
            label(cap(196, "Language"), row->name);
        blank();
        subtitle(cap(198, "Hdd Setup"));
        label(cap(218, "Write Mode"), item({cap(337, "Once"), cap(338, "Overwrite")}, y.U8(SystemSection::HddWriteMode)));
        // The byte is the number of days itself, with 0 meaning that forced deletion is off.
        const int forced = y.U8(SystemSection::ForcedDeletion);
        add(QLatin1Char('\t') + pad(cap(298, "Forced deletion (days ago)"), 30)
            + (forced ? QString::number(forced) : QStringLiteral("OFF")));
        blank();
        subtitle(cap(199, "Aux port && RS485"));
        row({{cap(191, "Port"), S}, {cap(223, "I/O"), S}, {cap(224, "Active"), M}, {cap(225, "Function"), M}});
        const int code = m_s.modelCode();
        // These three model codes report three auxiliary outputs; the others report four.
        const int outs = code == 13 || code == 14 || code == 15 ? 3 : 4;
        for (int k = 0; k < outs; ++k)
            row({{QString::number(k + 1), S}, {QStringLiteral("OUT"), S},
                 {item(m_l.auxActive, y.U8(SystemPageLogic::AuxAt(k, false))), M},
                 {item(m_l.auxFunctions, y.U8(SystemPageLogic::AuxAt(k, true))), M}});
        blank();
        add(QLatin1Char('\t') + pad(cap(500, "RS485 Termination"), 15) + QLatin1Char('\t')
            + item(kOffOn, y.U8(SystemSection::Rs485Term)));
        blank();
        subtitle(cap(194, "Time/Date"));
        label(cap(210, "Time Format"), item({"24", "12"}, y.U8(SystemSection::TimeFormat)));
        label(cap(211, "Date Format"), item(m_l.dateFormats, y.U8(SystemSection::DateFormat)));
        label(cap(304, "Timezone"), item(m_l.timezones, y.U8(SystemSection::Timezone)));
        const int ntp = y.U8(SystemSection::Ntp);
        label(cap(302, "Using NTP"), item(kOffOn, ntp));
        // The server address is printed only while NTP is switched on; a stored address is
        // otherwise left out of the report.
        if (ntp == 1)
            label(cap(303, "NTP server address"), y.Text(SystemSection::NtpServer, kNtpServer));
    }

    // These are references, so the settings and lists must outlive the Composer. Lines meets this
    // by using a temporary that ends with the call.
    const SettingsReport::Input &m_in;
    const H264Settings &m_s;
    const H264Lists &m_l;
    bool m_known = false;
    int S = 10, M = 15, L = 20, T = 25, R = 40;
    QStringList m_lines;
};

} // namespace

QStringList SettingsReport::Lines(const Input &input) { return Composer(input).Run(); }

QString SettingsReport::ConvertLineForLanguage(const QString &line, int languageId)
{
    if (!NarrowLanguage(LanguageTable::ById(languageId)))
        return line;
    QString wide = line;
    // Replaces characters one for one, so the line keeps its length in characters. Tabs are below
    // 0x20 and stay as they are, which keeps the indentation.
    for (QChar &c : wide) {
        const char16_t u = c.unicode();
        // The blank needs its own case, because its wide form U+3000 does not follow the fixed
        // distance that the other characters share.
        if (u == u' ')
            c = QChar(0x3000);
        else if (u >= 0x21 && u <= 0x7E)
            c = QChar(char16_t(u - 0x21 + 0xFF01));
    }
    return wide;
}

// The conversion is applied per line, before the line end is added, so CR and LF are never
// touched.
QByteArray SettingsReport::Encode(const QStringList &lines, int languageId)
{
    QString text;
    for (const QString &line : lines)
        text += (line.isEmpty() ? line : ConvertLineForLanguage(line, languageId)) + QStringLiteral("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    // Two bytes for the mark plus two for each UTF-16 unit is the exact final size, so the loop
    // does not need to grow the array.
    bytes.reserve(2 + 2 * text.size());
    // Writes the low byte first, whatever the machine's own byte order: "A" becomes 41 00 and
    // U+FF21 becomes 21 FF. Characters outside the basic plane are already two units in a QString
    // and come out as a correct pair.
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

bool SettingsReport::WriteSettingsReport(const QString &path, const Input &input, QString *error)
{
    QSaveFile file(path);
    const QByteArray bytes = Encode(Lines(input), input.languageId);
    // The order matters: commit runs only after the file was opened and the full length was
    // written. If an earlier step fails, commit is not reached, and QSaveFile discards its
    // temporary file when it is destroyed, leaving an existing report at the path unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
