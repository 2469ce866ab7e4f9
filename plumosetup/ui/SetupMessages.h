#pragma once

#include <QEvent>
#include <QPointer>

class QObject;

// The setup editor's window messages, as events posted to the receiver's queue. They are posted and
// never sent, because the order matters: the language page's switch must land after the byte it stored.
namespace SetupMsg {
constexpr int WM_PAGE_BACK = 1034;
constexpr int CHOOSER_BACK = 1044;
constexpr int CHOOSER_CLICK = 1045;
constexpr int CHOOSER_FORWARD = 1046;
constexpr int CHOOSER_CHECK = 1047;
constexpr int CHOOSER_TEXT = 1048;
constexpr int WM_SETUP_NOTIFY = 1526;
constexpr int WM_SCREEN_NOTIFY = 1224;
// A right click on an owner-drawn button, reported to the button's parent.
constexpr int BUTTON_RIGHT_CLICK = 1516;

// Codes of WM_SCREEN_NOTIFY.
constexpr int SCREEN_LEFT_PRESS = 0x4D2;
constexpr int SCREEN_DOUBLE_CLICK = 0x4D3;
constexpr int SCREEN_RIGHT_PRESS = 0x4D4;
constexpr int SCREEN_LAYOUT = 0x4D7;

// Codes of WM_SETUP_NOTIFY.
constexpr int NOTIFY_CONNECTED = 1;
constexpr int NOTIFY_LOGIN = 2;
constexpr int NOTIFY_ZONES = 12;
constexpr int NOTIFY_FULL_SET = 13;
constexpr int NOTIFY_CLEAR_ALL = 14;
constexpr int NOTIFY_APPLY_ALL = 15;
constexpr int NOTIFY_END = 16;
constexpr int NOTIFY_LANGUAGE = 17;
constexpr int NOTIFY_MODIFIED = 18;
constexpr int NOTIFY_LEAVE = 20;
}

class SetupMessageEvent : public QEvent
{
public:
    SetupMessageEvent(int message, int wParam, QObject* source, int lParam = 0)
        : QEvent(QEvent::Type(message)), m_wParam(wParam), m_lParam(lParam), m_source(source)
    {
    }

    int message() const { return int(type()); }
    int wParam() const { return m_wParam; }
    int lParam() const { return m_lParam; }
    // WM_SETUP_NOTIFY: the code in the low word, a value in the high word.
    int code() const { return m_wParam & 0xFFFF; }
    int highWord() const { return (m_wParam >> 16) & 0xFFFF; }
    QObject* source() const { return m_source; }

    static bool isSetupMessage(const QEvent* event);

private:
    int m_wParam;
    int m_lParam;
    QPointer<QObject> m_source;
};

// Posts a message to `to`; nothing when `to` is null.
void postSetupMessage(QObject* to, int message, int wParam, QObject* source, int lParam = 0);
// WM_SETUP_NOTIFY with a code and a value in the high word.
void postSetupNotify(QObject* to, int code, int value, QObject* source, int lParam = 0);
