/*
 * Keeps one static table of device types and finds a type's name by scanning it.
 */
#include "client/devices/DeviceTypeList.h"

const std::array<DeviceTypeEntry, 7> &DeviceTypeList::Entries() {
  static const std::array<DeviceTypeEntry, 7> kEntries{{
      {2, "KVN-T35XX/T36XX/T37XX/T38XX/T4XX"},
      {4, "KVN-T2XX/T3XX/T31XX"},
      {5, "KVN-MB40NN"},
      {6, "PLX-T52XX"},
      {7, "KVN-MC60NN"},
      {8, "KVN-P6XXD"},
      {3, "IP Camera"},
  }};
  return kEntries;
}

QString DeviceTypeList::Name(int modelType) {
  if (modelType == 0) {
    return QStringLiteral("NONE");
  }
  if (modelType == 1) {
    return QStringLiteral(" ");
  }
  // The rows are in display order, with 3 last, so the type cannot serve as an index.
  for (const DeviceTypeEntry &e : Entries()) {
    if (e.modelType == modelType) {
      return QString::fromLatin1(e.text);
    }
  }
  return QString();
}
