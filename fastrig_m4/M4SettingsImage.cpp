/*
 * Maps the settings records to fixed places in the image that is exchanged in blocks. Sections
 * supplies the address and size of each record, and BlockCount, Pack and Unpack all work from that
 * list. Pack and Unpack use the current variant, so it has to be set before either is called.
 */
#include "fastrig_m4/M4SettingsImage.h"

#include "fastrig_m4/M4Settings.h"

namespace M4SettingsImage {

QVector<BlockWalk::Section> Sections(int n)
{
    // The addresses suit all variants, so each slot has to hold the largest record: the 16-channel
    // recording record takes 2953 of the 3072 bytes from 0x0400.
    return {{0x0000, M4CameraRecord::Size(n)}, {0x0400, M4RecordRecord::Size(n)}, {0x1000, M4EventRecord::Size(n)},
            {0x1400, M4PlaybackRecord::Size},  {0x1480, M4DisplayRecord::Size},   {0x1500, M4NetworkRecord::Size},
            {0x1600, M4SystemRecord::Size}};
}

quint16 BlockCount(int channels)
{
    return BlockWalk::Count(Sections(channels));
}

void Pack(const M4Settings &s, QByteArray &image)
{
    // Same order as Sections, because one index walks both lists.
    const ByteRecord *records[7] = {&s.camera(), &s.record(), &s.event(), &s.playback, &s.display, &s.network,
                                    &s.system};
    const auto sections = Sections(s.channels());
    image.resize(kSize);
    for (int i = 0; i < 7; ++i)
        image.replace(sections[i].address, sections[i].size, records[i]->bytes());
}

void Unpack(const QByteArray &image, M4Settings &s)
{
    ByteRecord *records[7] = {&s.camera(), &s.record(), &s.event(), &s.playback, &s.display, &s.network, &s.system};
    const auto sections = Sections(s.channels());
    // The image has to reach at least 5704 bytes, the end of the system section (0x1600 + 72).
    for (int i = 0; i < 7; ++i)
        records[i]->Assign(QByteArrayView(image).sliced(sections[i].address, sections[i].size));
}

} // namespace M4SettingsImage
