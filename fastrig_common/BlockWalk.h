#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QVector>

// The numbered blocks of a settings image: each section, in order, cut into blocks of at most 16 bytes from its own
// address. A write walks them one block per data frame; a read checks each received block's text and copies it back.
class BlockWalk
{
public:
    struct Section
    {
        int address = 0;
        int size = 0;
    };

    static quint16 Count(const QVector<Section> &sections);

    // Restarts the walk over these sections.
    void Start(const QVector<Section> &sections);
    // The next block's text for data frame `blockNumber`: address (4 digits), length (2), data, checksum (over 0x15,
    // the block number, the address, the length and the data); empty after the last block, which sets LastBlockSent.
    QByteArray Next(const QByteArray &image, quint16 blockNumber);
    bool LastBlockSent() const { return m_lastBlockSent; }
    void ClearLastBlockSent() { m_lastBlockSent = false; }

    // A received block's text ("15", number, address, length, data, checksum; no "X"/"Y") is whole and its checksum
    // matches.
    static bool Check(QByteArrayView text);
    // Copies a checked block's bytes into the image at its address; bytes past the image are dropped.
    static void Copy(QByteArrayView text, QByteArray &image);

private:
    QVector<Section> m_sections;
    QVector<int> m_left;
    QVector<int> m_done;
    bool m_lastBlockSent = false;
};
