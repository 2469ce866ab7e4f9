/*
 * Turns the difference between a camera's stored event mark and the motion rule's present answer
 * into icon, popup and state instructions. Nothing is kept between passes. The caller has to bring
 * State, popup visibility and the open count back in for the next one.
 */
#include "client/emap/EmapEventCheck.h"

using settings::VMEMapItemInfo;

EmapEventCheck::Outcome EmapEventCheck::Run(const std::vector<Item> &items, const EmapMotionRule &motion,
                                            int openPopups, bool blinkPhase)
{
    Outcome out;
    out.items.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        ItemOutcome &o = out.items[i];
        if (item.info.Kind != VMEMapItemInfo::Camera)
            continue;
        const quint8 stored = item.info.State;
        const bool event = motion.IsMoving(item.info.DeviceID, item.info.Channel);
        // Swaps the two mark bits and keeps the rest: stored 0x05 with an event becomes 0x09.
        const quint8 state = quint8((stored & 0xF3) | (event ? kEventMark : kNoEventMark));
        bool shown = item.hasPopup && item.popupShown;
        if (item.info.PopupType == 0 && (state & 0xFC) != (stored & 0xFC)) {
            if (event && !(stored & kEventMark) && item.hasPopup && openPopups < kMaxOpenPopups && !shown) {
                o.popup = Popup::Show;
                shown = true;
            } else if (!event && (stored & kEventMark) && shown) {
                o.popup = Popup::Hide;
                shown = false;
            }
            if (o.popup != Popup::Keep) {
                o.updateStream = true;
                out.changed = true;
            }
        }
        if (event) {
            o.icon = blinkPhase ? Icon::Highlight : Icon::Normal;
            o.write = true;
        } else if (stored & kEventMark) {
            // The stored mark is the only trace that an event has just ended, so the normal icon
            // is restored here.
            o.icon = Icon::Normal;
            o.write = true;
        }
        o.state = o.write ? state : stored;
        if (shown)
            ++out.openPopups;
    }
    return out;
}
