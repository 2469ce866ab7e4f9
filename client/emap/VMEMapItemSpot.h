#pragma once

#include "client/settings/VMEMapItemInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>

#include <optional>

// What the E-map canvas puts on a drag of one of its own icons or popups: the item's place in the list,
// which part is dragged, where in that part the press was, and a copy of the item. The bytes are a fixed
// little-endian record so that any program offering the mime type is read the same way.
struct VMEMapItemSpot
{
    static constexpr int kItemSize = 456; // one VMEMapItemInfo
    static constexpr int kSize = 12 + kItemSize;
    static constexpr QLatin1StringView kMimeType{"application/EMapItem-Spot"};

    enum Part : qint32 { Icon = 0, Popup = 1 };

    qint32 ItemIndex = 0;
    qint32 DraggedPart = Icon;
    quint16 OffsetX = 0; // press point minus the left edge of the dragged part's box
    quint16 OffsetY = 0;
    settings::VMEMapItemInfo Item;

    QByteArray ToBytes() const;
    // Only a buffer of exactly kSize bytes is a spot; anything else gives nothing.
    static std::optional<VMEMapItemSpot> FromBytes(QByteArrayView bytes);
};
