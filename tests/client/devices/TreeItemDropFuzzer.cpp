#include "client/devices/VMTreeItemInfo.h"

#include <cstddef>
#include <cstdint>

// Drop payloads come from any program: reading one must never fail, and a record read back from its
// own bytes must give the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  if (const auto info = VMTreeItemInfo::FromBytes(bytes)) {
    const QByteArray again = info->ToBytes();
    const auto reread = VMTreeItemInfo::FromBytes(again);
    if (!reread || reread->ToBytes() != again) {
      __builtin_trap();
    }
  }
  return 0;
}
