#pragma once

#include "client/net/TextField.h"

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

// Copies the UTF-8 text, at most N-1 bytes of it, and zero-fills the rest. A longer text keeps its whole
// characters only, so a field never ends in half a character.
template <std::size_t N>
void setFixedText(std::array<char, N> &field, const QByteArray &text)
{
    field.fill('\0');
    const QByteArray kept = TextField::CutUtf8(text, qsizetype(N - 1));
    std::memcpy(field.data(), kept.constData(), static_cast<std::size_t>(kept.size()));
}

} // namespace settings
