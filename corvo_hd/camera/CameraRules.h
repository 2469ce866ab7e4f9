#pragma once

#include <QString>

namespace corvo {

// Captions of the camera pages: the camera label mode, the spot outputs' camera lists and their default
// camera stepping.
struct CameraRules
{
    // 0 "ALL", 1 "NUMBER", 2 "NAME", 3 "OFF"; empty for any other value.
    static QString TitleCaption(int titleEnable);
    // The value of a caption; 0 for any other caption.
    static int TitleValue(const QString &caption);
    static QString NextTitle(const QString &caption);

    // "1 ~ 3, 5, 7, 8" for cameras 1, 2, 3, 5, 7, 8 (bit i is camera i + 1); a run reaching past camera 16
    // is never closed and so not written.
    static QString SpotText(int chanBit);
    // Cameras among bits 0..15.
    static int Cameras(int chanBit);
    // The next default camera: the lowest camera above the current one, else the lowest; unchanged with
    // fewer than two cameras.
    static int NextDefault(int chanBit, int current);
    static QString SpotTitle(int output, int splitMode);
};

} // namespace corvo
