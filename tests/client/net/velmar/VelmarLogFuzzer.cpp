// Arbitrary bytes as a log page (count from the first four bytes) and as a firmware package.
#include "client/net/velmar/VelmarDeviceLog.h"
#include "client/net/velmar/VelmarFirmware.h"
#include "client/net/velmar/PrtcRequestBuilder.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    quint32 count = 0;
    std::memcpy(&count, data, 4);
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 4, qsizetype(size - 4));
    VelmarDeviceLog::parseEntries(count, rest, [](int i) { return QByteArray::number(i); });
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int cameras : {4, 8, 16, 5}) {
        if (auto package = VelmarFirmware::parse(file, cameras)) {
            PrtcRequestBuilder requests;
            package->infoFrame(requests);
            package->dataFrames(requests);
        }
    }
    return 0;
}
