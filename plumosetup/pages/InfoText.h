#pragma once

#include <QString>

// How the information pages word sizes and models.
namespace InfoText {
// "%d GB" up to 1024 GB, "%.1f TB" above.
QString size(quint32 gigabytes);
// "4CH DVR", "8CH DVR", "16CH DVR" for codes 1..3, else empty.
QString model(int code);
}
