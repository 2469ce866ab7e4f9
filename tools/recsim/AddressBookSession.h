#pragma once

#include "tools/recsim/AddressBookStore.h"
#include "tools/recsim/SimSession.h"

// One connection to the simulated address-book server: "ADRB" frames, little-endian. The server
// announces itself with ADRB_READY, answers account requests with ADRB_RESULT, keeps the list an
// account uploads and sends it back as ADRB_LIST. Account blocks and passwords are never logged.
class AddressBookSession : public SimSession
{
    Q_OBJECT
public:
    struct Options : SessionOptions {
        bool oversizeList = false; // answer downloads with more groups and devices than a list holds
    };

    AddressBookSession(QTcpSocket* socket, int id, const Options& options, AddressBookStore& store, CameraBank& bank,
                       RecorderState& state, QObject* parent = nullptr);

    // The frames, as the server writes them.
    static QByteArray frame(quint32 command, const QByteArray& body = {});
    static QByteArray result(quint32 code, quint32 answered);

protected:
    void receive(const QByteArray& bytes) override;
    QByteArray oversizeHead() const override;

private:
    void handle(quint32 command, const QByteArray& frame);
    void answer(quint32 code, quint32 answered);

    const Options& m_options;
    AddressBookStore& m_store;
    QByteArray m_inbox;
    QString m_user; // the account logged in on this connection
};
