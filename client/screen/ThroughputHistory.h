#pragma once

#include <QtGlobal>
#include <array>

// The last 240 one-second throughput samples of the status graph, the full scale chosen from their
// peak and the numbers the graph draws. Kept apart from the widget so the scale rules can be checked
// without painting.
class ThroughputHistory {
public:
  static constexpr int kSlots = 240;
  static constexpr int kGraphTop = 20;
  static constexpr int kGraphBottom = 80;

  void AddBytesPerSecond(int bytesPerSecond);

  int WritePosition() const { return m_writePos; }
  int FullScale() const { return m_fullScale; }  // Mbit/s of 1,048,576 bits
  qint64 Peak() const { return m_peak; }
  qint64 Newest() const { return m_samples[m_writePos]; }
  qint64 Sample(int slot) const { return m_samples[slot]; }
  // Samples from oldest (j = 1) to newest (j = 240).
  qint64 Ordered(int j) const { return m_samples[(m_writePos + j) % kSlots]; }

  // The newest sample in hundredths of a Mbit/s (of 1,000,000 bits), as the six digits 0000.00 shown.
  static std::array<int, 6> Digits(qint64 bytesPerSecond);
  // The curve's y for a sample on the given full scale.
  static int CurveY(qint64 bytesPerSecond, int fullScale);
  // The full scale a peak selects, or 0 when the peak is beyond every step and the scale must stay.
  static int ScaleFor(qint64 peak);

private:
  int m_writePos = 0;
  int m_fullScale = 10;
  qint64 m_peak = 0;
  std::array<qint64, kSlots> m_samples{};
};
