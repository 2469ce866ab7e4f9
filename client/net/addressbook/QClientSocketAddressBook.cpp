/*
 * Runs an address-book session over a TCP socket, cutting the byte stream into frames and
 * answering the server's announcement with an account request. Each read notification enters
 * receive, which collects a head, lets headDone decide what follows it, and passes whole frames to
 * handle; handle replies through send or emits signals. m_stage, m_got and m_skipLeft carry a
 * partly received frame over to the next notification. The user, password and connection type are
 * stored by the connect request and wait there until ADRB_READY arrives.
 */
#include "client/net/addressbook/QClientSocketAddressBook.h"

#include "client/net/NetLog.h"
#include "client/net/TextField.h"
#include "client/net/WireReader.h"
#include "client/net/addressbook/AdrbFrame.h"

#include <QTcpSocket>

#include <array>
#include <cstring>

using namespace AdrbFrame;

QClientSocketAddressBook::QClientSocketAddressBook(QObject *parent)
    : QObject(parent), m_socket(new QTcpSocket(this)), m_list(std::make_unique<ADDRESSBOOK_LIST>())
{
    // Bounds what Qt buffers for this socket; a server that sends faster than receive reads is
    // held back by TCP.
    m_socket->setReadBufferSize(platform::PeerInput::kSocketBufferBytes);
    using S = QTcpSocket;
    using A = QClientSocketAddressBook;
    connect(m_socket, &S::connected, this, &A::OnAddressBookConnected);
    connect(m_socket, &S::disconnected, this, &A::OnAddressBookDisconnected);
    connect(m_socket, &S::readyRead, this, &A::OnAddressBookReadyRead);
    connect(m_socket, &S::errorOccurred, this, &A::OnAddressBookSocketError);
}

QClientSocketAddressBook::~QClientSocketAddressBook()
{
    // Must come before the abort, which could otherwise call the slots of an object being
    // destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
    m_password.fill('\0');
}

// Code 11 is also used by the client itself, when it refuses a list frame.
QString QClientSocketAddressBook::ResultText(int code)
{
    switch (code) {
    case 0: return QString();
    case 1: return tr("No account exists.");
    case 2: return tr("Wrong password.");
    case 3: return tr("Not logged in.");
    case 4: return tr("Account already exists.");
    case 5: return tr("Account creation failed.");
    case 6: return tr("Delete account failed.");
    case 7: return tr("Upload address book failed.");
    case 8: return tr("Add to Address Book fails.");
    case 9: return tr("Deleting an address book failed.");
    case 10: return tr("Logged in already.");
    case 11: return tr("Address Book Download failed.");
    default: return tr("Unknown Error");
    }
}

void QClientSocketAddressBook::RequestConnectAddressBook(QString strAddress, int iPort, QString strUser,
                                                         QString strPassword, uint iConnectType)
{
    m_connectType = iConnectType;
    m_password.fill('\0');
    m_user = strUser.left(kMaxUserUnits);
    // Up to 36 bytes are kept, of which Account sends the first 16.
    m_password = strPassword.toLatin1().left(36);
    strPassword.fill(QChar(0));
    const QString address = QString::fromUtf8(TextField::CutUtf8(strAddress.toUtf8(), 63));
    // Set before the connection stands, so a disconnect request after a failed attempt still emits
    // the disconnected signal.
    m_open = true;
    if (m_sendHook)
        return;
    // A connection still up carries the new request when the server next announces itself.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        return;
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        // A disconnected signal from a socket still closing would run closeConnection, clearing
        // m_open and reporting an end that does not belong to the new request.
        const QSignalBlocker quiet(m_socket);
        m_socket->abort();
    }
    // A frame left half-read by an earlier connection must not be continued with bytes of the new
    // one.
    resetReceiver();
    m_socket->connectToHost(address, quint16(iPort), QIODevice::ReadWrite);
}

void QClientSocketAddressBook::RequestDisconnectAddressBook() { closeConnection(); }

// True means only that the frame was handed to send; the outcome arrives later as a signal from
// handle.
bool QClientSocketAddressBook::RequestGetAddressBookList()
{
    send(Make(ADRB_GET_LIST));
    return true;
}

// False for a null list or for counts beyond the slots, in which case nothing is sent.
bool QClientSocketAddressBook::RequestSetAddressBookList(const ADDRESSBOOK_LIST *pList)
{
    if (!pList)
        return false;
    const QByteArray frame = SetList(*pList);
    if (frame.isEmpty())
        return false;
    qCDebug(lcNet) << "address book: uploading" << pList->dwGroupCount << "groups and" << pList->dwDeviceCount
                   << "devices";
    send(frame);
    return true;
}

void QClientSocketAddressBook::send(const QByteArray &frame)
{
    if (frame.isEmpty())
        return;
    if (m_sendHook) {
        m_sendHook(frame);
        return;
    }
    // The socket keeps what the server has not taken yet; a failed write is reported as a socket error.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(frame);
}

void QClientSocketAddressBook::OnAddressBookConnected() {}

void QClientSocketAddressBook::OnAddressBookDisconnected() { closeConnection(); }

void QClientSocketAddressBook::OnAddressBookSocketError(QAbstractSocket::SocketError)
{
    m_lastError = m_socket->errorString();
    emit sig_AddressBookSocketErrorEvent(m_lastError);
}

// Reached both from a disconnect request and from the socket's own disconnected signal; m_open
// lets only the first of them report the end.
void QClientSocketAddressBook::closeConnection()
{
    resetReceiver();
    if (!m_open)
        return;
    // Cleared before the socket is touched, because disconnectFromHost leads back here through the
    // disconnected signal.
    m_open = false;
    // Whatever is still queued (an upload) goes out before the connection ends; nothing here waits for it.
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->disconnectFromHost();
    } else if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        const QSignalBlocker quiet(m_socket);
        m_socket->abort();
    }
    emit sig_AddressBookDisconnectedEvent();
}

void QClientSocketAddressBook::resetReceiver()
{
    // A whole frame was taken, or the connection closes.
    m_gap.record();
    // Only the counters go back. The bytes in m_buffer stay, so callers can reset first and then
    // pass the same buffer to handle.
    m_stage = Stage::Head;
    m_got = 0;
    m_skipLeft = 0;
}

void QClientSocketAddressBook::OnAddressBookReadyRead()
{
    const qint64 budget = m_socket->bytesAvailable();
    receive([this](char *dest, qint64 n) { return m_socket->read(dest, n); }, budget);
    if (m_gap.exceeded()) {
        qCWarning(lcNet) << "address book: no frame in" << kMaxGapBytes << "bytes, closing the connection";
        m_lastError = tr("Invalid data from the device");
        emit sig_AddressBookSocketErrorEvent(m_lastError);
        m_socket->abort(); // its disconnection ends the rest
        return;
    }
    // One notification holds the thread for at most kMaxPasses reads; the rest follows in a later turn.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &QClientSocketAddressBook::OnAddressBookReadyRead, Qt::QueuedConnection);
}

// Performs one read per pass and returns the bytes consumed. It stops at the pass limit, the
// budget, an exceeded gap or a read that gives nothing; the stage and counters then let the next
// call continue.
qint64 QClientSocketAddressBook::receive(const ReadFn &read, qint64 budget)
{
    // Allocated once at kBufferBytes, which equals kMaxFrame; headDone lets no larger frame reach
    // the Body stage.
    if (m_buffer.isEmpty())
        m_buffer = QByteArray(kBufferBytes, '\0');
    qint64 taken = 0;
    for (int pass = 0; pass < kMaxPasses && taken < budget && !m_gap.exceeded(); ++pass) {
        const qint64 left = budget - taken;
        qint64 got = 0;
        switch (m_stage) {
        case Stage::Head:
            // Asks for no more than the head, so the body stays in the socket until headDone has
            // chosen where it goes.
            got = read(m_buffer.data() + m_got, std::min<qint64>(kHeadSize - m_got, left));
            break;
        case Stage::Body:
            // The head is still at the front of the buffer. With a total of 20 and 12 bytes
            // present, 8 are asked for.
            got = read(m_buffer.data() + m_got, std::min<qint64>(ReadHead(m_buffer.constData()).total - m_got, left));
            break;
        case Stage::Skip: {
            // Skipped bytes land in a scratch array, so a huge announced length needs no matching
            // memory.
            std::array<char, 4096> sink;
            got = read(sink.data(), std::min<qint64>({qint64(sink.size()), m_skipLeft, left}));
            break;
        }
        }
        if (got <= 0)
            break;
        taken += got;
        m_gap.taken(got);
        switch (m_stage) {
        case Stage::Head:
            m_got += got;
            if (m_got == kHeadSize)
                headDone();
            break;
        case Stage::Body: {
            m_got += got;
            const qsizetype total = ReadHead(m_buffer.constData()).total;
            if (m_got == total) {
                // Reset comes before handle, since a slot called from there may close or start a
                // new request, and a later reset would disturb that state.
                resetReceiver();
                handle(QByteArrayView(m_buffer.constData(), total));
            }
            break;
        }
        case Stage::Skip:
            m_skipLeft -= got;
            if (m_skipLeft == 0)
                resetReceiver();
            break;
        }
    }
    return taken;
}

void QClientSocketAddressBook::headDone()
{
    const Head head = ReadHead(m_buffer.constData());
    if (head.magic != kMagic) {
        // Look for the next head from the following byte on.
        std::memmove(m_buffer.data(), m_buffer.constData() + 1, kHeadSize - 1);
        // Eleven bytes stay and the next pass adds one. With one stray byte before the magic, a
        // single shift lines the head up.
        m_got = kHeadSize - 1;
        return;
    }
    if (head.total < kHeadSize) {
        qCDebug(lcNet) << "address book: frame shorter than its head dropped";
        // Only m_got is cleared, without resetReceiver, so this head does not count as a frame
        // taken.
        m_got = 0;
        return;
    }
    // These are the commands handle acts on; the client's own request commands coming back are
    // skipped like unknown ones.
    const bool known = head.command == ADRB_READY || head.command == ADRB_RESULT || head.command == ADRB_LIST;
    if (!known || head.total > kMaxFrame) {
        if (!known)
            qCDebug(lcNet) << "QClientSocketAddressBook undefine packet";
        else
            qCDebug(lcNet) << "address book: frame larger than the receive buffer dropped";
        m_stage = Stage::Skip;
        m_skipLeft = qint64(head.total) - kHeadSize;
        m_got = 0;
        // A total of 12 leaves nothing to skip. Staying in Skip would ask for zero bytes, which
        // ends receive without ever leaving the stage.
        if (m_skipLeft == 0)
            resetReceiver();
        // A list gets here only by being too large. The error goes out at once, while its body is
        // still to be skipped.
        if (head.command == ADRB_LIST)
            emit sig_AddressBookSocketErrorEvent(ResultText(11));
        return;
    }
    // A bare head is complete already; the Body stage would wait on a read of zero bytes.
    if (head.total == kHeadSize) {
        resetReceiver();
        handle(QByteArrayView(m_buffer.constData(), kHeadSize));
        return;
    }
    m_stage = Stage::Body;
}

void QClientSocketAddressBook::handle(QByteArrayView frame)
{
    const Head head = ReadHead(frame.data());
    switch (head.command) {
    case ADRB_READY:
        switch (m_connectType) {
        case LoginDownload:
        case LoginUpload: send(Account(ADRB_LOGIN, m_user, m_password)); break;
        case CreateAccount: send(Account(ADRB_CREATE_ACCOUNT, m_user, m_password)); break;
        case DeleteAccount: send(Account(ADRB_DELETE_ACCOUNT, m_user, m_password)); break;
        default: break;
        }
        return;
    case ADRB_RESULT: {
        // The code lies at 12 and the answered command at 16, so 20 bytes are needed; a shorter
        // result is ignored.
        if (frame.size() < 20)
            return;
        const WireReader r(frame.data(), Endian::Little);
        const int code = int(r.u32(12));
        const std::uint32_t answered = r.u32(16);
        qCDebug(lcNet) << "address book: result" << code << "for command" << answered;
        if (code != 0) {
            emit sig_AddressBookSocketErrorEvent(ResultText(code));
        } else if (answered == ADRB_LOGIN || answered == ADRB_CREATE_ACCOUNT || answered == ADRB_DELETE_ACCOUNT) {
            // Login, creation and deletion share this signal; the connection type it carries tells
            // them apart.
            emit sig_AddressBookLogInInfoEvent(int(m_connectType));
        } else if (answered == ADRB_SET_LIST) {
            emit sig_AddressBookRequestResult(ADRB_SET_LIST);
        }
        return;
    }
    case ADRB_LIST:
        if (!ReadList(frame, m_list.get())) {
            qCDebug(lcNet) << "address book: list beyond the slots of a list refused";
            emit sig_AddressBookSocketErrorEvent(ResultText(11));
            return;
        }
        qCDebug(lcNet) << "address book: received" << m_list->dwGroupCount << "groups and" << m_list->dwDeviceCount
                       << "devices";
        // Names the request (7), not the ADRB_LIST frame that answered it. m_list is already
        // filled, so a slot can read it directly.
        emit sig_AddressBookRequestResult(ADRB_GET_LIST);
        return;
    default:
        return;
    }
}
