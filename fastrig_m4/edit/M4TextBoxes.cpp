/*
 * Moves text between the edit boxes and the fixed-width fields of the settings records. kRules
 * says how a box is tested and fieldOf says where its value lies; Shown turns the stored bytes
 * into text, and Apply tests a text and writes it back. CommitPage runs Apply over a page's boxes
 * in CommitOrder and hands back the texts to show. Numeric and address boxes are kept as bytes,
 * the others as NUL-ended text.
 */
#include "fastrig_m4/edit/M4TextBoxes.h"

#include "fastrig_common/ByteFields.h"
#include "fastrig_common/KeyFilters.h"
#include "fastrig_m4/M4Settings.h"

namespace M4TextBoxes {

namespace {

using KeyFilters::IsDigitKey;
using KeyFilters::IsIPAddressKey;
using KeyFilters::IsPasswordDigitKey;
using KeyFilters::IsTextKey;
using R = Rule;

// Indexed by Box, so the rows must stand in the order of the enum: a row moved or inserted on its
// own gives later boxes the wrong rule. A text box's length must leave room for the NUL in its
// field, as with 31 characters in 32 bytes or 12 in 13. Only the FTP password has two different
// rules: left empty it clears the field, committed empty it shows the stored value again.
constexpr BoxRule kRules[Boxes] = {
    {"txtCameraName", Page::Camera, 12, IsTextKey, R::StoreOrShow, R::StoreOrShow, false},
    {"txtPTZID", Page::Camera, 3, IsDigitKey, R::NumberByte, R::NumberByte, false},
    {"txtFtpServerIP", Page::Event, 31, IsTextKey, R::StoreAlways, R::StoreAlways, false},
    {"txtFtpID", Page::Event, 31, IsTextKey, R::StoreOrShow, R::StoreOrShow, false},
    {"txtFtpPassword", Page::Event, 12, IsTextKey, R::StoreAlways, R::StoreOrShow, true},
    {"txtTargetPath", Page::Event, 20, IsTextKey, R::StoreOrShow, R::StoreOrShow, false},
    {"txtSMTPServerIP", Page::Event, 31, IsTextKey, R::StoreAlways, R::StoreAlways, false},
    {"txtAuthenticationPassword", Page::Event, 12, IsTextKey, R::StoreAlways, R::StoreAlways, true},
    {"txtDNSServer1", Page::Network, 31, IsTextKey, R::StoreAlways, R::StoreAlways, false},
    {"txtDNSPort1", Page::Network, 4, IsDigitKey, R::Port, R::Port, false},
    {"txtDNSServer2", Page::Network, 31, IsTextKey, R::StoreAlways, R::StoreAlways, false},
    {"txtDNSPort2", Page::Network, 4, IsDigitKey, R::Port, R::Port, false},
    {"txtDNSAddress", Page::Network, 15, IsIPAddressKey, R::Address, R::Address, false},
    {"txtAdminPassword", Page::Network, 6, IsTextKey, R::StoreOrShow, R::StoreOrShow, true},
    {"txtUserPassword", Page::Network, 6, IsTextKey, R::StoreOrShow, R::StoreOrShow, true},
    {"txtPPPOEPort", Page::Network, 4, IsDigitKey, R::Port, R::Port, false},
    {"txtID", Page::Network, 31, IsTextKey, R::StoreOrShow, R::StoreOrShow, false},
    {"txtPassword", Page::Network, 12, IsTextKey, R::StoreOrShow, R::StoreOrShow, true},
    {"txtDHCPPort", Page::Network, 4, IsDigitKey, R::Port, R::Port, false},
    {"txtNetworkPort", Page::Network, 4, IsDigitKey, R::Port, R::Port, false},
    {"txtIPAddress", Page::Network, 15, IsIPAddressKey, R::Address, R::Address, false},
    {"txtSubnetMask", Page::Network, 15, IsIPAddressKey, R::Address, R::Address, false},
    {"txtGateway", Page::Network, 15, IsIPAddressKey, R::Address, R::Address, false},
    {"txtDVRName", Page::System, 12, IsTextKey, R::StoreOrShow, R::StoreOrShow, false},
    {"txtDVRID", Page::System, 3, IsDigitKey, R::NumberByte, R::NumberByte, false},
    {"txtSystemPassword", Page::System, 6, IsPasswordDigitKey, R::SystemPassword, R::SystemPassword, true},
};

constexpr int kSystemPasswordLength = 6;

// Where a box's value lies: a record, an offset and the field's width (text fields) or size.
struct Field
{
    // Null means that the box has no field: Shown then gives an empty text and Apply hands the
    // text back without storing.
    const ByteRecord *record = nullptr;
    int offset = 0;
    int width = 0;
};

// Takes the settings as const so that Shown and Apply can share it. Only the two camera boxes look
// at `channel`; for the rest it may hold any value.
Field fieldOf(const M4Settings &s, Box box, int channel)
{
    const M4CameraRecord &cam = s.camera();
    const M4EventRecord &ev = s.event();
    // A channel outside 0..channels()-1 gives a null record, so the offset worked out beside it is
    // not used.
    const bool channelOk = channel >= 0 && channel < cam.channels();
    switch (box) {
    case CameraName: return {channelOk ? &cam : nullptr, cam.ChannelAt(channel), M4CameraRecord::TitleWidth};
    case PtzId: return {channelOk ? &cam : nullptr, cam.PtzAt(channel) + M4CameraRecord::PtzId, 1};
    case FtpServerIp: return {&ev, ev.FtpServerIpAt(), 32};
    case FtpId: return {&ev, ev.FtpAt() + M4EventRecord::FtpId, 32};
    case FtpPassword: return {&ev, ev.FtpAt() + M4EventRecord::FtpPassword, 13};
    case TargetPath: return {&ev, ev.FtpAt() + M4EventRecord::TargetPath, 21};
    case SmtpServerIp: return {&ev, ev.SmtpServerIpAt(), 32};
    case AuthenticationPassword: return {&ev, ev.EmailAt() + M4EventRecord::AuthenticationPassword, 13};
    case DnsServer1: return {&s.network, M4NetworkRecord::DdnsServer1, 32};
    case DnsPort1: return {&s.network, M4NetworkRecord::DdnsPort1, 4};
    case DnsServer2: return {&s.network, M4NetworkRecord::DdnsServer2, 32};
    case DnsPort2: return {&s.network, M4NetworkRecord::DdnsPort2, 4};
    case DnsAddress: return {&s.network, M4NetworkRecord::DnsAddress, 4};
    case AdminPassword: return {&s.network, M4NetworkRecord::AdminPassword, 7};
    case UserPassword: return {&s.network, M4NetworkRecord::UserPassword, 7};
    case PppoePort: return {&s.network, M4NetworkRecord::PppoePort, 4};
    case PppoeId: return {&s.network, M4NetworkRecord::PppoeId, 32};
    case PppoePassword: return {&s.network, M4NetworkRecord::PppoePassword, 13};
    case DhcpPort: return {&s.network, M4NetworkRecord::DhcpPort, 4};
    case NetworkPort: return {&s.network, M4NetworkRecord::NetworkPort, 4};
    case IpAddress: return {&s.network, M4NetworkRecord::IpAddress, 4};
    case SubnetMask: return {&s.network, M4NetworkRecord::SubnetMask, 4};
    case Gateway: return {&s.network, M4NetworkRecord::Gateway, 4};
    case DvrName: return {&s.system, M4SystemRecord::DvrName, 13};
    case DvrId: return {&s.system, M4SystemRecord::DvrId, 1};
    case SystemPassword: return {&s.system, M4SystemRecord::SystemPassword, 7};
    default: return {};
    }
}

// Splits Apply into its text and byte branches. A new text rule has to be added here, or its box
// would be tested as a number from 0 to 255.
bool isTextRule(Rule r) { return r == R::StoreOrShow || r == R::StoreAlways || r == R::SystemPassword; }

} // namespace

// An index outside the table, Boxes included, falls back to the first row, so the reference is
// valid for any argument.
const BoxRule &RuleOf(Box box) { return kRules[box >= 0 && box < Boxes ? box : 0]; }

// The order decides which error is reported. If DnsPort1 and Gateway are both bad, the commit
// stops at the port with DnsServer1 already stored, and the gateway is not tested.
QList<Box> CommitOrder(Page page)
{
    switch (page) {
    case Page::Camera: return {CameraName, PtzId};
    case Page::Event:
        return {FtpServerIp, FtpId, FtpPassword, TargetPath, SmtpServerIp, AuthenticationPassword};
    case Page::Network:
        return {DnsServer1, DnsPort1, DnsServer2, DnsPort2, DnsAddress, AdminPassword, UserPassword, PppoePort,
                PppoeId, PppoePassword, DhcpPort, NetworkPort, IpAddress, SubnetMask, Gateway};
    case Page::System: return {DvrName, SystemPassword};
    }
    return {};
}

QString Shown(const M4Settings &s, Box box, int channel)
{
    const Field f = fieldOf(s, box, channel);
    if (!f.record)
        return QString();
    // `b` must outlive `u`, which points into its bytes.
    const QByteArray b = f.record->Bytes(f.offset, f.width);
    const auto *u = reinterpret_cast<const unsigned char *>(b.constData());
    // The leave rule is enough to pick the format: where the commit rule differs, both are text
    // rules.
    switch (RuleOf(box).onLeave) {
    case R::Port: return QString::number(ByteFields::BytesToLong(u));
    case R::Address: return QStringLiteral("%1.%2.%3.%4").arg(u[0]).arg(u[1]).arg(u[2]).arg(u[3]);
    case R::NumberByte: return QString::number(u[0]);
    default: return f.record->Text(f.offset, f.width);
    }
}

FieldChecks::Result Apply(M4Settings &s, Box box, int channel, const QString &text, Rule rule)
{
    using FieldChecks::Outcome;
    const Field f = fieldOf(s, box, channel);
    if (!f.record)
        return {Outcome::Refill, text, 0};
    // The cast only undoes the const that fieldOf adds; the settings passed to this function are
    // writable.
    auto *record = const_cast<ByteRecord *>(f.record);
    if (isTextRule(rule)) {
        // The length test comes before any write, so a password of 5 characters or none leaves the
        // stored one in place.
        if (rule == R::SystemPassword && text.size() != kSystemPasswordLength)
            return {Outcome::Refused, text, 286};
        // StoreAlways skips this test, and its empty text goes on to SetText and clears the field.
        if (rule == R::StoreOrShow && text.isEmpty())
            return {Outcome::Refill, Shown(s, box, channel), 0};
        // One character less than the field, so that a NUL always ends it.
        record->SetText(f.offset, f.width, text.left(f.width - 1));
        return {Outcome::Stored, text, 0};
    }
    // The checks work on a copy of the field, which goes back to the record only when the outcome
    // is Stored. A text refused halfway, such as an address with a bad last part, therefore cannot
    // leave a half-changed field.
    QByteArray bytes = record->Bytes(f.offset, f.width);
    auto *u = reinterpret_cast<unsigned char *>(bytes.data());
    FieldChecks::Result r;
    if (rule == R::Port)
        r = FieldChecks::CheckPortText(text, u);
    else if (rule == R::Address)
        r = FieldChecks::CheckIPText(text, u);
    else
        r = FieldChecks::CheckByteText(text, u);
    if (r.outcome == Outcome::Stored)
        record->SetBytes(f.offset, bytes);
    return r;
}

PageResult CommitPage(M4Settings &s, Page page, int channel, std::array<QString, Boxes> &texts)
{
    PageResult result;
    for (Box b : CommitOrder(page)) {
        const FieldChecks::Result r = Apply(s, b, channel, texts[b], RuleOf(b).onCommit);
        // Taken over before the outcome is tested, so that a refused box also gets its text back,
        // and an empty StoreOrShow box gets the stored value.
        texts[b] = r.boxText;
        if (r.outcome == FieldChecks::Outcome::Refused) {
            result.ok = false;
            result.refused = b;
            result.messageId = r.messageId;
            return result;
        }
    }
    return result;
}

} // namespace M4TextBoxes
