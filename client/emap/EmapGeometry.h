#pragma once

#include "client/settings/VMEMapItemInfo.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// Where an E-map item's icon, texts and popup sit on a canvas of a given size. Positions are stored in
// thousandths of the canvas, so every box follows the canvas size; the text sizes come from the caller
// (the item's font), so the rules can be checked without a screen.
class EmapGeometry
{
public:
    struct TextMeasure
    {
        std::function<int(const QString &)> width; // advance width of a text in the item font
        int lineHeight = 0;                         // the item font's height
    };

    // Popup size of a WindowSize code: 0 80x60, 1 160x120, 2 320x240; any other code counts as 1.
    static QSize PopupSize(int windowSize);
    static int ClampWindowSize(int windowSize);

    static QString DeviceText(const settings::VMEMapItemInfo &item); // "[" DeviceName "]"
    static QString ItemText(const settings::VMEMapItemInfo &item);
    static QString Utf8(const char *text, int capacity);

    static QRect DeviceNameRect(const settings::VMEMapItemInfo &item, QSize canvas, const TextMeasure &measure);
    static QRect ItemNameRect(const settings::VMEMapItemInfo &item, QSize canvas, const TextMeasure &measure,
                              const QRect &deviceBox);
    static QRect ItemRect(const settings::VMEMapItemInfo &item, QSize canvas, const QRect &deviceBox,
                          const QRect &nameBox);
    static QRect PopupRect(const settings::VMEMapItemInfo &item, QSize canvas);
    // Top-left corner of the icon: centred over the item box, one pixel below its top.
    static QPoint IconPoint(const QRect &itemBox, int iconSize);
    // A widget's centre as the connecting line uses it.
    static QPoint WidgetCentre(const QRect &geometry);
    static QPoint BoxCentre(const QRect &box);
};
