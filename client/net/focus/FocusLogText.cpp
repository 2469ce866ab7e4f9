/*
 * Turns one numeric log entry into a translated sentence. make() picks a formatter by the entry's
 * kind, and the formatter picks a text by its code. Codes whose text never varies come from the
 * tables through plain(); codes whose text depends on the parameters are built in the formatter's
 * switch, and their table slots stay null. The same parameter means different things from code to
 * code: p6 can be a bit mask, an index, a plain number or a signed result. Nothing is kept between
 * calls, and an entry without a text comes out as an empty string.
 */
#include "client/net/focus/FocusLogText.h"

#include <QCoreApplication>
#include <QString>

namespace {

// Looks the text up at run time under one fixed context. The English text is the lookup key, so it
// must match the QT_TRANSLATE_NOOP literal letter for letter, and that macro is what lets Qt's
// extraction tool find strings that reach this function through a variable.
QString tr(const char* text)
{
    return QCoreApplication::translate("QClientSocketFocus", text);
}

// Texts by code, from 1; null where the code has no plain text.
constexpr const char* kSystem[] = {
    QT_TRANSLATE_NOOP("QClientSocketFocus", "System Start"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "System Start(watchdog reboot)"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "System Start(watchdog reset)"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "System shutdown"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "System reboot"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "User Login"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "User Logout"),
    nullptr, nullptr,
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Start emergency recording"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "End emergency recording"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "System time changed"),
    nullptr, nullptr,
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Import setup configuration"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Export setup configuration"),
    nullptr, nullptr,
    QT_TRANSLATE_NOOP("QClientSocketFocus", "HDD S.M.A.R.T warning"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Factory default"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Startup wizard"),
};

// The position is the code minus one, so an entry can't be removed or inserted without shifting
// the texts after it. The null in sixth place is code 6, whose text setup() chooses from p6.
constexpr const char* kSetup[] = {
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Start system setup"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "End system setup"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "System info changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Display configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "User info changed"),
    nullptr,
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Camera configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Audio configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Sensor configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Camera alarm configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Extra alarm configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "PTZ configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Recording option changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Recording schedule changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Auto delete option changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Network configuration chagned"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "DDNS configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Notification configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "POS configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Quick setup configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Keyboard configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Mobile push configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "P2P Cloud configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "System time changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Product Registration"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Emergency bell alarm configuration changed"),
};

// Codes 1, 2 and 8 are null here because network() builds their texts itself. The first table text
// therefore belongs to code 3, the time change, and the last one to code 22, the quick setup.
constexpr const char* kNetwork[] = {
    nullptr,
    nullptr,
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: System time changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: System reboot"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Factory default"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: System info changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: User info changed"),
    nullptr,
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Camera configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Audio configuration change"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Sensor configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Camera alarm configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Extra alarm configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: PTZ configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Recording option changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Recording schedule changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Auto delete option changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Network configuration chagned"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: DDNS configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Notification configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: POS configuration changed"),
    QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: Quick setup configuration change"),
};

// N is deduced from the array, so a table can grow at its end without a change here.
template <std::size_t N>
QString plain(const char* const (&table)[N], quint32 code)
{
    // The test for code 0 must come before the subtraction, because the unsigned value would wrap
    // around. With the 21 entries of kSystem, code 21 reads index 20, the startup wizard, while
    // codes 0 and 22 and the null slots give an empty string.
    return code >= 1 && code <= N && table[code - 1] ? tr(table[code - 1]) : QString();
}

// Handles kind 1. The codes with a case of their own, 8, 9, 13, 14, 17 and 18, are exactly the
// null slots of kSystem, so a new special code needs both a null in the table and a case here.
QString system(const FocusLogText::Fields& e, int cameras)
{
    const QString detail = QString::fromUtf8(e.detail);
    switch (e.code) {
    case 8:
        // Each arg() fills the lowest-numbered place marker still left, so p2 to p5 land in the
        // text in that order, even if a translation moves the markers about.
        return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Start Backup:%1 %2~%3 %4"))
            .arg(e.p2).arg(e.p3).arg(e.p4).arg(e.p5);
    case 9:
        // Here p6 is a bit mask of cameras. The cast to unsigned keeps bit 31 an ordinary bit, so
        // camera 32 can be listed. With p6 = 5 and at least three cameras the text ends in "CH
        // 1,3".
        return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "End Backup:CH "))
            + QString::fromUtf8(FocusLogText::bitList(quint32(e.p6), cameras));
    case 13:
        return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Firmware upgrade : Ver %1")).arg(detail);
    case 14:
        return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Remote Firmware upgrade : Ver %1")).arg(detail);
    case 17:
        // The number goes in before the device's text. In the other order, a "%1" or "%2" inside
        // the text would be taken for a place marker and replaced by the number.
        return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "HDD formatted : No.%1 %2")).arg(e.p6).arg(detail);
    case 18:
        return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "HDD recording failed : No.%1")).arg(e.p6);
    default:
        return plain(kSystem, e.code);
    }
}

// Handles kind 2. Codes 1 and 3 take p2 == 0 as the start of the condition and other values as its
// end, and list the sensors or cameras from the mask in p6. The two counts are kept apart because
// a device may have different numbers of each.
QString event(const FocusLogText::Fields& e, int cameras, int sensors)
{
    switch (e.code) {
    case 1:
        return (e.p2 == 0 ? tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Sensor alarm : Sensor "))
                          : tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Sensor alarm end: Sensor ")))
            + QString::fromUtf8(FocusLogText::bitList(quint32(e.p6), sensors));
    case 2:
        // Unlike the masks of codes 1 and 3, p6 is one zero-based channel here, so 0 reads as "CH
        // 1". Widening to 64 bits before adding 1 keeps the largest 32-bit value from overflowing.
        return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Motion detected : CH %1")).arg(qint64(e.p6) + 1);
    case 3:
        return (e.p2 == 0 ? tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Video loss :CH "))
                          : tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Video recovered :CH ")))
            + QString::fromUtf8(FocusLogText::bitList(quint32(e.p6), cameras));
    case 4:
        return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "HDD usage reached %1 %%")).arg(e.p6);
    // Two flags choose among four texts: p2 tells the sensor (0) from the cover (1), and p3 tells
    // the alarm or opening (0) from its end or closing (1). A pair outside these values gives no
    // text.
    case 5:
        if (e.p2 == 0 && e.p3 == 0)
            return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Sensor alarm (IP Camera)"));
        if (e.p2 == 0 && e.p3 == 1)
            return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Sensor alarm end (IP Camera)"));
        if (e.p2 == 1 && e.p3 == 0)
            return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Camera cover is opened"));
        if (e.p2 == 1 && e.p3 == 1)
            return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Camera cover is closed"));
        return {};
    case 6:
        return e.p3 == 0
            ? tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Emergency bell alarm end : CH %1")).arg(qint64(e.p6) + 1)
            : QString();
    default:
        return {};
    }
}

// Handles kind 3, where code 6 alone depends on a parameter.
QString setup(const FocusLogText::Fields& e)
{
    // This has to be caught before the table lookup, which holds null for code 6 and would give an
    // empty text.
    if (e.code == 6) {
        if (e.p6 == 0)
            return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "HDD option changed : Overwrite"));
        if (e.p6 == 1)
            return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "HDD option changed : Stop recording"));
        return {};
    }
    return plain(kSetup, e.code);
}

// Handles kind 4. For codes 1 and 2 the entry's detail is the address put into the text; the other
// codes leave it unused.
QString network(const FocusLogText::Fields& e)
{
    const QString address = QString::fromUtf8(e.detail);
    switch (e.code) {
    case 1:
        // The result of the connection is signed: 0 and 1 are success and disconnect, and the
        // negative values are refused logins. This is why p6 has to stay a signed field.
        switch (e.p6) {
        case 0: return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Connected from (%1) : success")).arg(address);
        case 1: return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Connected from (%1) : disconnect")).arg(address);
        case -1: return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Connected from (%1) : unknown user")).arg(address);
        case -2:
            return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Connected from (%1) : invalid password")).arg(address);
        default: return {};
        }
    case 2:
        return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Disconnected from (%1)")).arg(address);
    // The same choice by p6 as code 6 in setup(), but with texts of its own for a change made over
    // the network.
    case 8:
        if (e.p6 == 0)
            return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: HDD option changed : Overwrite"));
        if (e.p6 == 1)
            return tr(QT_TRANSLATE_NOOP("QClientSocketFocus", "Net: HDD option changed : Stop recording"));
        return {};
    default:
        return plain(kNetwork, e.code);
    }
}

}

namespace FocusLogText {

// Walks the bits from the lowest up, so the numbers come out in rising order. For bits 0x15 and
// count 4 it gives "1,3": bits 0 and 2 are listed, and bit 4 lies beyond the count.
QByteArray bitList(quint32 bits, int count)
{
    QByteArray out;
    // The limit of 32 keeps the shift inside the width of the mask, whatever count the caller
    // passes. A count of zero or less gives an empty list.
    for (int i = 0; i < std::min(count, 32); ++i) {
        if (!(bits & (1u << i)))
            continue;
        // The comma goes in front of each number but the first, so the list needs no trimming at
        // its end.
        if (!out.isEmpty())
            out += ',';
        out += QByteArray::number(i + 1);
    }
    return out;
}

// The counts only limit which mask bits are listed; they don't affect which text is chosen. The
// sensor count matters to kind 2 alone.
QByteArray make(const Fields& entry, int cameraCount, int sensorCount)
{
    switch (entry.kind) {
    case 1: return system(entry, cameraCount).toUtf8();
    case 2: return event(entry, cameraCount, sensorCount).toUtf8();
    case 3: return setup(entry).toUtf8();
    case 4: return network(entry).toUtf8();
    default: return {};
    }
}

}
