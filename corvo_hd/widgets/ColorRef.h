#pragma once

#include <QColor>

namespace corvo {

// The panel's colour values are written as the recorder tools store them, 0x00BBGGRR.
inline QColor ColorRef(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace corvo
