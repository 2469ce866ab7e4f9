#include "client/devices/DialogDeviceManager.h"

DialogDeviceManager::DialogDeviceManager(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogDeviceManager"));
    setWindowTitle(tr("Device Manager"));
}
