#pragma once

#include "client/net/SystemInfoHeader.h"

#include <QJsonObject>

// The login information of a device as the probe prints it.
namespace ProbeLoginJson {
QJsonObject make(int modelType, unsigned short deviceId, const SYSTEMINFO_HEADER& info);
// "1.2.3.4" for ModelType 8, "1.2.3" for the other families.
QString firmwareText(int modelType, quint32 firmware);
}
