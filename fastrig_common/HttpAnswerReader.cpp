/*
 * Parses an HTTP answer incrementally as a state machine. Feed hands bytes to takeBody in the body
 * phases and to takeLine in the others; a whole line goes through onLine to the handler of its
 * phase, which picks the next phase. Partial lines and the remaining body length survive between
 * calls, so the input may be split anywhere. Once m_state leaves Reading, nothing more is
 * consumed.
 */
#include "fastrig_common/HttpAnswerReader.h"

#include <QList>

namespace {
// A recorder's header is a few hundred bytes; these only keep a peer that never ends a line from being held.
constexpr qsizetype kMaxLine = 8 * 1024;
constexpr qsizetype kMaxHeader = 64 * 1024;
// What an answer may spend on anything but its body: header, chunk-size lines with their extensions, chunk ends and
// trailer together. Far above what a recorder's few chunks take.
constexpr qint64 kFramingRoom = kMaxHeader;
// Far beyond any answer we would hold; keeps the sums of lengths from overflowing.
constexpr qint64 kMaxLength = qint64(1) << 40;

// An empty text is no number, and signs or blanks fail too, which Qt's own conversions would let
// through.
bool isDigits(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}
} // namespace

HttpAnswerReader::State HttpAnswerReader::Feed(QByteArrayView bytes)
{
    // Each pass takes one line or one run of body bytes, since a single buffer may hold the
    // header, the body and whatever follows.
    while (m_state == State::Reading && !bytes.isEmpty()) {
        switch (m_phase) {
        case Phase::LengthBody:
        case Phase::ChunkData: {
            const qsizetype n = qsizetype(qMin<qint64>(m_remaining, bytes.size()));
            takeBody(bytes.first(n));
            bytes = bytes.sliced(n);
            m_remaining -= n;
            // takeBody may just have set Overlong; the state test keeps that from being
            // overwritten with Done.
            if (m_remaining == 0 && m_state == State::Reading) {
                if (m_phase == Phase::LengthBody)
                    m_state = State::Done;
                else
                    m_phase = Phase::ChunkEnd;
            }
            break;
        }
        // This body has no end of its own: only Close() completes it, or the limit stops it.
        case Phase::BodyToClose:
            takeBody(bytes);
            bytes = {};
            break;
        default:
            if (takeLine(bytes))
                onLine();
            break;
        }
    }
    return m_state;
}

HttpAnswerReader::State HttpAnswerReader::Close()
{
    if (m_state == State::Reading)
        m_state = m_phase == Phase::BodyToClose ? State::Done : State::Malformed;
    return m_state;
}

bool HttpAnswerReader::takeLine(QByteArrayView &bytes)
{
    // Without a line feed the whole input is kept in m_line, and the next call continues the same
    // line.
    const qsizetype end = bytes.indexOf('\n');
    const qsizetype n = end < 0 ? bytes.size() : end + 1;
    m_line.append(bytes.first(n));
    bytes = bytes.sliced(n);
    m_readBytes += n;
    // Chunk-size lines and chunk ends count only against the overall cap, not the header limit.
    if (m_phase == Phase::StatusLine || m_phase == Phase::Header || m_phase == Phase::Trailer)
        m_headerBytes += n;
    // The limits are tested before the line is known to be whole, so a line that never ends is
    // stopped as well.
    if (m_line.size() > kMaxLine || m_headerBytes > kMaxHeader) {
        m_state = State::Malformed;
        return false;
    }
    if (m_readBytes > readCap()) {
        m_state = State::Overlong;
        return false;
    }
    if (end < 0)
        return false;
    // A bare line feed ends a line just as a carriage return and line feed do.
    m_line.chop(1);
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    return true;
}

void HttpAnswerReader::onLine()
{
    switch (m_phase) {
    case Phase::StatusLine:
        onStatusLine();
        break;
    case Phase::Header:
        onHeaderLine();
        break;
    case Phase::ChunkSize:
        onChunkSize();
        break;
    case Phase::ChunkEnd:
        // Only an empty line may follow a chunk's data; anything else means the chunk size did not
        // match. The phase set below has no effect then, because Feed stops on the state.
        if (!m_line.isEmpty())
            m_state = State::Malformed;
        m_phase = Phase::ChunkSize;
        break;
    case Phase::Trailer:
        if (m_line.isEmpty())
            m_state = State::Done;
        break;
    default:
        break;
    }
    // Cleared only after the handler, which still reads m_line.
    m_line.clear();
}

void HttpAnswerReader::onStatusLine()
{
    // "HTTP/1.x NNN reason"
    const QList<QByteArray> parts = m_line.split(' ');
    // The reason is optional, so two parts are enough: "HTTP/1.1 200" passes.
    if (parts.size() < 2 || !parts[0].startsWith("HTTP/1.") || parts[1].size() != 3 || !isDigits(parts[1])) {
        m_state = State::Malformed;
        return;
    }
    m_status = parts[1].toInt();
    // A switch of protocols is never asked for, so it cannot be the answer's first step.
    if (m_status == 101) {
        m_state = State::Malformed;
        return;
    }
    // Interim answers bring headers of their own, so each status line resets the framing fields;
    // otherwise a length from a 1xx answer could carry over into the final one.
    m_interim = m_status < 200;
    m_chunked = false;
    m_length = -1;
    m_phase = Phase::Header;
}

void HttpAnswerReader::onHeaderLine()
{
    if (m_line.isEmpty())
        return onHeadersEnd();
    // A colon at position 0 would mean an empty name, so it is refused like a missing one.
    const qsizetype colon = m_line.indexOf(':');
    if (colon <= 0) {
        m_state = State::Malformed;
        return;
    }
    const QByteArray name = m_line.first(colon).trimmed().toLower();
    const QByteArray value = m_line.sliced(colon + 1).trimmed();
    if (name == "transfer-encoding") {
        // The last coding listed decides the framing: "gzip, chunked" is read in chunks, and the
        // body stays gzip-coded.
        m_chunked = value.split(',').constLast().trimmed().toLower() == "chunked";
        // Any other coding runs to the close; a length given beside it does not count.
        if (!m_chunked)
            m_length = -2;
    } else if (name == "content-length" && m_length != -2) {
        // Thirteen digits are enough to write kMaxLength (1099511627776) and cannot overflow a
        // qint64. A repeated header with the same length is accepted.
        const qint64 length = isDigits(value) && value.size() <= 13 ? value.toLongLong() : -1;
        // Two lengths that differ leave the body's end unknown.
        if (length < 0 || length > kMaxLength || (m_length >= 0 && m_length != length)) {
            m_state = State::Malformed;
            return;
        }
        m_length = length;
    }
}

void HttpAnswerReader::onHeadersEnd()
{
    // The blank line ended only an interim answer; another status line must follow.
    if (m_interim) {
        m_phase = Phase::StatusLine;
        return;
    }
    // These statuses never have a body, whatever their headers say. After them chunked framing
    // outranks a length, and with neither (-1) or another coding (-2) the body runs to the close.
    if (m_status == 204 || m_status == 304) {
        m_state = State::Done;
    } else if (m_chunked) {
        m_phase = Phase::ChunkSize;
    } else if (m_length >= 0) {
        m_remaining = m_length;
        m_phase = Phase::LengthBody;
        // No body bytes will come to drive the loop in Feed, so an empty body has to finish here.
        if (m_length == 0)
            m_state = State::Done;
    } else {
        m_phase = Phase::BodyToClose;
    }
}

void HttpAnswerReader::onChunkSize()
{
    const qsizetype extension = m_line.indexOf(';');
    const QByteArray digits = (extension < 0 ? m_line : m_line.first(extension)).trimmed();
    // Ten hexadecimal digits stay below 2^40, well within a qint64. "1A;name=x" drops the
    // extension and gives 26.
    bool ok = !digits.isEmpty() && digits.size() <= 10;
    const qint64 size = ok ? digits.toLongLong(&ok, 16) : -1;
    if (!ok || size < 0) {
        m_state = State::Malformed;
        return;
    }
    // The zero chunk ends the data, but the answer is done only at the blank line closing the
    // trailer.
    if (size == 0) {
        m_phase = Phase::Trailer;
        return;
    }
    m_remaining = size;
    m_phase = Phase::ChunkData;
}

void HttpAnswerReader::takeBody(QByteArrayView bytes)
{
    // The tighter of two limits applies: with a body limit of 1000 the cap is 66536, so after
    // 66000 bytes read only 536 more fit, even if the body is still empty. A run that fills the
    // room exactly is accepted.
    const qsizetype room = qsizetype(qMin<qint64>(m_maxBody - m_body.size(), readCap() - m_readBytes));
    if (bytes.size() > room) {
        m_body.append(bytes.first(room));
        m_readBytes += room;
        m_state = State::Overlong;
        return;
    }
    m_body.append(bytes);
    m_readBytes += bytes.size();
}

qint64 HttpAnswerReader::readCap() const
{
    // Widened before the addition so that the sum cannot overflow a 32-bit qsizetype.
    return qint64(m_maxBody) + kFramingRoom;
}
