/*
 * Passes requests to the host's windows as posted events and lets a page wait for the reply.
 * HostTitles picks the titles, and PostHostRequest and HostExists look them up among the top-level
 * widgets. Wait runs a nested event loop, in which posted events are delivered, and Answer ends it
 * through the two shared variables below.
 */
#include "corvo_hd/panel/HostRequest.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace corvo {

QStringList HostTitles(int toolHosted, int code)
{
    if (toolHosted == 1)
        return {QStringLiteral("HD_CORVO")};
    if (code == HostRequestEvent::SystemLog)
        return {QStringLiteral("Tessar_PRO"), QStringLiteral("Tessar_PRO_1"), QStringLiteral("Tessar_PRO_2")};
    return {QStringLiteral("Tessar_PRO")};
}

int PostHostRequest(int toolHosted, int code, int lParam)
{
    int posted = 0;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QString &title : HostTitles(toolHosted, code)) {
        // The first window with a title takes its request, so two windows of the same title still
        // get one event.
        for (QWidget *window : windows) {
            if (window->windowTitle() == title) {
                // The event queue owns and deletes the event, hence a new one for each window. The
                // count tells of queued requests, not of served ones.
                QCoreApplication::postEvent(window, new HostRequestEvent(code, lParam));
                ++posted;
                break;
            }
        }
    }
    return posted;
}

bool HostExists(int toolHosted, int code)
{
    const QStringList titles = HostTitles(toolHosted, code);
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](QWidget *w) { return titles.contains(w->windowTitle()); });
}

int RequestSystemLog(int toolHosted)
{
    return PostHostRequest(toolHosted, HostRequestEvent::SystemLog, 0);
}

namespace {
QPointer<QEventLoop> g_waitLoop;
bool g_answered = false;
} // namespace

bool HostWait::Wait(std::chrono::milliseconds limit)
{
    QEventLoop loop;
    g_waitLoop = &loop;
    // Cleared at the start, so a late answer to an earlier wait does not count for this one.
    g_answered = false;
    // With the loop as its context the timer cannot fire into a loop that an early answer has
    // already ended and destroyed.
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    g_waitLoop = nullptr;
    return g_answered;
}

QString HostWait::NoAnswerText()
{
    return QCoreApplication::translate("HostWait", "No answer from the host.");
}

void HostWait::Answer()
{
    // Set before quitting, because Wait tells an answer from a timeout by this flag alone.
    g_answered = true;
    if (g_waitLoop)
        g_waitLoop->quit();
}

bool HostWait::Waiting()
{
    return !g_waitLoop.isNull();
}

} // namespace corvo
