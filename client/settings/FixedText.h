#pragma once

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>

namespace settings {

// The records keep their texts in fixed, zero-terminated byte fields so that they copy by value
// and match the layouts the rest of the client exchanges. These helpers are the only way in and out.

// The bytes up to the first zero.
template <std::size_t N>
QByteArray fixedText(const std::array<char, N> &field)
{
    const auto end = std::find(field.begin(), field.end(), '\0');
    return QByteArray(field.data(), static_cast<qsizetype>(end - field.begin()));
}

// Copies at most N-1 bytes (cut on bytes, like the editors do) and zero-fills the rest.
template <std::size_t N>
void setFixedText(std::array<char, N> &field, const QByteArray &text)
{
    field.fill('\0');
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(text.size()), N - 1);
    std::memcpy(field.data(), text.constData(), n);
}

} // namespace settings
