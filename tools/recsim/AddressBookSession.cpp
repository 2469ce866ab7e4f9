/*
 * Turns the bytes arriving on one connection into whole frames and acts on them against a store of
 * accounts passed in by reference. receive() gathers bytes and cuts frames out of them, handle()
 * chooses the action by command, and answer() logs a result code and sends it. The name in m_user,
 * set by a successful login, is what uploads and downloads check and use as their key. A frame is
 * a 12-byte header of magic, total length and command, followed by the body.
 */
#include "tools/recsim/AddressBookSession.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

namespace {

enum Command : quint32 { Ready = 1, Login = 2, Result = 3, Create = 4, Delete = 5, SetList = 6, GetList = 7, List = 8 };
constexpr char kMagic[] = "ADRB";
constexpr quint32 kMaxFrame = 1 << 20;
constexpr int kAccountFrame = 92;
constexpr int kGroupEntry = 72;
constexpr int kDeviceEntry = 208;

quint32 addressLe32(const QByteArray& b, int at)
{
    return at + 4 <= b.size() ? WireReader(b.constData(), Endian::Little).u32(at) : 0;
}

// The name takes up to 32 UTF-16 units in bytes 12 to 75 and ends early at a zero unit. The length
// is not checked here, so handle() must have confirmed the account frame size first.
QString userOf(const QByteArray& frame)
{
    QString user;
    for (int i = 0; i < 32; ++i) {
        const ushort unit = ushort(WireReader(frame.constData(), Endian::Little).u16(12 + 2 * i));
        if (!unit)
            break;
        user.append(QChar(unit));
    }
    return user;
}

QByteArray passwordOf(const QByteArray& frame)
{
    const QByteArray field = frame.mid(76, 16);
    // A password that fills all 16 bytes has no terminator and is taken whole.
    const qsizetype end = field.indexOf('\0');
    return end < 0 ? field : field.left(end);
}

}

// Options and store are held by reference, so both must outlive the session.
AddressBookSession::AddressBookSession(QTcpSocket* socket, int id, const Options& options, AddressBookStore& store,
                                       CameraBank& bank, RecorderState& state, QObject* parent)
    : SimSession(socket, id, options, bank, state, parent), m_options(options), m_store(store)
{
    write(frame(Ready));
    startFaults();
}

QByteArray AddressBookSession::frame(quint32 command, const QByteArray& body)
{
    QByteArray bytes(12, '\0');
    bytes.append(body);
    // The writer takes its pointer after the append, since growing the array can move the data.
    // The length field counts the header too: an 8-byte body gives 20.
    WireWriter w(bytes.data(), Endian::Little);
    w.bytes(0, kMagic, 4);
    w.u32(4, quint32(bytes.size()));
    w.u32(8, command);
    return bytes;
}

QByteArray AddressBookSession::result(quint32 code, quint32 answered)
{
    QByteArray body(8, '\0');
    WireWriter w(body.data(), Endian::Little);
    w.u32(0, code);
    w.u32(4, answered);
    return frame(Result, body);
}

QByteArray AddressBookSession::oversizeHead() const
{
    QByteArray head = frame(List);
    WireWriter(head.data(), Endian::Little).u32(4, 0x7FFFFFF0u);
    return head;
}

void AddressBookSession::answer(quint32 code, quint32 answered)
{
    log(QStringLiteral("command %1: result %2").arg(answered).arg(code));
    write(result(code, answered));
}

void AddressBookSession::receive(const QByteArray& bytes)
{
    m_inbox.append(bytes);
    while (m_inbox.size() >= 12) {
        const quint32 total = addressLe32(m_inbox, 4);
        // A length below 12 must be refused: with 0 the loop would remove nothing from the inbox
        // and handle the same bytes without end.
        if (!m_inbox.startsWith(kMagic) || total < 12 || total > kMaxFrame)
            return close(QStringLiteral("not an address-book frame"));
        if (m_inbox.size() < qsizetype(total))
            return;
        const QByteArray whole = m_inbox.left(total);
        m_inbox.remove(0, total);
        handle(addressLe32(whole, 8), whole);
        // Handling a frame can stall or end the connection, so frames still buffered are not
        // processed in this call.
        if (stalled() || !connected())
            return;
    }
}

void AddressBookSession::handle(quint32 command, const QByteArray& f)
{
    const bool account = command == Login || command == Create || command == Delete;
    // 12 header bytes, 64 of name and 16 of password make 92. Checking this before the switch lets
    // the cases below read both fields at fixed offsets.
    if (account && f.size() != kAccountFrame)
        return answer(command == Login ? AddressBookStore::NoAccount : command == Create ? AddressBookStore::CreateFailed
                                                                                      : AddressBookStore::DeleteFailed,
                      command);
    switch (command) {
    case Login: {
        const QString user = userOf(f);
        log(QStringLiteral("login of \"%1\"").arg(user));
        // An empty m_user means nobody is logged in, which works because the store refuses to
        // create an account without a name.
        if (!m_user.isEmpty())
            return answer(AddressBookStore::AlreadyLoggedIn, command);
        const AddressBookStore::Result r = m_store.login(user, passwordOf(f));
        if (r == AddressBookStore::Success)
            m_user = user;
        return answer(r, command);
    }
    case Create:
        log(QStringLiteral("create account \"%1\"").arg(userOf(f)));
        return answer(m_store.create(userOf(f), passwordOf(f)), command);
    case Delete: {
        const QString user = userOf(f);
        log(QStringLiteral("delete account \"%1\"").arg(user));
        const AddressBookStore::Result r = m_store.remove(user, passwordOf(f));
        // Deleting the account this connection uses also logs it out; deleting another one leaves
        // the login alone.
        if (r == AddressBookStore::Success && user == m_user)
            m_user.clear();
        return answer(r, command);
    }
    case SetList: {
        if (m_user.isEmpty())
            return answer(AddressBookStore::NotLoggedIn, command);
        const quint32 groups = addressLe32(f, 12), devices = addressLe32(f, 16);
        // The counts are bounded before they are multiplied, and the size must then match exactly:
        // 1 group and 2 devices need 20 + 72 + 416 = 508 bytes.
        if (groups > 128 || devices > 255 || f.size() != 20 + qsizetype(kGroupEntry) * groups + qsizetype(kDeviceEntry) * devices)
            return answer(AddressBookStore::UploadFailed, command);
        log(QStringLiteral("list of %1 groups and %2 devices stored for \"%3\"").arg(groups).arg(devices).arg(m_user));
        // The block is kept from the counts onward, so a download can send it back unchanged as a
        // frame body.
        m_store.setList(m_user, f.mid(12));
        return answer(AddressBookStore::Success, command);
    }
    case GetList: {
        if (m_user.isEmpty())
            return answer(AddressBookStore::NotLoggedIn, command);
        if (m_options.oversizeList) {
            log(QStringLiteral("fault: a list beyond the client's limits"));
            QByteArray body(8, '\0');
            // Both counts exceed the upload limits of 128 and 255, yet the body really holds that
            // many entries, so the frame length stays truthful.
            WireWriter(body.data(), Endian::Little).u32(0, 200);
            WireWriter(body.data(), Endian::Little).u32(4, 300);
            body.append(QByteArray(200 * kGroupEntry + 300 * kDeviceEntry, 'x'));
            return write(frame(List, body));
        }
        log(QStringLiteral("list sent to \"%1\"").arg(m_user));
        return write(frame(List, m_store.list(m_user)));
    }
    default:
        log(QStringLiteral("command %1 not known").arg(command));
    }
}
