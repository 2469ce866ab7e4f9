#pragma once

#include <QtGlobal>

// Scales wall time and stream time for a speed index 0..12 (6 is normal speed): a record is due when
// scaledWall(W) >= scaledStream(S). Slower speeds stretch the wall clock, faster ones shrink stream time.
namespace PlayPacing {

inline constexpr int kNormalSpeed = 6;
inline constexpr int kLastSpeed = 12;
// How far behind (scaled) a record may be before only key frames are decoded.
inline constexpr qint64 kLateMs = 1500;
// A gap in the recording longer than this (scaled) restarts pacing instead of waiting it out.
inline constexpr qint64 kGapMs = 2999;

qint64 ScaledWall(int speed, qint64 wallMs);
qint64 ScaledStream(int speed, qint64 streamMs);

} // namespace PlayPacing
