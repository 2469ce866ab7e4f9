/*
 * Works out how many notifications the current second still allows, counting afresh when the
 * second changes.
 */
#include "client/net/velmar/VelmarNotifyBudget.h"

int VelmarNotifyBudget::allowance(qint64 nowMs, int cameraCount)
{
    if (nowMs / 1000 != m_second) {
        m_second = nowMs / 1000;
        m_count = 0;
    }
    // At 95 ms with 4 cameras the limit is 3 * 4 = 12; in the first 30 ms it is 0.
    const int limit = int((nowMs % 1000) / 30) * cameraCount;
    return m_count < limit ? limit - m_count : 0;
}
