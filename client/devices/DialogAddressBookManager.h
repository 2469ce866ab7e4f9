#pragma once

#include "client/devices/AddressBookSides.h"
#include "client/net/addressbook/AddressBookList.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class DialogWait;
class QClientSocketAddressBook;
class QGroupBox;
class QPushButton;
class VMTreeWidget;

// The address-book manager: the local device list ("Tessar List") beside the list kept under an address-book
// account ("AddressBook List"), with copies between them, and every exchange with the address-book server.
// The main window creates one and keeps it; RequestLogin starts the road login -> download -> this window.
class DialogAddressBookManager : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kServerPort = 7400;

    explicit DialogAddressBookManager(QWidget *parent = nullptr);
    ~DialogAddressBookManager() override;

    void RequestLogin();
    void InitLists(const QList<GROUPINFO> &groupList, const QList<DEVICEINFO> &deviceList);
    QList<GROUPINFO> &GetGroupList() { return m_sides.side(AddressBookSides::Local).groups; }
    QList<DEVICEINFO> &GetDeviceList() { return m_sides.side(AddressBookSides::Local).devices; }
    int FindGroupID(int id) const;
    int FindDeviceID(ushort id) const;
    // Fills lists from a received list (Default group for an empty one); names left out are reported.
    static void CopyListFromAddressBook(QList<GROUPINFO> &groupList, QList<DEVICEINFO> &deviceList,
                                        const ADDRESSBOOK_LIST &list, QStringList *leftOut = nullptr);

    // The server's address, a program setting; empty means no server, and no connection is made.
    void SetServerAddress(const QString &address) { m_serverAddress = address; }
    void SetServerPort(int port) { m_serverPort = port; }
    QString ServerAddress() const { return m_serverAddress; }
    QClientSocketAddressBook *Client() const { return m_client.get(); }
    AddressBookSides &Sides() { return m_sides; }
    VMTreeWidget *LocalTree() const { return m_treeLocal; }
    VMTreeWidget *BookTree() const { return m_treeBook; }
    const DialogWait *WaitDialog() const;

signals:
    void sig_AddressBook_Request_Login();
    void sig_AddressBook_Request_Management();
    void sig_AddressBook_Received_List();
    void sig_AddressBook_Apply();

public slots:
    void OnAddressBookConnectedEvent();
    void OnAddressBookLogInInfoEvent(int iConnectType);
    void OnAddressBookRequestResult(int iRequestID);
    void OnAddressBookDisconnectedEvent();
    void OnAddressBookSocketErrorEvent(QString strError);
    void OnAddressBookRequestLogin();
    void OnAddressBookRequestManagement();
    void on_pushButton_To_Tessar_All_clicked();
    void on_pushButton_To_AddressBook_All_clicked();
    void on_pushButton_Address_Del_clicked();
    void on_pushButton_Address_Upload_clicked();
    void on_pushButton_Tessar_Del_clicked();
    void on_pushButton_Tessar_Upload_clicked();
    void on_pushButton_To_Tessar_clicked();
    void on_pushButton_To_AddressBook_clicked();
    void on_pushButton_OK_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void connectTo(int kind);
    void hideWait();
    void refreshTrees();
    void message(const QString &text);
    bool ask(const QString &text);

    AddressBookSides m_sides;
    std::unique_ptr<ADDRESSBOOK_LIST> m_list;
    std::unique_ptr<QClientSocketAddressBook> m_client;
    QPointer<DialogWait> m_wait;
    QString m_serverAddress;
    int m_serverPort = kServerPort;
    QString m_account;
    QString m_password;    // never logged
    bool m_uploadWarned = false;

    QGroupBox *m_groupBoxTessar = nullptr;
    QGroupBox *m_groupBoxBook = nullptr;
    VMTreeWidget *m_treeLocal = nullptr;
    VMTreeWidget *m_treeBook = nullptr;
    QPushButton *m_buttons[9] = {};
};
