#include "fastrig_m4/forms/M4PagePlacement.h"

namespace M4PagePlacement {

QPoint Centre(QSize size)
{
    // Integer division rounds toward zero, as the placement always did for a negative difference.
    return QPoint(kFrameLeft + (kFrameWidth - size.width()) / 2, kFrameTop + (kFrameHeight - size.height()) / 2);
}

int HeightOnShow(int page)
{
    switch (page) {
    case 1: return 3500;
    case 5: return 6495;
    default: return 0;
    }
}

} // namespace M4PagePlacement
