#pragma once

#include "client/net/addressbook/AddressBookList.h"
#include "platform/PeerInput.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTcpSocket;

// The client of an address-book server, where an operator keeps the device and group list under an account.
// One operation per connection: connect with a connection type (0 log in and download, 1 log in and upload,
// 2 create the account, 3 delete it), wait for the signals, disconnect. The account request goes out when the
// server announces itself. Lives and works on the GUI thread; closes never wait.
//
// Passwords, account frames and list entries are never logged. Device passwords inside an uploaded list reach
// the server in the clear: the protocol has no other form.
class QClientSocketAddressBook : public QObject
{
    Q_OBJECT

public:
    enum ConnectType { LoginDownload = 0, LoginUpload = 1, CreateAccount = 2, DeleteAccount = 3 };
    static constexpr int kDefaultPort = 7400;
    static constexpr int kBufferBytes = 1 << 20;
    static constexpr int kMaxPasses = 100;
    // Four times the largest frame: a connection bringing this much without one whole frame is ended.
    static constexpr qint64 kMaxGapBytes = 4 * (1 << 20);

    explicit QClientSocketAddressBook(QObject *parent = nullptr);
    ~QClientSocketAddressBook() override;

    void RequestConnectAddressBook(QString strAddress, int iPort, QString strUser, QString strPassword,
                                   uint iConnectType);
    void RequestDisconnectAddressBook();
    bool RequestGetAddressBookList();
    bool RequestSetAddressBookList(const ADDRESSBOOK_LIST *pList);
    // The list of the last download; valid after sig_AddressBookRequestResult(7).
    const ADDRESSBOOK_LIST *GetAddressBookList() const { return m_list.get(); }

    // The text reported for a result code of the server (empty for success).
    static QString ResultText(int code);

    // ---- test seams ----
    using ReadFn = std::function<qint64(char *, qint64)>;
    // The bytes of one notification, as the socket would give them.
    qint64 ReceiveForTest(const ReadFn &read, qint64 budget) { return receive(read, budget); }
    // Frames go here in place of the socket.
    void SetSendHookForTest(std::function<void(const QByteArray &)> hook) { m_sendHook = std::move(hook); }

signals:
    void sig_AddressBookConnectedEvent();
    void sig_AddressBookLogInInfoEvent(int iConnectType);
    void sig_AddressBookRequestResult(int iRequestID);
    void sig_AddressBookSocketErrorEvent(QString strError);
    void sig_AddressBookDisconnectedEvent();

public slots:
    void OnAddressBookConnected();
    void OnAddressBookDisconnected();
    void OnAddressBookReadyRead();
    void OnAddressBookSocketError(QAbstractSocket::SocketError sockError);

private:
    enum class Stage { Head, Body, Skip };

    qint64 receive(const ReadFn &read, qint64 budget);
    void headDone();
    void handle(QByteArrayView frame);
    void send(const QByteArray &frame);
    void resetReceiver();
    void closeConnection();

    QTcpSocket *m_socket;
    std::function<void(const QByteArray &)> m_sendHook;
    uint m_connectType = 0;
    QString m_user;
    QByteArray m_password;     // never logged
    bool m_open = false;       // from a connect to the close that reports it
    QByteArray m_buffer;       // one incoming frame
    Stage m_stage = Stage::Head;
    qsizetype m_got = 0;
    qint64 m_skipLeft = 0;
    platform::PeerInput::RecordGap m_gap{kMaxGapBytes};
    std::unique_ptr<ADDRESSBOOK_LIST> m_list;
    QString m_lastError;
};
