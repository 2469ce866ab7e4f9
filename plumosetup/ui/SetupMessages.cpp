/*
 * Posts the editor's messages through Qt's event queue and recognises them on arrival.
 */
#include "plumosetup/ui/SetupMessages.h"

#include <QCoreApplication>

// Receivers check this before casting an event to SetupMessageEvent.
bool SetupMessageEvent::isSetupMessage(const QEvent* event)
{
    const int t = int(event->type());
    return t == SetupMsg::WM_PAGE_BACK || (t >= SetupMsg::CHOOSER_BACK && t <= SetupMsg::CHOOSER_TEXT)
        || t == SetupMsg::WM_SETUP_NOTIFY || t == SetupMsg::BUTTON_RIGHT_CLICK || t == SetupMsg::WM_SCREEN_NOTIFY;
}

void postSetupMessage(QObject* to, int message, int wParam, QObject* source, int lParam)
{
    // The queue takes ownership of the event, so it must be allocated with new.
    if (to)
        QCoreApplication::postEvent(to, new SetupMessageEvent(message, wParam, source, lParam));
}

void postSetupNotify(QObject* to, int code, int value, QObject* source, int lParam)
{
    // Code 17 with value 2 gives 2 * 65536 + 17 = 131089.
    postSetupMessage(to, SetupMsg::WM_SETUP_NOTIFY, (code & 0xFFFF) | ((value & 0xFFFF) << 16), source, lParam);
}
