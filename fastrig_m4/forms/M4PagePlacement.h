#pragma once

#include <QPoint>
#include <QSize>

// Where the main window puts a setup page, in twips of the window's client area: centred over the page area
// "Frame" (the status bar below it plays no part), the half differences rounded toward zero, so a page taller
// than the area starts above it.
namespace M4PagePlacement {

inline constexpr int kFrameLeft = 2640;
inline constexpr int kFrameTop = 0;
inline constexpr int kFrameWidth = 9975;
inline constexpr int kFrameHeight = 6975;

// The page's top-left corner for a page of `size` twips.
QPoint Centre(QSize size);
// The height a page button gives its page before placing it (record 3500, network 6495); 0 keeps the page's own.
int HeightOnShow(int page);

} // namespace M4PagePlacement
