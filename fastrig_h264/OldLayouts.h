#pragma once

#include <QByteArrayView>

class CameraSection;
class EventSection;
class SystemSection;

// The camera, event and system sections of settings files written by earlier installers (layouts 0 to 2), taken
// over field by field into the current sections; what the old layout lacks keeps its value.
namespace OldLayouts {

int OldCameraSize(int channels); // 28n + 12, layouts 0..2
int OldEventSize(int channels);  // 57n + 392, layouts 0 and 1
constexpr int OldSystemSize = 832; // layout 0

// Total data size of a layout (0..3) for a channel count.
int ImageSize(int version, int channels);
// The layout whose data size (file length minus the 4 header bytes) this is: 3, 0, 1, 2 compared in this order;
// -1 when none.
int GetFileVersion(int dataSize, int channels);

void ConvertCameraSection(QByteArrayView old, CameraSection &camera);
void ConvertEventSection(QByteArrayView old, EventSection &event);
void ConvertSystemSection(QByteArrayView old, SystemSection &system);

} // namespace OldLayouts
