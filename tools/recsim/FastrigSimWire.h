#pragma once

#include <QByteArray>

#include <optional>

// The installer frames as the simulated recorder reads and writes them, written from the frame tables on their
// own: "X", each byte as two upper-case hexadecimal digits, the checksum (low byte of the byte sum), "Y".
namespace FastrigSimWire {

// bytes = command and fields; the checksum (plus `skew`, for staged faults) is appended.
QByteArray Encode(const QByteArray &bytes, int skew = 0);
// The bytes of a frame, command first and checksum last; nullopt unless "X" + even upper-case hex + "Y".
std::optional<QByteArray> Decode(const QByteArray &frame);
// The checksum byte matches the rest.
bool SumOk(const QByteArray &bytes);

} // namespace FastrigSimWire
