#pragma once

#include <QEvent>
#include <QStringList>

#include <chrono>

namespace corvo {

// A request the panel cannot serve itself, handed to the window of its host program in this process.
class HostRequestEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 1225);

    enum Code { FormatDisk = 1, SystemLog = 4, Restart = 5, NtpSync = 8, FirmwareUpgrade = 9 };

    HostRequestEvent(int code, int lParam) : QEvent(EventType), m_code(code), m_lParam(lParam) {}
    int code() const { return m_code; }
    int lParam() const { return m_lParam; }

private:
    int m_code;
    int m_lParam;
};

// Host windows are found by their exact title among this process's top-level widgets, so no other
// program can reach the recorder through the panel. Returns how many requests were posted.
int PostHostRequest(int toolHosted, int code, int lParam = 0);
// The system-log request goes to each window of the other host that exists.
int RequestSystemLog(int toolHosted);
QStringList HostTitles(int toolHosted, int code);
// Whether a window the request would go to exists.
bool HostExists(int toolHosted, int code);

// Waits for the host's answer (SetNTPResult or SetStorageInstall) while the event loop keeps running, but
// never longer than the limit. True when the answer came.
class HostWait
{
public:
    // A host that never answers must not hold a page for ever; after these the page takes its failure path.
    static constexpr std::chrono::seconds NtpLimit{60};
    static constexpr std::chrono::minutes DiskFormatLimit{10};
    static QString NoAnswerText();

    static bool Wait(std::chrono::milliseconds limit);
    static void Answer(); // called by the answer exports
    static bool Waiting();
};

} // namespace corvo
