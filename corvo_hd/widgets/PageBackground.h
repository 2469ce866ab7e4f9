#pragma once

class QPainter;
class QWidget;

namespace corvo {

// A page's background picture stretched over it; the stretched picture is cached by id and size.
struct PageBackground
{
    static void Paint(QPainter &painter, const QWidget *page, int bitmapId);
};

} // namespace corvo
