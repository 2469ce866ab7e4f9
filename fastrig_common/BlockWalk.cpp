/*
 * Cuts the sections of a memory image into hex text blocks of at most 16 bytes, and checks such
 * blocks and writes them into an image. Start must come before Next, which walks the sections in
 * order and returns an empty array when they are used up. Check has to pass before Copy, which
 * does not look at the checksum.
 */
#include "fastrig_common/BlockWalk.h"

#include "fastrig_common/HexText.h"

quint16 BlockWalk::Count(const QVector<Section> &sections)
{
    quint16 total = 0;
    // Rounds up to match Next: 40 bytes take three blocks of 16, 16 and 8.
    for (const Section &s : sections)
        total = quint16(total + (s.size + 15) / 16);
    return total;
}

void BlockWalk::Start(const QVector<Section> &sections)
{
    m_sections = sections;
    m_lastBlockSent = false;
    m_left.clear();
    m_done.fill(0, sections.size());
    for (const Section &s : sections)
        m_left.append(s.size);
}

QByteArray BlockWalk::Next(const QByteArray &image, quint16 blockNumber)
{
    int s = 0;
    while (s < m_sections.size() && m_left[s] <= 0)
        ++s;
    if (s == m_sections.size())
        return QByteArray();
    const int address = m_sections[s].address + 16 * m_done[s];
    const int length = qMin(16, m_left[s]);
    // Counts 0x15 and the block number although the returned text starts at the address; Check
    // sums a full block from its leading "15".
    unsigned sum = 0x15 + (blockNumber >> 8) + (blockNumber & 0xFF) + (address >> 8) + (address & 0xFF) + length;
    QByteArray text = HexText::Word(quint16(address)) + HexText::Byte(quint8(length));
    for (int i = 0; i < length; ++i) {
        // Where a section reaches past the image, zeros are sent.
        const quint8 b = address + i < image.size() ? quint8(image[address + i]) : 0;
        sum += b;
        text += HexText::Byte(b);
    }
    text += HexText::Byte(quint8(sum & 0xFF));
    if (m_left[s] > 16) {
        m_left[s] -= 16;
        ++m_done[s];
    } else {
        m_left[s] = 0;
        if (s == m_sections.size() - 1)
            m_lastBlockSent = true;
    }
    return text;
}

bool BlockWalk::Check(QByteArrayView text)
{
    const auto length = HexText::ByteAt(text, 10);
    // Twelve characters come before the data and two after, so 16 bytes make 46.
    if (!text.startsWith("15") || !length || *length > 16 || text.size() != 14 + 2 * qsizetype(*length))
        return false;
    unsigned sum = 0;
    for (qsizetype pos = 0; pos < 12 + 2 * qsizetype(*length); pos += 2) {
        const auto b = HexText::ByteAt(text, pos);
        if (!b)
            return false;
        sum += *b;
    }
    const auto checksum = HexText::ByteAt(text, 12 + 2 * qsizetype(*length));
    return checksum && *checksum == quint8(sum & 0xFF);
}

void BlockWalk::Copy(QByteArrayView text, QByteArray &image)
{
    const auto address = HexText::WordAt(text, 6);
    const auto length = HexText::ByteAt(text, 10);
    if (!address || !length)
        return;
    for (int i = 0; i < *length; ++i) {
        const auto b = HexText::ByteAt(text, 12 + 2 * i);
        const int at = *address + i;
        // Bytes past the end are dropped, as the image is not enlarged.
        if (b && at < image.size())
            image[at] = char(*b);
    }
}
