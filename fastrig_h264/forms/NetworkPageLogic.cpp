/*
 * Carries the choices of the network page into the network section of the settings and keeps a
 * view of them for the page to show. Each choice is written to the section at once and mirrored in
 * m_view; Refresh() goes the other way and leaves a view value alone when the stored byte is out
 * of range. Dual-codec rates are checked by a FrameRateBudget that reaches the section through two
 * callbacks. In the JPEG and dual-codec lists the entry equal to the channel count stands for all
 * channels, and ApplyAll() copies its values to each of them.
 */
#include "fastrig_h264/forms/NetworkPageLogic.h"

#include "fastrig_common/ByteFields.h"
#include "fastrig_common/FieldChecks.h"
#include "fastrig_h264/H264Settings.h"

namespace {

// These counts are the first values out of range: a stored type of 3 or a bandwidth of 10 is not
// taken into the view.
constexpr int kNetworkTypes = 3;
constexpr int kBandwidths = 10;
constexpr int kQualities = 4;
constexpr int kIdWidth = 32;
// 13 bytes; the three bytes after it up to the dual-codec fields are the recorder's and are never written.
constexpr int kPasswordWidth = 13;
constexpr int kServerWidth = 32;

// The kind decides both how the bytes are shown and which check a typed text must pass.
enum Kind { Port, Address, Name, Server };
struct BoxField { Kind kind; int offset; int width; };

// The section is needed because some offsets are asked of it while others are constants. The
// default case serves the password, so a new box without its own case would read and write the
// password field.
BoxField fieldOf(const NetworkSection &n, NetworkPageLogic::Box box)
{
    switch (box) {
    case NetworkPageLogic::DnsServer1: return {Server, n.DnsServer1At(), kServerWidth};
    case NetworkPageLogic::DnsPort1: return {Port, NetworkSection::DnsPort1, 4};
    case NetworkPageLogic::DnsAddress: return {Address, n.DnsAddressAt(), 4};
    case NetworkPageLogic::NetworkPort: return {Port, NetworkSection::NetworkPort, 4};
    case NetworkPageLogic::IpAddress: return {Address, NetworkSection::IpAddress, 4};
    case NetworkPageLogic::SubnetMask: return {Address, NetworkSection::SubnetMask, 4};
    case NetworkPageLogic::Gateway: return {Address, NetworkSection::Gateway, 4};
    case NetworkPageLogic::DhcpPort: return {Port, NetworkSection::DhcpPort, 4};
    case NetworkPageLogic::PppoePort: return {Port, NetworkSection::PppoePort, 4};
    case NetworkPageLogic::Id: return {Name, NetworkSection::PppoeId, kIdWidth};
    default: return {Name, NetworkSection::PppoePassword, kPasswordWidth};
    }
}

QString shown(const NetworkSection &n, NetworkPageLogic::Box box)
{
    const BoxField f = fieldOf(n, box);
    const QByteArray b = n.Bytes(f.offset, f.width);
    // The bytes are read as unsigned, or an address part above 127 could appear as a negative
    // number.
    const auto *u = reinterpret_cast<const unsigned char *>(b.constData());
    switch (f.kind) {
    case Port: return QString::number(ByteFields::BytesToLong(u));
    case Address: return QStringLiteral("%1.%2.%3.%4").arg(u[0]).arg(u[1]).arg(u[2]).arg(u[3]);
    default: return n.Text(f.offset, f.width);
    }
}

} // namespace

NetworkPageLogic::NetworkPageLogic(H264Settings &settings, std::function<void(int)> message)
    : m_settings(settings), m_message(std::move(message))
{
    Rebind();
}

NetworkPageLogic::~NetworkPageLogic() = default;

// The budget takes the channel count, model and video type when it is built, so this must be
// called again after any of them changes.
void NetworkPageLogic::Rebind()
{
    NetworkSection &net = m_settings.network;
    // A dual-codec record holds the quality in its first byte and then one rate per resolution:
    // resolution 1 is at offset 2. The callbacks keep a reference to the section, so the settings
    // object must outlive the budget.
    m_dual = std::make_unique<FrameRateBudget>(
        m_settings.channels(), m_settings.modelCode(), m_settings.videoType(),
        [&net](int e, int r) { return int(net.U8(net.DualRecordAt(e) + 1 + r)); },
        [&net](int e, int r, int k) { net.SetU8(net.DualRecordAt(e) + 1 + r, quint8(k)); });
}

int NetworkPageLogic::dualRes() const { return m_settings.network.U8(NetworkSection::DualResolution); }

void NetworkPageLogic::showBoxes()
{
    for (int b = 0; b < Boxes; ++b)
        m_view.boxes[b] = shown(m_settings.network, Box(b));
}

// Goes through the Choose methods, which write the same values back to the section. One effect is
// that NetworkTypeCopy is brought in line with a valid network type.
void NetworkPageLogic::Refresh()
{
    NetworkSection &net = m_settings.network;
    const int n = m_settings.channels();
    if (net.U8(NetworkSection::NetworkType) < kNetworkTypes)
        ChooseNetworkType(net.U8(NetworkSection::NetworkType));
    if (net.U8(NetworkSection::DdnsLink) <= 1)
        m_view.ddnsLink = net.U8(NetworkSection::DdnsLink);
    showBoxes();
    // Must come before ChooseJpegChannel(), which accepts a stored rate only if it lies within
    // this list.
    m_view.jpegItems = m_dual->Items(0, 0); // every rate: the JPEG stream has no budget
    // The limit includes n itself, the entry for all channels.
    if (net.U8(NetworkSection::JpegFpsChannel) <= n)
        ChooseJpegChannel(net.U8(NetworkSection::JpegFpsChannel));
    if (dualRes() <= 2)
        m_view.dualResolution = dualRes();
    if (net.U8(NetworkSection::DualRecordChannel) <= n)
        ChooseDualEntry(net.U8(NetworkSection::DualRecordChannel));
    if (net.U8(NetworkSection::DualAudioRecord) <= 1)
        m_view.dualAudio = net.U8(NetworkSection::DualAudioRecord);
    if (dualRes() <= 2 && m_view.dualEntry >= 0) {
        // For the entry of all channels the total is its rate times the channel count, shown no
        // higher than the budget: 4 channels at 30 with a budget of 60 give 120, shown as 60. For
        // a single channel the total is shown uncapped.
        const int total = m_view.dualEntry == n ? n * m_dual->RateOf(m_dual->Stored(n, dualRes()))
                                                : m_dual->Total(dualRes());
        const int max = m_dual->Budget(dualRes());
        m_view.dualCurrent = QString::number(m_view.dualEntry == n && total > max ? max : total);
    }
    if (net.U8(net.BandwidthAt()) < kBandwidths)
        m_view.bandwidth = net.U8(net.BandwidthAt());
}

void NetworkPageLogic::ChooseNetworkType(int k)
{
    m_settings.network.SetU8(NetworkSection::NetworkType, quint8(k));
    m_settings.network.SetU8(NetworkSection::NetworkTypeCopy, quint8(k));
    m_view.networkType = k;
    m_view.staticShown = k == Static;
    m_view.dhcpShown = k == Dhcp;
    m_view.pppoeShown = k == Pppoe;
    m_view.dnsAddressShown = k != Dhcp;
}

void NetworkPageLogic::ChooseBandwidth(int k)
{
    m_settings.network.SetU8(m_settings.network.BandwidthAt(), quint8(k));
    m_view.bandwidth = k;
}

void NetworkPageLogic::ChooseDdnsLink(int i)
{
    m_settings.network.SetU8(NetworkSection::DdnsLink, quint8(i));
    m_view.ddnsLink = i;
}

void NetworkPageLogic::ChooseDualAudio(int i)
{
    m_settings.network.SetU8(NetworkSection::DualAudioRecord, quint8(i));
    m_view.dualAudio = i;
}

// The rate table has one byte per channel and one more for all channels, so e may run from 0 to n.
// A stored rate beyond the list leaves the shown rate as it was.
void NetworkPageLogic::ChooseJpegChannel(int e)
{
    NetworkSection &net = m_settings.network;
    net.SetU8(NetworkSection::JpegFpsChannel, quint8(e));
    m_view.jpegChannel = e;
    const int k = net.U8(NetworkSection::JpegFps + e);
    if (k < m_view.jpegItems.size())
        m_view.jpegFps = k;
}

void NetworkPageLogic::ChooseJpegFps(int k)
{
    NetworkSection &net = m_settings.network;
    const int n = m_settings.channels();
    const int e = net.U8(NetworkSection::JpegFpsChannel);
    // The entry for all channels writes the channels and its own byte: with 4 channels, the five
    // bytes 0 to 4.
    if (e == n) {
        for (int i = 0; i <= n; ++i)
            net.SetU8(NetworkSection::JpegFps + i, quint8(k));
    } else if (e < n) {
        net.SetU8(NetworkSection::JpegFps + e, quint8(k));
    }
    m_view.jpegFps = k;
}

void NetworkPageLogic::fillDualList()
{
    const int r = dualRes();
    if (r > 2 || m_view.dualEntry < 0)
        return;
    m_view.dualItems = m_dual->Items(m_view.dualEntry, r);
    // The old index may not fit the new list, so nothing is selected until the caller finds a
    // valid stored rate.
    m_view.dualFps = -1;
    m_view.dualMax = QString::number(m_dual->Budget(r));
}

void NetworkPageLogic::ChooseDualEntry(int e)
{
    NetworkSection &net = m_settings.network;
    // Must be set before fillDualList(), which builds the rates for the entry in the view.
    m_view.dualEntry = e;
    fillDualList();
    net.SetU8(NetworkSection::DualRecordChannel, quint8(e));
    const int q = net.U8(net.DualRecordAt(e));
    if (q < kQualities)
        m_view.dualQuality = q;
    // Only resolutions 0 to 2 have a rate byte in the record. A rate outside the list leaves the
    // selection at -1.
    if (dualRes() <= 2) {
        const int k = net.U8(net.DualRecordAt(e) + 1 + dualRes());
        if (k < m_view.dualItems.size())
            m_view.dualFps = k;
    }
}

void NetworkPageLogic::ChooseDualResolution(int r)
{
    // Stored first because ChooseDualEntry() reads the resolution back from the section. Each
    // resolution has its own rate byte, so returning to an earlier resolution shows the rate it
    // had.
    m_settings.network.SetU8(NetworkSection::DualResolution, quint8(r));
    m_view.dualResolution = r;
    if (m_view.dualEntry >= 0)
        ChooseDualEntry(m_view.dualEntry);
}

void NetworkPageLogic::ChooseDualQuality(int k)
{
    // A negative entry means none has been chosen yet, so there is no record to write to.
    if (m_view.dualEntry < 0)
        return;
    m_settings.network.SetU8(m_settings.network.DualRecordAt(m_view.dualEntry), quint8(k));
    m_view.dualQuality = k;
}

// Returns true when no entry is chosen or the resolution is out of range, as there is nothing to
// check. The total is updated even when the rate is refused.
bool NetworkPageLogic::CheckDualFrameRate(int k)
{
    if (m_view.dualEntry < 0 || dualRes() > 2)
        return true;
    m_view.dualFps = k;
    const FrameRateBudget::Check c = m_dual->Choose(m_view.dualEntry, dualRes(), k);
    m_view.dualCurrent = QString::number(c.shownTotal);
    if (!c.ok && m_message)
        m_message(287);
    return c.ok;
}

// Only a Stored outcome writes to the section and only a Refused one returns false. The view takes
// the text the check hands back in either case.
bool NetworkPageLogic::CommitBox(Box box, const QString &text)
{
    NetworkSection &net = m_settings.network;
    const BoxField f = fieldOf(net, box);
    if (f.kind == Server) {
        // Free text, not checked: an empty box clears the server.
        net.SetText(f.offset, f.width, text);
        m_view.boxes[box] = text;
        return true;
    }
    FieldChecks::Result r;
    if (f.kind == Name) {
        QString field = net.Text(f.offset, f.width);
        // The check starts from the stored name, and the typed text is cut to the field width
        // beforehand.
        r = FieldChecks::CheckNameText(text.left(f.width), &field, f.width);
        if (r.outcome == FieldChecks::Outcome::Stored)
            net.SetText(f.offset, f.width, field);
    } else {
        // The check works on a copy of the four bytes, so a refused text leaves the section
        // untouched.
        QByteArray bytes = net.Bytes(f.offset, 4);
        auto *u = reinterpret_cast<unsigned char *>(bytes.data());
        r = f.kind == Port ? FieldChecks::CheckPortText(text, u) : FieldChecks::CheckIPText(text, u);
        if (r.outcome == FieldChecks::Outcome::Stored)
            net.SetBytes(f.offset, bytes);
    }
    m_view.boxes[box] = r.boxText;
    if (r.outcome == FieldChecks::Outcome::Refused) {
        if (m_message)
            m_message(r.messageId);
        return false;
    }
    return true;
}

// Stops at the first refusal. Boxes accepted before it stay stored, and the order of the list
// decides which of several bad boxes is reported.
bool NetworkPageLogic::Commit(const std::array<QString, Boxes> &texts, Box *refused)
{
    static const Box order[] = {DnsServer1, DnsPort1, DnsAddress, PppoePort, Id, Password, DhcpPort, NetworkPort,
                                IpAddress, SubnetMask, Gateway};
    // Boxes after a refusal keep what was typed in them.
    m_view.boxes = texts;
    for (Box b : order) {
        if (!CommitBox(b, texts[b])) {
            if (refused)
                *refused = b;
            return false;
        }
    }
    return true;
}

// Does nothing for a list that stands on a single channel.
void NetworkPageLogic::ApplyAll()
{
    NetworkSection &net = m_settings.network;
    const int n = m_settings.channels();
    const int r = dualRes();
    if (m_view.dualEntry == n) {
        CheckDualFrameRate();
        for (int c = 0; c < n; ++c) {
            net.SetU8(net.DualRecordAt(c), net.U8(net.DualRecordAt(n)));
            // Only the rate of the current resolution is copied; the channels keep their rates for
            // the other two.
            if (r <= 2)
                net.SetU8(net.DualRecordAt(c) + 1 + r, net.U8(net.DualRecordAt(n) + 1 + r));
        }
    }
    // ChooseJpegFps() already writes every channel when a rate is picked, but merely selecting the
    // entry for all channels does not; this copy covers that case.
    if (m_view.jpegChannel == n) {
        for (int c = 0; c < n; ++c)
            net.SetU8(NetworkSection::JpegFps + c, net.U8(NetworkSection::JpegFps + n));
    }
}
