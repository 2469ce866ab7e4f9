#pragma once

#include <QByteArray>
#include <QString>

// The secret part of the login frame: SHA-256 over the recorder family's 8-digit login constant
// followed by the password as UTF-16LE (40 bytes in all, zero-filled).
namespace PrtcLoginDigest {
constexpr int kConstantBytes = 8;
constexpr int kInputBytes = 40;
constexpr int kDigestBytes = 32;

QByteArray input(const QByteArray& loginConstant, const QString& password);
QByteArray compute(const QByteArray& loginConstant, const QString& password);
}
