#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A settings section held in its packed form: the bytes the recorder and the settings files share, read and
// written field by field at the offsets of the section's table. Numbers are big-endian, texts fixed-width Latin-1
// NUL-padded. An access outside the record reads 0 and writes nothing, so that no table mistake can reach memory
// beyond it.
class ByteRecord
{
public:
    explicit ByteRecord(int size = 0) : m_bytes(size, '\0') {}

    int size() const { return int(m_bytes.size()); }
    const QByteArray &bytes() const { return m_bytes; }
    // Replaces the contents with `source`, which must have exactly the record's size; false (nothing changed) if not.
    bool Assign(QByteArrayView source);

    quint8 U8(int offset) const;
    void SetU8(int offset, quint8 value);
    quint16 Word(int offset) const;
    void SetWord(int offset, quint16 value);
    quint32 U32(int offset) const;
    void SetU32(int offset, quint32 value);
    QString Text(int offset, int width) const;
    void SetText(int offset, int width, const QString &text);
    QByteArray Bytes(int offset, int length) const;
    void SetBytes(int offset, QByteArrayView bytes);
    void Fill(int offset, int length, quint8 value);

protected:
    bool inside(int offset, int length) const { return offset >= 0 && length >= 0 && offset + length <= size(); }

    QByteArray m_bytes;
};
