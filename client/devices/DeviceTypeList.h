#pragma once

#include <QString>
#include <array>

// The device types an operator can choose, in the order the device editor and the find dialog list
// them, each with its model type.
struct DeviceTypeEntry {
  int modelType;
  const char *text;
};

class DeviceTypeList {
public:
  static const std::array<DeviceTypeEntry, 7> &Entries();
  // The shown name of a model type: "NONE" for 0, a blank for 1, empty for an unknown type.
  static QString Name(int modelType);
};
