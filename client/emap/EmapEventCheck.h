#pragma once

#include "client/emap/EmapMotionRule.h"
#include "client/settings/VMEMapItemInfo.h"

#include <vector>

// The once-a-second pass of the E-map in view mode: marks camera items with or without an event, opens the
// popup of a camera whose event starts and closes it when the event ends, and says which icon each item
// shows. The canvas applies the outcome to its widgets; the decisions live here.
class EmapEventCheck
{
public:
    static constexpr quint8 kNoEventMark = 0x04;
    static constexpr quint8 kEventMark = 0x08;
    static constexpr int kMaxOpenPopups = 16;

    struct Item
    {
        settings::VMEMapItemInfo info;
        bool hasPopup = false;
        bool popupShown = false;
    };
    enum class Icon { Keep, Highlight, Normal };
    enum class Popup { Keep, Show, Hide };
    struct ItemOutcome
    {
        bool write = false;  // the item's new State goes to the record and the list
        quint8 state = 0;
        Icon icon = Icon::Keep;
        Popup popup = Popup::Keep;
        bool updateStream = false; // the popup opened or closed: the device's streams change
    };
    struct Outcome
    {
        std::vector<ItemOutcome> items; // one per input item, in order
        int openPopups = 0;
        bool changed = false;           // a popup opened or closed: the canvas repaints
    };

    // openPopups: the count the previous pass left; the limit uses it for every item of this pass.
    static Outcome Run(const std::vector<Item> &items, const EmapMotionRule &motion, int openPopups, bool blinkPhase);
};
