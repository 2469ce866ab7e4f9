#include "client/devices/DialogAddressBookManager.h"

DialogAddressBookManager::DialogAddressBookManager(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogAddressBookManager"));
    setWindowTitle(tr("Address Book"));
}
