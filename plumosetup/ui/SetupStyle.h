#pragma once

#include <QColor>
#include <QFont>

// The editor's look. Colours are kept as the 0x00BBGGRR values the editor has always used and
// turned into QColor in one place, so red and blue are never swapped.
namespace SetupStyle {
constexpr quint32 kBackground = 0xEBEBEB;
constexpr quint32 kAccent = 0x9A846E;
constexpr quint32 kText = 0x727272;
constexpr quint32 kTextDisabled = 0xA0A0A0;
constexpr quint32 kHighlight = 0x33CCFF;
constexpr quint32 kFaceNormal = 0xD2D2D2;
constexpr quint32 kFacePressed = 0x339AC8;
constexpr quint32 kFaceDisabled = 0xBEBEBE;
constexpr quint32 kEditBackground = 0xF0F0F0;

inline QColor color(quint32 colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

// The editor's font for a language: a Latin sans for English, the CJK faces for Japanese (1) and
// Korean (2); `pixelHeight` as the editor's heights, `heavy` for the header and button font.
QFont font(int language, int pixelHeight, bool heavy);
QString fontFamily(int language);
}
