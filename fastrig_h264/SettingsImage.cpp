/*
 * Maps the seven sections to and from a flat image of the device memory. Building copies each
 * section to its address and gives the block walk the same address and size list, so blocks cover
 * the sections and not the gaps. Parsing goes the other way and sends sections of older layouts
 * through the converters. Section order is shared by the address table, the size list and
 * sectionOf, and must stay the same in all three.
 */
#include "fastrig_h264/SettingsImage.h"

#include "fastrig_h264/H264Settings.h"
#include "fastrig_h264/OldLayouts.h"

#include <cstring>

namespace {

const ByteRecord *sectionOf(const H264Settings &s, int index)
{
    switch (index) {
    case 0: return &s.camera;
    case 1: return &s.record;
    case 2: return &s.event;
    case 3: return &s.playback;
    case 4: return &s.display;
    case 5: return &s.network;
    default: return &s.system;
    }
}

ByteRecord *sectionOf(H264Settings &s, int index)
{
    // Dropping const is allowed because the caller passed a settings object that can be changed.
    return const_cast<ByteRecord *>(sectionOf(const_cast<const H264Settings &>(s), index));
}

} // namespace

const std::array<quint16, SettingsImage::Sections> &SettingsImage::Addresses()
{
    // Each address must leave room for the largest section before the next one. The record section
    // needs 3021 bytes for 16 channels and has 0xE00, that is 3584.
    static const std::array<quint16, Sections> addresses = {0x0000, 0x0400, 0x1200, 0x1900, 0x1980, 0x1A00, 0x1B00};
    return addresses;
}

std::array<int, SettingsImage::Sections> SettingsImage::SectionSizes(int n)
{
    return {CameraSection::Size(n), RecordSection::Size(n), EventSection::Size(n), PlaybackSection::Size,
            DisplaySection::Size,   NetworkSection::Size(n), SystemSection::Size};
}

int SettingsImage::ImageSize(int channels)
{
    int total = 0;
    for (int s : SectionSizes(channels))
        total += s;
    return total;
}

quint16 SettingsImage::GetBlockCount(int channels)
{
    quint16 total = 0;
    // Each section is rounded up by itself because a block does not run across sections: the
    // 8-byte playback section takes one block, the 203-byte network section of 4 channels 13.
    for (int s : SectionSizes(channels))
        total = quint16(total + (s + 15) / 16);
    return total;
}

SettingsImage::SettingsImage() : m_bytes(Size, '\0') {}

void SettingsImage::Clear()
{
    m_bytes.fill('\0');
}

void SettingsImage::BuildSettingsImage(const H264Settings &settings)
{
    Clear();
    QVector<BlockWalk::Section> sections;
    for (int s = 0; s < Sections; ++s) {
        const QByteArray &packed = sectionOf(settings, s)->bytes();
        // Room runs to the next section's address, or to the image end for the last one. Limiting
        // the copy to it protects the neighbouring section.
        const int room = (s + 1 < Sections ? int(Addresses()[s + 1]) : int(Size)) - Addresses()[s];
        const int size = qMin(int(packed.size()), room);
        std::memcpy(m_bytes.data() + Addresses()[s], packed.constData(), size);
        sections.append({Addresses()[s], size});
    }
    m_walk.Start(sections);
}

QByteArray SettingsImage::MakeBlockText(quint16 blockNumber)
{
    return m_walk.Next(m_bytes, blockNumber);
}

void SettingsImage::ParseSettingsImage(H264Settings &settings, int version) const
{
    const int n = settings.channels();
    for (int s = 0; s < Sections; ++s) {
        // Version 3 matches none of these cases, so every section is then assigned directly.
        const bool old = (s == 0 && version >= 0 && version <= 2) || (s == 2 && version >= 0 && version <= 1)
            || (s == 6 && version == 0);
        const QByteArrayView at = QByteArrayView(m_bytes).sliced(Addresses()[s]);
        if (!old) {
            ByteRecord *section = sectionOf(settings, s);
            // The section's own size, set by the running channel count, decides how many bytes are
            // taken from its address.
            section->Assign(at.first(section->size()));
        } else if (s == 0) {
            OldLayouts::ConvertCameraSection(at.first(OldLayouts::OldCameraSize(n)), settings.camera);
        } else if (s == 2) {
            OldLayouts::ConvertEventSection(at.first(OldLayouts::OldEventSize(n)), settings.event);
        } else {
            OldLayouts::ConvertSystemSection(at.first(OldLayouts::OldSystemSize), settings.system);
        }
    }
    // The count byte comes from a file or a device and could exceed the table.
    settings.system.ClampUserCount();
}
