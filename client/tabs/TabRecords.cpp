/*
 * Builds new tab records and converts names between QString and the record's fixed-size UTF-8
 * field. Texts are cut to their field by Utf8Within, so a cut does not leave half a character at
 * the end.
 */
#include "client/tabs/TabRecords.h"

#include "client/settings/FixedText.h"

namespace TabRecords {

QByteArray Utf8Within(const QString &text, int maxBytes)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= maxBytes)
        return utf8;
    // The byte at cut is the first one dropped. With 30 ASCII letters and one 2-byte character (32
    // bytes) and a limit of 31, byte 31 is a continuation byte, so cut steps back to 30 and the
    // whole character goes.
    qsizetype cut = maxBytes;
    // Step back over continuation bytes to the start of the character that would be split.
    while (cut > 0 && (quint8(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    utf8.truncate(cut);
    return utf8;
}

void SetName(settings::VMTabInfo &record, const QString &name)
{
    record.setName(Utf8Within(name, kNameBytes));
}

QString Name(const settings::VMTabInfo &record)
{
    return QString::fromUtf8(record.name());
}

settings::VMTabInfo NewRecord(qint32 type, const QString &name, const QString &baseImage)
{
    using namespace settings;
    VMTabInfo r{};
    r.Type = type;
    SetName(r, name);
    switch (type) {
    case TAB_TYPE_MULTI_LIVE:
    case TAB_TYPE_EVENT_VIEW:
        r.Live.Layout = TAB_LAYOUT_8X8;
        r.Live.clearMapping();
        break;
    case TAB_TYPE_SINGLE_LIVE:
        r.Live.Layout = TAB_LAYOUT_4X4;
        r.Live.clearMapping();
        break;
    case TAB_TYPE_EMAP:
        setFixedText(r.EMap.BaseImage, Utf8Within(baseImage, int(r.EMap.BaseImage.size()) - 1));
        // Zero is a valid item, device and camera number, so a cell or item left at zero would
        // read as a real camera.
        for (auto &row : r.EMap.CameraIndex)
            row.fill(kNoTile);
        for (VMEMapItemInfo &item : r.EMap.Items) {
            item.DeviceID = kNoDevice;
            item.Channel = kNoCamera;
        }
        break;
    default:
        break;
    }
    return r;
}

void RegisterMetaTypes()
{
    qRegisterMetaType<settings::VMTabInfo>();
    qRegisterMetaType<settings::VMEMapItemInfo>();
    qRegisterMetaType<settings::TAB_EMAP_TYPE>();
}

} // namespace TabRecords
