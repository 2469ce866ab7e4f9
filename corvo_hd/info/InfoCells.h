#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace corvo {

class CImageButton;

// The read-only cells of the information pages and the two small categories: square corners, white text.
struct InfoCells
{
    static constexpr quint32 GreyFace = 0x887d70;
    static constexpr quint32 BrownFace = 0xbb8367;

    // A label cell in the label colours; disabled, so clicks do nothing.
    static CImageButton *Label(QWidget *parent, int id, const QString &text, const QRect &geometry,
                               bool leftAligned = false);
    // A value cell with the given face, showing "-" until filled; disabled unless it is clickable.
    static CImageButton *Value(QWidget *parent, int id, const QRect &geometry, quint32 face, bool leftAligned = false,
                               bool clickable = false);
};

} // namespace corvo
