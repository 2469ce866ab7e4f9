/*
 * Turns raw recorder values into display strings, without touching widgets. Storage::FromBlock
 * decodes the binary storage block first, and DiskValues and SmartRow then format the result,
 * relying on its bounded diskCount. The other functions map single codes or a channel's settings
 * to text, mostly through the bounds-checked lookup in named.
 */
#include "corvo_hd/info/InfoTexts.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/FrameRates.h"
#include "corvo_hd/widgets/QualityCodes.h"

#include <QtEndian>

namespace corvo {

namespace {

// Byte offsets into the storage block, except for InfoEntrySize, which is the distance from one
// disk entry to the next.
constexpr int InfoTotal = 12, InfoUsed = 16, InfoCount = 21, InfoUnit = 25, InfoEntries = 28, InfoEntrySize = 12;

const QString Dash = QStringLiteral("-");
const QString Unknown = QStringLiteral("?");

// Uses the value as an index into the names, so their order is the code table. With {"OFF", "ON"},
// 1 gives "ON" and 2 gives "?".
QString named(int value, std::initializer_list<const char *> names)
{
    if (value < 0 || value >= int(names.size()))
        return Unknown;
    return QString::fromLatin1(names.begin()[value]);
}

} // namespace

InfoTexts::Storage InfoTexts::Storage::FromBlock(const QByteArray &b)
{
    Storage s;
    const char *d = b.constData();
    if (b.size() >= InfoUsed + 4) {
        // qFromLittleEndian reads from the bytes directly, so neither the alignment of the data
        // nor the byte order of this machine matters.
        s.total = qFromLittleEndian<qint32>(d + InfoTotal);
        s.used = qFromLittleEndian<qint32>(d + InfoUsed);
    }
    // The count byte is taken as signed, so 200 becomes -56 and is bounded to 0 disks, while 20 is
    // bounded to 8.
    if (b.size() > InfoCount)
        s.diskCount = qBound(0, int(qint8(b[InfoCount])), MaxDisks);
    if (b.size() > InfoUnit)
        s.fahrenheit = b[InfoUnit] != 0;
    // A short block holds fewer entries than it claims: only whole entries count as disks.
    s.diskCount = qMin(s.diskCount, qMax(0, (int(b.size()) - InfoEntries) / InfoEntrySize));
    for (int i = 0; i < s.diskCount; ++i) {
        const char *e = d + InfoEntries + InfoEntrySize * i;
        Disk &disk = s.disks[size_t(i)];
        disk.size = qFromLittleEndian<qint16>(e);
        disk.badA = qFromLittleEndian<qint16>(e + 2);
        disk.badB = qFromLittleEndian<qint16>(e + 4);
        disk.temperature = qFromLittleEndian<qint16>(e + 6);
        disk.smart = quint8(e[8]);
    }
    return s;
}

std::array<QString, 6> InfoTexts::DiskValues(const Storage &s, int overwriteOnOff)
{
    if (s.diskCount == 0)
        return {Dash, Dash, Dash, Dash, Dash, Dash};
    const QString gb = QStringLiteral("%1GB");
    // The first two values are fixed dashes even with a disk. With total 500 and used 120 the rest
    // begins "500GB", "120GB", "380GB"; the subtraction is done in 64 bits so extreme values
    // cannot overflow.
    return {Dash,
            Dash,
            gb.arg(s.total),
            s.used == 0 ? QStringLiteral("1MB") : gb.arg(s.used),
            gb.arg(qint64(s.total) - s.used),
            overwriteOnOff == 1 ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE")};
}

std::array<QString, 4> InfoTexts::SmartRow(const Storage &s, int row)
{
    if (row < 0 || row >= s.diskCount)
        return {Dash, Dash, Dash, Dash};
    const Storage::Disk &d = s.disks[size_t(row)];
    // Codes above 2 are caught before named is called, so an unknown health code reads "-" here
    // and not "?".
    const QString smart = d.smart >= 0 && d.smart <= 2 ? named(d.smart, {"BAD", "GOOD", "NOT WORKING"}) : Dash;
    return {QStringLiteral("%1GB").arg(d.size), QStringLiteral("%1 / %2").arg(d.badB).arg(d.badA),
            QStringLiteral("%1 %2").arg(d.temperature).arg(s.fahrenheit ? QLatin1Char('F') : QLatin1Char('C')), smart};
}

QString InfoTexts::Schedule(int resIndex, bool hasDisk)
{
    if (!hasDisk)
        return Dash;
    // Index 3 stands for no schedule; the others are shown counting from one, so 0 reads "REC 1".
    return resIndex == 3 ? QStringLiteral("NONE") : QStringLiteral("REC %1").arg(resIndex + 1);
}

QString InfoTexts::Resolution(int res)
{
    return named(res, {"", "STD(CIF)", "HIGH(Half D1)", "HIGHEST(D1)"});
}

QString InfoTexts::RateAndQuality(const ConfigModel &m, int fps, int quality)
{
    return QStringLiteral("%1, %2").arg(FrameRates::Shown(fps), QualityCodes(m).shown(quality));
}

std::array<QString, 4> InfoTexts::RecordRow(const ConfigModel &m, int channel, bool hasDisk)
{
    const QString cam = QString::number(channel + 1);
    // The channel is checked before it indexes the per-channel arrays. A row outside the range
    // still gets its number, followed by dashes.
    if (!hasDisk || channel < 0 || channel >= ConfigModel::Channels)
        return {cam, Dash, Dash, Dash};
    const auto &s = m.sysinfo;
    const auto c = size_t(channel);
    return {cam, Resolution(s.res[c]), RateAndQuality(m, s.timeFps[c], s.timeQual[c]),
            RateAndQuality(m, s.eventFps[c], s.eventQual[c])};
}

QString InfoTexts::OffOn(int value) { return named(value, {"OFF", "ON"}); }

QString InfoTexts::Channel(int selectChannel)
{
    // Here 0 means all channels and real ones count from 1, so 3 reads "CH 3", unlike the
    // zero-based channel of RecordRow.
    if (selectChannel == 0)
        return QStringLiteral("ALL");
    return selectChannel > 0 && selectChannel <= ConfigModel::Channels ? QStringLiteral("CH %1").arg(selectChannel)
                                                                         : Unknown;
}

QString InfoTexts::StartingPoint(int index)
{
    return named(index,
                 {"FIRST", "5 MIN AGO", "30 MIN AGO", "1 HOUR AGO", "6 HOUR AGO", "12 HOUR AGO", "24 HOUR AGO"});
}

QString InfoTexts::BorderColor(int value) { return named(value, {"BLACK", "GRAY"}); }

} // namespace corvo
