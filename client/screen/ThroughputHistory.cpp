#include "client/screen/ThroughputHistory.h"

#include <algorithm>

namespace {
constexpr double kMebibit = 1048576.0;
}

void ThroughputHistory::AddBytesPerSecond(int bytesPerSecond) {
  m_writePos = (m_writePos + 1) % kSlots;
  const qint64 s = bytesPerSecond;
  if (s > m_peak) {
    m_peak = s;
  }
  m_samples[m_writePos] = s;
  if (m_writePos % 10 == 0) {
    // Only here can the scale fall again, once a burst has scrolled out of the ring.
    m_peak = std::max<qint64>(0, *std::max_element(m_samples.begin(), m_samples.end()));
  }
  if (const int scale = ScaleFor(m_peak)) {
    m_fullScale = scale;
  }
}

int ThroughputHistory::ScaleFor(qint64 peak) {
  static constexpr int kSteps[] = {1, 5, 25, 50, 100, 500, 1000};
  const double x = double(peak) * 8.0 / kMebibit;
  for (int step : kSteps) {
    if (x < step) {
      return step;
    }
  }
  return 0;
}

std::array<int, 6> ThroughputHistory::Digits(qint64 bytesPerSecond) {
  // A negative figure would come only from a caller's overflow; show it as nothing received.
  qint64 n = std::max<qint64>(0, bytesPerSecond) * 8 / 10000 % 1000000;
  std::array<int, 6> digits{};
  for (int i = 5; i >= 0; --i) {
    digits[i] = int(n % 10);
    n /= 10;
  }
  return digits;
}

int ThroughputHistory::CurveY(qint64 bytesPerSecond, int fullScale) {
  const double mbit = double(bytesPerSecond) * 8.0 / kMebibit;
  return int(kGraphBottom - (kGraphBottom - kGraphTop) * mbit / fullScale);
}
