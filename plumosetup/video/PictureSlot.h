#pragma once

#include <QImage>

#include <mutex>

// One channel's last picture at the size of its tile, written by the picture path and read by the
// painting, each under the slot's lock.
struct PictureSlot {
    std::mutex lock;
    QImage picture; // RGB32
    bool hasPicture = false;
    quint32 seconds = 0;
    int milliseconds = 0;
};
