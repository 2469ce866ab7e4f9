#pragma once

#include <QtGlobal>

// Paces the frame notifications of the worker thread: within each wall-clock second, at most
// one video notification per camera every 30 ms so far, so a burst of frames does not flood
// the window while a steady stream flows at once.
class VelmarNotifyBudget
{
public:
    // How many more notifications may be emitted now (0 when the budget of this second is spent).
    int allowance(qint64 nowMs, int cameraCount);
    void spent(int videoNotifications) { m_count += videoNotifications; }

private:
    qint64 m_second = -1;
    int m_count = 0;
};
