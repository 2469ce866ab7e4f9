#pragma once

#include "fastrig_common/ByteRecord.h"

struct H264Defaults;

// The seven display bytes of the recorder's monitor output.
class DisplaySection : public ByteRecord
{
public:
    DisplaySection() : ByteRecord(Size) {}
    enum : int { Size = 7, CameraName = 0, TimeDate = 1, Hdd = 2, Borders = 3, Vga = 4, RecIcon = 5, MotionIcon = 6 };
    void SetDefault(const H264Defaults &d);
};
