#pragma once

#include <QString>

#include <array>

// An IPv4 address as the network page shows and reads it: "%d.%d.%d.%d". Missing numbers count
// as 0; every number is clamped to 0..255, a minus sign included.
namespace AddressText {
QString format(const std::array<quint8, 4>& bytes);
std::array<quint8, 4> parse(const QString& text);
}
