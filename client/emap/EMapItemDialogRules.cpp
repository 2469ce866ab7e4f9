/*
 * Turns the texts and positions picked in an item editor back into item fields. Apply handles each
 * choice on its own: an empty or unusable one leaves its field as it was and does not stop the
 * others.
 */
#include "client/emap/EMapItemDialogRules.h"

#include "client/settings/FixedText.h"

using namespace settings;

namespace EMapItemDialogRules {

// "icons/v1.2/cam.red.png" gives "cam.red". Without a slash, lastIndexOf returns -1 and the name
// starts at 0.
QString BaseName(const QString &path)
{
    // The file name first, so that a "." in a folder name does not count.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool Fits(const QString &text, int fieldBytes)
{
    // Counts UTF-8 bytes, not characters; a 260-byte field takes at most 259.
    return text.toUtf8().size() < fieldBytes;
}

void Apply(VMEMapItemInfo &item, const Choices &c, const QStringList &iconPaths)
{
    if (c.icon) {
        for (const QString &path : iconPaths) {
            // The first path with this base name wins.
            if (BaseName(path) == *c.icon && Fits(path, int(item.IconPath.size()))) {
                setFixedText(item.IconPath, path.toUtf8());
                break;
            }
        }
    }
    if (c.size) {
        bool ok = false;
        // Takes the part after the last space: "24 x 24" gives 24.
        const uint size = c.size->section(QLatin1Char(' '), -1).toUInt(&ok);
        if (ok && size > 0 && size <= 0xFFFF)
            item.IconSize = quint16(size);
    }
    if (c.direction && *c.direction >= 0 && *c.direction < 8)
        item.IconDirection = quint16(*c.direction);
    if (c.fontSize) {
        bool ok = false;
        const uint size = c.fontSize->toUInt(&ok);
        // Without the limit, 300 would be stored in the 8-bit field as 44.
        if (ok && size > 0 && size <= 0xFF)
            item.FontSize = quint8(size);
    }
    if (c.fontFamily && !c.fontFamily->isEmpty() && Fits(*c.fontFamily, int(item.FontFamily.size())))
        setFixedText(item.FontFamily, c.fontFamily->toUtf8());
    // Type 1 is never written here, only 0 or kNoPopup.
    if (c.eventPopup)
        item.PopupType = *c.eventPopup ? 0 : kNoPopup;
    if (c.windowSize && *c.windowSize >= 0 && *c.windowSize <= 2)
        item.PopupWindowSize = *c.windowSize;
}

} // namespace EMapItemDialogRules
