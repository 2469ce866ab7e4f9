#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// The recorder's setup image as the client keeps it: the whole image, and the device's 16 user
// names taken from it (the device log names users by index).
class VelmarSetupImage
{
public:
    static constexpr int kImageBytes = 65536;
    static constexpr int kUserNamesAt = 7392;
    static constexpr int kUsers = 16;
    static constexpr int kNameBytes = 32; // 31 bytes of UTF-8 and a terminating zero

    // A payload longer than the image keeps its first 64 KiB; a shorter one leaves the rest zero.
    void store(QByteArrayView payload);
    const QByteArray& image() const { return m_image; }
    // The name of user `index`, or empty for an index outside 0..15.
    QByteArray userName(int index) const;

private:
    QByteArray m_image = QByteArray(kImageBytes, '\0');
    std::array<QByteArray, kUsers> m_names;
};
