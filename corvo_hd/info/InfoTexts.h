#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace corvo {

struct ConfigModel;

// What the read-only information pages and the two small categories show, apart from their widgets.
// Values outside a name table read "?" so a recorder's unknown value is seen and kept, never renamed.
struct InfoTexts
{
    static constexpr int MaxDisks = 8;

    // The host's storage block, every offset checked against its length.
    struct Storage
    {
        int total = 0, used = 0, diskCount = 0; // diskCount bounded to 0..8
        bool fahrenheit = false;
        struct Disk
        {
            int size = 0, badA = 0, badB = 0, temperature = 0, smart = -1;
        };
        std::array<Disk, MaxDisks> disks{};
        static Storage FromBlock(const QByteArray &block);
    };

    // EARLIEST, LATEST, CAPACITY, USED, AVAILABLE, OVERWRITE.
    static std::array<QString, 6> DiskValues(const Storage &s, int overwriteOnOff);
    // SIZE, BAD SECTOR, TEMP., S.M.A.R.T of a row; "-" for rows without a disk.
    static std::array<QString, 4> SmartRow(const Storage &s, int row);

    static QString Schedule(int resIndex, bool hasDisk);
    static QString Resolution(int res);
    // Frame rate and quality name, "%s, %s".
    static QString RateAndQuality(const ConfigModel &m, int fps, int quality);
    // CAM, RESOLUTION, TIME, EVENT of a channel.
    static std::array<QString, 4> RecordRow(const ConfigModel &m, int channel, bool hasDisk);

    static QString OffOn(int value);
    static QString Channel(int selectChannel);
    static QString StartingPoint(int index);
    static QString BorderColor(int value);
    // The next value of a cycling cell: after `last`, and from any value outside 0..last, back to 0.
    static int Advance(int value, int last) { return value >= 0 && value < last ? value + 1 : 0; }
    static int Toggle(int value) { return value == 0 ? 1 : 0; }
};

} // namespace corvo
