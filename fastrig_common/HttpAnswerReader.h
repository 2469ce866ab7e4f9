#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Reads a recorder's HTTP/1.1 answer as its bytes come: the status line, the header lines and a body sent with a
// length, in chunks or up to the close of the connection. Interim answers (1xx) are passed over. The body is held up
// to a limit; an answer passing it stops there, keeping the first bytes. Every byte read counts: the header, the
// chunk framing and the trailer share one cap with the body (its limit and a framing room beside it), so that
// framing that carries next to no body cannot run on.
class HttpAnswerReader
{
public:
    enum class State { Reading, Done, Overlong, Malformed };

    explicit HttpAnswerReader(qsizetype maxBody = 0) : m_maxBody(maxBody) {}

    // Takes the next bytes of the connection and returns the state after them; once the answer has ended (or is
    // given up) further bytes are ignored.
    State Feed(QByteArrayView bytes);
    // The peer closed the connection: this ends a body that runs to the close; any other answer cut short is
    // malformed.
    State Close();

    State state() const { return m_state; }
    // The final status code, 0 until its line has been read.
    int Status() const { return m_status; }
    const QByteArray &Body() const { return m_body; }

private:
    enum class Phase { StatusLine, Header, LengthBody, BodyToClose, ChunkSize, ChunkData, ChunkEnd, Trailer };

    // Gathers one line; true once it is whole (in m_line, without its line end).
    bool takeLine(QByteArrayView &bytes);
    void onLine();
    void onStatusLine();
    void onHeaderLine();
    void onHeadersEnd();
    void onChunkSize();
    // Appends body bytes, giving the answer up once it passes the limit.
    void takeBody(QByteArrayView bytes);
    // All the bytes an answer may take, framing included.
    qint64 readCap() const;

    qsizetype m_maxBody;
    State m_state = State::Reading;
    Phase m_phase = Phase::StatusLine;
    QByteArray m_line;
    qsizetype m_headerBytes = 0;
    qint64 m_readBytes = 0;
    int m_status = 0;
    bool m_interim = false;
    bool m_chunked = false;
    qint64 m_length = -1;
    qint64 m_remaining = 0;
    QByteArray m_body;
};
