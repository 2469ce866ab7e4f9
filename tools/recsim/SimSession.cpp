/*
 * Carries one client connection between its socket and the family's subclass. Received bytes pass
 * through onReadyRead to receive(); replies go through write(), which sends them whole or queues
 * pieces for a timer. The m_stalled flag, set by several faults, silences both directions while
 * the connection stays open. Closing aborts the socket, whose disconnected signal becomes
 * finished.
 */
#include "tools/recsim/SimSession.h"

#include "tools/recsim/CameraBank.h"
#include "tools/recsim/RecorderState.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTextStream>

// Options, bank and state are kept by reference and must outlive the session.
SimSession::SimSession(QTcpSocket* socket, int id, const SessionOptions& options, CameraBank& bank,
                       RecorderState& state, QObject* parent)
    : QObject(parent), m_socket(socket), m_id(id), m_options(options), m_bank(bank), m_state(state)
{
    // The socket arrives as a child of its QTcpServer; reparenting ties its life to the session
    // instead.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &SimSession::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &SimSession::finished);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] { close(QStringLiteral("idle for too long")); });
    if (m_options.idleTimeoutMs > 0)
        m_idle.start(m_options.idleTimeoutMs);
    m_pieceTimer.setInterval(0);
    connect(&m_pieceTimer, &QTimer::timeout, this, &SimSession::drainPieces);
    log(QStringLiteral("connected from %1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort()));
}

SimSession::~SimSession()
{
    // Gives the bank a -1 for every camera still watched, matching each earlier +1.
    watch(0, 0);
}

bool SimSession::connected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void SimSession::log(const QString& text) const
{
    if (m_options.verbose)
        QTextStream(stderr) << "recsim[" << m_id << "]: " << text << Qt::endl;
}

void SimSession::close(const QString& why)
{
    log(why + QStringLiteral(", closing"));
    // abort() discards unsent data, so a last reply has to be flushed before closing.
    m_socket->abort();
}

void SimSession::keepWhenSilent()
{
    m_keepWhenSilent = true;
    m_idle.stop();
}

void SimSession::flush()
{
    m_socket->flush();
}

void SimSession::onReadyRead()
{
    // The socket is read even when stalled, so input is thrown away rather than piling up. The
    // idle timer is then not restarted, and a stalled connection can still end by timeout.
    const QByteArray bytes = m_socket->readAll();
    if (m_stalled)
        return;
    // Without the second check, the next bytes would restart the timer that keepWhenSilent()
    // stopped.
    if (m_options.idleTimeoutMs > 0 && !m_keepWhenSilent)
        m_idle.start(m_options.idleTimeoutMs);
    receive(bytes);
}

void SimSession::write(const QByteArray& bytes)
{
    if (m_stalled || !connected())
        return;
    if (m_options.splitBytes <= 0) {
        m_socket->write(bytes);
        return;
    }
    // With splitBytes 4, a 10-byte write becomes pieces of 4, 4 and 2.
    for (qsizetype at = 0; at < bytes.size(); at += m_options.splitBytes)
        m_pieces.push_back(bytes.mid(at, m_options.splitBytes));
    m_pieceBytes += bytes.size();
    if (!m_pieceTimer.isActive())
        m_pieceTimer.start();
}

void SimSession::drainPieces()
{
    // One small write per turn of the event loop, each pushed out at once, so that the client
    // really receives the frames in pieces.
    if (m_pieces.empty() || m_stalled || !connected()) {
        // Stops when there is nothing to send, so the zero-interval timer does not keep the event
        // loop spinning; write() starts it again.
        m_pieceTimer.stop();
        return;
    }
    m_socket->write(m_pieces.front());
    m_socket->flush();
    m_pieceBytes -= m_pieces.front().size();
    m_pieces.pop_front();
}

qint64 SimSession::backlog() const
{
    return m_socket->bytesToWrite() + m_pieceBytes;
}

void SimSession::startFaults()
{
    // A repeated login on the same connection must not stage the faults twice.
    if (m_faultsStarted)
        return;
    m_faultsStarted = true;
    // With the session as context object, timers still pending when it is destroyed never fire.
    for (const SessionOptions::Fault& fault : m_options.faults)
        QTimer::singleShot(fault.afterMs, this, [this, fault] { applyFault(fault); });
}

void SimSession::applyFault(const SessionOptions::Fault& fault)
{
    switch (fault.kind) {
    case SessionOptions::FaultKind::Drop:
        close(QStringLiteral("fault: dropping the connection"));
        return;
    case SessionOptions::FaultKind::Stall:
        log(QStringLiteral("fault: stalling"));
        m_stalled = true;
        return;
    case SessionOptions::FaultKind::Oversize:
        log(QStringLiteral("fault: announcing an oversized frame"));
        m_pieces.clear();
        m_pieceBytes = 0;
        // Goes directly to the socket, because write() may only queue pieces and drainPieces()
        // sends none once m_stalled is set.
        m_socket->write(oversizeHead());
        m_socket->write(QByteArray(64 * 1024, '\0'));
        m_stalled = true; // nothing sent after it could be framed anyway
        return;
    case SessionOptions::FaultKind::Flood:
        log(QStringLiteral("fault: flooding with bytes no record can be made of"));
        m_pieces.clear();
        m_pieceBytes = 0;
        // Silences ordinary writes so that only junk follows; flood() bypasses write() and is not
        // affected.
        m_stalled = true;
        m_flooding = true;
        // Each time the socket passes bytes on, flood() tops the backlog up again.
        connect(m_socket, &QTcpSocket::bytesWritten, this, &SimSession::flood);
        flood();
        return;
    case SessionOptions::FaultKind::Garbage: {
        log(QStringLiteral("fault: sending garbage"));
        QByteArray noise(4096, Qt::Uninitialized);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        // Noise takes the ordinary path, so it is split like other data, and the session carries
        // on afterwards.
        write(noise);
        return;
    }
    }
}

void SimSession::flood()
{
    // No marker, magic or length of any family is made of this byte alone.
    static const QByteArray junk(64 * 1024, 'J');
    // Stops once 256 KiB (4 times 64 KiB) are waiting, which bounds memory when the client reads
    // slowly.
    while (m_flooding && m_socket->state() == QAbstractSocket::ConnectedState && m_socket->bytesToWrite() < 4 * junk.size())
        m_socket->write(junk);
}

void SimSession::watch(quint32 videoMask, quint32 audioMask)
{
    // Channels the recorder lacks are dropped: with 4 channels, a request for 0x1F becomes 0xF.
    const quint32 valid = m_state.videoPresentMask();
    videoMask &= valid;
    audioMask &= valid;
    for (int c = 0; c < kMaxChannels; ++c) {
        const quint32 bit = 1u << c;
        // Only changed bits reach the bank, so repeating the same masks does not count a watch
        // twice.
        if ((videoMask & bit) != (m_videoMask & bit)) {
            m_bank.watchVideo(c, (videoMask & bit) ? 1 : -1);
            m_waitKey[std::size_t(c)] = true;
        }
        if ((audioMask & bit) != (m_audioMask & bit))
            m_bank.watchAudio(c, (audioMask & bit) ? 1 : -1);
    }
    m_videoMask = videoMask;
    m_audioMask = audioMask;
}

bool SimSession::takeVideo(int channel, bool key)
{
    if (m_stalled || channel < 0 || channel >= kMaxChannels || !(m_videoMask & (1u << channel)))
        return false;
    bool& waitKey = m_waitKey[std::size_t(channel)];
    // Above 16 MiB of backlog the stream is broken off on purpose. Later frames depend on the
    // dropped ones, so nothing but a key frame can resume it.
    if (backlog() > kCongested)
        waitKey = true; // the client cannot keep up: drop up to the next group of pictures
    if (waitKey && !key)
        return false;
    // A key frame ends the wait whatever the backlog; if that is still too high, the next frame
    // starts the wait again.
    waitKey = false;
    return true;
}

QFile* SimSession::dumpFile(int channel, const QString& suffix)
{
    if (m_options.dumpDir.isEmpty())
        return nullptr;
    // Channel 0 of session 3 gives a name starting "s3-ch01."; the session id keeps connections
    // apart.
    const QString name = QStringLiteral("s%1-ch%2.%3").arg(m_id).arg(channel + 1, 2, 10, QLatin1Char('0')).arg(suffix);
    for (auto& [known, file] : m_dump)
        if (known == name)
            return file->isOpen() ? file.get() : nullptr;
    auto file = std::make_unique<QFile>(QDir(m_options.dumpDir).filePath(name));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        log(QStringLiteral("cannot write %1").arg(file->fileName()));
    QFile* result = file->isOpen() ? file.get() : nullptr;
    // A file that failed to open is stored too, so the failure is logged once and later calls
    // return null without retrying. The session keeps ownership of the returned file.
    m_dump.emplace_back(name, std::move(file));
    return result;
}
