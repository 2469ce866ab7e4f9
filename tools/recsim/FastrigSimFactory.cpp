/*
 * Overwrites a settings image with one family's defaults. Each fill zeroes the image and then lays
 * fields over it through a Writer, which holds a reference and changes bytes in place, so the
 * image must already have its full size and outlive the Writer. Offsets count from a section
 * address, and these addresses match the section tables in FastrigSimRecorder.cpp.
 */
#include "tools/recsim/FastrigSimFactory.h"

namespace {

// Section addresses of the two families' images.
constexpr int kH264Camera = 0x0000, kH264Network = 0x1A00, kH264System = 0x1B00;
constexpr int kM4Camera = 0x0000, kM4Network = 0x1500, kM4System = 0x1600;

class Writer
{
public:
    explicit Writer(QByteArray &image) : m_image(image) {}

    void text(int at, int width, const QByteArray &value)
    {
        // Cut or padded to exactly `width` bytes, the value replaces as many bytes as it brings,
        // so nothing after the field moves; "ADMIN" in ten bytes ends in five NULs.
        m_image.replace(at, width, (value.left(width) + QByteArray(width, '\0')).left(width));
    }
    void u32(int at, quint32 value)
    {
        for (int k = 0; k < 4; ++k)
            m_image[at + k] = char((value >> (24 - 8 * k)) & 0xFF);
    }
    void address(int at, quint8 a, quint8 b, quint8 c, quint8 d)
    {
        m_image[at] = char(a);
        m_image[at + 1] = char(b);
        m_image[at + 2] = char(c);
        m_image[at + 3] = char(d);
    }
    void byte(int at, quint8 value) { m_image[at] = char(value); }

    void cameraTitles(int titlesAt, int channels)
    {
        // Titles lie 16 bytes apart but fill 13, so three bytes after each are left alone. With
        // titlesAt at 3, camera 2 starts at 19.
        for (int c = 0; c < channels; ++c)
            text(titlesAt + 16 * c, 13, "CAMERA " + QByteArray::number(c + 1).rightJustified(2, '0'));
    }
    // The addressing both families share: ports at 20, 24, 32, 48 and 52, address, mask and gateway at 36..47.
    void addressing(int network)
    {
        for (int port : {20, 24, 32, 48, 52})
            u32(network + port, 80);
        address(network + 36, 192, 168, 1, 100);
        address(network + 40, 255, 255, 255, 0);
        address(network + 44, 192, 168, 1, 1);
    }

private:
    QByteArray &m_image;
};

} // namespace

namespace FastrigSimFactory {

void FillH264(QByteArray &image, int channels)
{
    image.fill('\0');
    Writer w(image);
    w.cameraTitles(kH264Camera + 3, channels);
    w.addressing(kH264Network);
    // The offset grows with the channel count: 4 cameras give 127, 16 give 175.
    w.address(kH264Network + 4 * channels + 111, 192, 168, 1, 1); // DNS
    w.text(kH264System, 13, "RECORDER");
    // Six accounts of 38 bytes from offset 24: the administrator and five users.
    const char *const users[] = {"ADMIN", "USER_1", "USER_2", "USER_3", "USER_4", "USER_5"};
    for (int slot = 0; slot < 6; ++slot)
        w.text(kH264System + 24 + 38 * slot, 10, users[slot]);
    w.byte(kH264System + 784, 6);
    w.byte(kH264System + 836, 'E');
    w.byte(kH264System + 837, 'E');
}

void FillM4(QByteArray &image, int channels)
{
    image.fill('\0');
    Writer w(image);
    w.cameraTitles(kM4Camera + 3, channels);
    w.addressing(kM4Network);
    w.address(kM4Network + 104, 192, 168, 1, 1); // DNS
    w.text(kM4System, 13, "RECORDER");
    for (int dst = 31; dst <= 34; ++dst) // daylight saving from 1/1 to 1/1: a month and day in range, switched off
        w.byte(kM4System + dst, 1);
    w.byte(kM4System + 40, 'E');
    w.byte(kM4System + 41, 'E');
}

} // namespace FastrigSimFactory
