/*
 * Passes each QTimer timeout to the handler through fire(), the same path ManualTickTimer uses.
 */
#include "client/logs/upgrade/TickTimer.h"

QtTickTimer::QtTickTimer()
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { fire(); });
}
