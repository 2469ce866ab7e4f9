/*
 * Computes the rectangles of rows, buttons and pages from the client size, and composes page
 * headers.
 */
#include "plumosetup/ui/SetupGeometry.h"

#include <algorithm>

namespace SetupGeometry {

int rowHeight(int h)
{
    // At h = 220 a row is 20 high, so row 2 starts at 50 + 2 * 21 = 92; from h = 320 on the height
    // stays at 30.
    return std::min((h - 20) / 10, 30);
}

QRect rowButton(int row, int w, int h)
{
    const int c = rowHeight(h);
    return QRect(0, 50 + row * (c + 1), (w - 20) / 2, c);
}

QRect rowValue(int row, int w, int h)
{
    const int c = rowHeight(h);
    return QRect((w - 20) / 2 + 10, 50 + row * (c + 1), (w - 20) / 2, c);
}

QRect previousButton(int w, int h)
{
    return QRect(w / 2 - 105, h - 22, 100, 22);
}

QRect applyButton(int w, int h)
{
    return QRect(w / 2 + 5, h - 22, 100, 22);
}

int menuRowHeight(int h)
{
    return std::min((h - 20) / 8, 30);
}

QRect menuButton(int index, int w, int h)
{
    const int a = menuRowHeight(h);
    return QRect(20, 50 + index * (a + 1), w - 30, a);
}

QRect menuPage(int w, int h)
{
    // Starting at x = 20 leaves the menu's accent strip on the left uncovered.
    return QRect(20, 0, w - 30, h - 10);
}

QString headerText(const QString& parentTitle, const QString& currentHeader, const QString& label)
{
    qsizetype start = 0;
    while (start < label.size() && label.at(start) == QLatin1Char(' '))
        ++start;
    // A label that is empty or all blanks ends here, with the old header kept.
    if (start == label.size())
        return currentHeader;
    return QStringLiteral("%1 - %2").arg(parentTitle, label.mid(start));
}

}
