#pragma once

#include "fastrig_common/FieldChecks.h"

#include <QList>
#include <QString>

#include <array>

class M4Settings;

// The 26 text boxes of the M4 setup pages: where each one's value lies, which keys it takes, and how its text is
// tested and stored when it loses the focus and when its page is committed before a save or a transfer.
namespace M4TextBoxes {

enum Box {
    CameraName, PtzId,
    FtpServerIp, FtpId, FtpPassword, TargetPath, SmtpServerIp, AuthenticationPassword,
    DnsServer1, DnsPort1, DnsServer2, DnsPort2, DnsAddress, AdminPassword, UserPassword, PppoePort, PppoeId,
    PppoePassword, DhcpPort, NetworkPort, IpAddress, SubnetMask, Gateway,
    DvrName, DvrId, SystemPassword,
    Boxes
};

enum class Page { Camera, Event, Network, System };

enum class Rule {
    StoreOrShow,    // empty: the stored value shows again
    StoreAlways,    // empty: the field becomes all NUL
    Port,           // 0..9999, else 270
    NumberByte,     // 0..255, else 270
    Address,        // a.b.c.d, else 271
    SystemPassword  // exactly 6 characters, else 286 (an empty box too)
};

struct BoxRule
{
    const char *name;   // the box's object name
    Page page;
    int maxLength;
    bool (*keys)(int key);
    Rule onLeave;       // the rule when the box loses the focus
    Rule onCommit;      // the rule of the page commit (the FTP password differs)
    bool password;      // shows "*" for each character
};

const BoxRule &RuleOf(Box box);
// The boxes a page commit takes, in its order; the DVR ID is stored only when its box is left.
QList<Box> CommitOrder(Page page);

// The stored value as the box shows it. Camera boxes belong to `channel`.
QString Shown(const M4Settings &settings, Box box, int channel);
// Tests and stores a box's text by `rule`: Refill (the box shows boxText), Stored, or Refused (messageId, the
// field unchanged, the box keeps the text).
FieldChecks::Result Apply(M4Settings &settings, Box box, int channel, const QString &text, Rule rule);
inline FieldChecks::Result Leave(M4Settings &s, Box box, int channel, const QString &text)
{
    return Apply(s, box, channel, text, RuleOf(box).onLeave);
}

// The commit of one page: its boxes in order, stopping at the first refusal. `texts` holds every box's text and
// takes what the boxes show afterwards. The boxes before a refused one are stored, it and the later ones are not.
struct PageResult
{
    bool ok = true;
    Box refused = Boxes;
    int messageId = 0;
};
PageResult CommitPage(M4Settings &settings, Page page, int channel, std::array<QString, Boxes> &texts);

} // namespace M4TextBoxes
