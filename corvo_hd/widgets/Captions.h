#pragma once

#include <QString>

namespace corvo {

// How setup pages write values on their cells and read them back.
struct Captions
{
    // 0 "OFF", 1 "ON"; any other stored value is shown as its number so that it can be kept.
    static QString OnOff(int value);
    // The value a cell caption stands for: "ON" 1, "OFF" 0, anything else the stored value unchanged.
    static int FromOnOff(const QString &caption, int stored);
    // The value toggled by a click on an on/off cell: "OFF" (or an odd value) becomes 1, "ON" 0.
    static int Toggled(int value) { return value == 1 ? 0 : 1; }
    // "%d SEC".
    static QString Seconds(int value);
    // The number a caption begins with ("5 SEC" 5, "8080x" 8080); 0 when it begins with none.
    static int LeadingNumber(const QString &caption);
};

} // namespace corvo
