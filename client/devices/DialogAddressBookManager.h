#pragma once

#include <QDialog>

// The address-book manager. This first version is only the dialog the main window creates and listens to;
// the address-book exchange comes with the address-book work.
class DialogAddressBookManager : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAddressBookManager(QWidget *parent = nullptr);

signals:
    void sig_AddressBook_Received_List();
    void sig_AddressBook_Apply();
};
