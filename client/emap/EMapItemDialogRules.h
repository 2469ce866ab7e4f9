#pragma once

#include "client/settings/VMEMapItemInfo.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the E-map item editors write back, apart from their widgets.
namespace EMapItemDialogRules {

// The name of an icon: the text between the last "/" and the last "."; without a "." the rest of the path.
QString BaseName(const QString &path);

// Popup type an operator gives a camera by unticking "Popup Event": the popup never opens.
constexpr qint32 kNoPopup = 2;

// The editor's lists as OK finds them; an empty value where a list has no current entry, whose field then
// keeps what it held.
struct Choices
{
    std::optional<QString> icon;       // text of the icon list
    std::optional<QString> size;       // "24 x 24"
    std::optional<int> direction;      // camera only: 0 East … 7 North East
    std::optional<QString> fontSize;   // "12"
    std::optional<QString> fontFamily;
    std::optional<bool> eventPopup;    // camera only: set when the box was toggled since it was shown
    std::optional<int> windowSize;     // camera only: 0 small, 1 normal, 2 large
};

// Writes the choices into item. iconPaths are the full paths offered, in list order.
void Apply(settings::VMEMapItemInfo &item, const Choices &choices, const QStringList &iconPaths);

// Whether a text fits a field of that many bytes with its terminating zero.
bool Fits(const QString &text, int fieldBytes);

} // namespace EMapItemDialogRules
