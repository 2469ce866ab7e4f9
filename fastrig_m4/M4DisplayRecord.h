#pragma once

#include "fastrig_common/ByteRecord.h"

// Display overlays, alpha blending and VGA mode; 12 bytes.
class M4DisplayRecord : public ByteRecord
{
public:
    M4DisplayRecord() : ByteRecord(Size) {}
    enum : int { Size = 12, DisplayCameraName = 0, DisplayTimeDate = 1, DisplayHdd = 2, DisplayBorders = 3,
                 AlphaBlending = 4, Vga = 5 };
    void SetDefault();
};
