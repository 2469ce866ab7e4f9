#pragma once

// The program's version and build date as the About box and the version resource show them.
namespace BuildInfo {
inline constexpr const char *kProductName = "Tessar";
inline constexpr const char *kVersionText = "1,0,6,4";
inline constexpr const char *kBuildDate = "2017/05/11"; // yyyy/MM/dd
} // namespace BuildInfo
