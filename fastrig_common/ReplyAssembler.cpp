/*
 * Cuts frames out of a stream byte by byte; the flag and the text outlive a call, so a frame split
 * over chunks is completed by a later one.
 */
#include "fastrig_common/ReplyAssembler.h"

QList<QByteArray> ReplyAssembler::Feed(QByteArrayView chunk)
{
    QList<QByteArray> frames;
    for (char c : chunk) {
        if (c == 'X') {
            m_started = true;
            m_text = "X";
            continue;
        }
        if (!m_started)
            continue;
        m_text.append(c);
        // Tested before the length, so a Y as character 1024 still completes its frame.
        if (c == 'Y') {
            frames.append(m_text);
            Clear();
        } else if (m_text.size() >= MaxFrame) {
            Clear();
        }
    }
    return frames;
}

void ReplyAssembler::Clear()
{
    m_started = false;
    m_text.clear();
}
