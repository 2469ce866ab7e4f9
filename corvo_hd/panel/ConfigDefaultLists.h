#pragma once

#include <QStringList>

namespace corvo {

// The name lists the panel falls back to when its host hands none.
QStringList DefaultTimeZones();     // 75 names
QStringList DefaultPtzProtocols();  // 17 names

} // namespace corvo
