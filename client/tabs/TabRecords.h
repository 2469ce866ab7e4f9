#pragma once

#include "client/settings/VMEMapItemInfo.h"
#include "client/settings/VMTabInfo.h"

#include <QMetaType>
#include <QString>

// The tab records travel by value through the container's signals, also across queued connections.
Q_DECLARE_METATYPE(settings::VMTabInfo)
Q_DECLARE_METATYPE(settings::VMEMapItemInfo)
Q_DECLARE_METATYPE(settings::TAB_EMAP_TYPE)

namespace TabRecords {

// What a record's name field holds: its bytes less the terminating zero.
constexpr int kNameBytes = int(sizeof(settings::VMTabInfo::Name)) - 1;

// The UTF-8 form of a text, cut at a character boundary so that it fits maxBytes.
QByteArray Utf8Within(const QString &text, int maxBytes);

// Stores a name in a record's 32-byte field without splitting a character.
void SetName(settings::VMTabInfo &record, const QString &name);
QString Name(const settings::VMTabInfo &record);

// The record the container asks for when the operator adds a tab: empty mappings, 8x8 for multi live and
// the event view, 4x4 for single live; an E-map with its plan image, no items and no camera items.
settings::VMTabInfo NewRecord(qint32 type, const QString &name, const QString &baseImage);

void RegisterMetaTypes();

} // namespace TabRecords
