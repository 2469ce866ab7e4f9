#pragma once

#include <QByteArray>

// The link's framing (see PROTOCOL.md): u32 length, u16 code, payload. Bytes go in as they arrive;
// whole frames come out. A length outside 2..MaxLength poisons the reader: the stream cannot be
// resynchronised, so the connection has to end.
class NetFrameReader
{
public:
    static constexpr quint32 MaxLength = 600000;

    struct Frame
    {
        quint16 code = 0;
        QByteArray payload;
    };

    enum class Result { Frame, NeedMore, Bad };

    void append(const QByteArray &bytes) { m_buffer.append(bytes); }
    Result next(Frame *frame);
    void reset() { m_buffer.clear(); m_offset = 0; m_bad = false; }

    static QByteArray encode(quint16 code, const QByteArray &payload = {});

private:
    QByteArray m_buffer;
    qsizetype m_offset = 0;
    bool m_bad = false;
};
