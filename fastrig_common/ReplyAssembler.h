#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Gathers the recorder's serial replies: every character of a chunk is looked at; a frame runs from an "X" to the
// next "Y". Characters before an "X" (line feeds, noise) are dropped, an "X" inside a frame starts it again, and a
// frame that grows past any reply's length is dropped, so that noise can neither glue frames nor grow memory.
class ReplyAssembler
{
public:
    enum : int { MaxFrame = 1024 };

    // The frames completed by this chunk, in order.
    QList<QByteArray> Feed(QByteArrayView chunk);
    void Clear();
    bool InFrame() const { return m_started; }

private:
    bool m_started = false;
    QByteArray m_text;
};
