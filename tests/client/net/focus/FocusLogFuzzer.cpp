// Arbitrary bytes as a device log page and as a firmware file, with progress words from the same bytes.
#include "client/net/focus/FocusDeviceLog.h"
#include "client/net/focus/FocusUpgrade.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    FocusDeviceLog::parse(bytes, 16, 16);
    FocusUpgrade::check(bytes, 4);
    FocusUpgrade upgrade;
    upgrade.start();
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
        upgrade.onWord(quint32(quint8(bytes[at])) << 24 | quint8(bytes[at + 1]) << 16 | quint8(bytes[at + 2]) << 8
                       | quint8(bytes[at + 3]));
    upgrade.onClose();
    return 0;
}
