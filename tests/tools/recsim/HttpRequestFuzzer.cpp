// Feeds arbitrary bytes, in arbitrary chunks, through the simulated HTTP recorder's request reader.
#include "tools/recsim/HttpRequest.h"

#include <cstddef>
#include <cstdint>

// The input sets its own chunking: the first byte of a chunk gives its length, 1 to 64, and is fed
// along with the rest. The byte 65 makes a chunk of 2.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray inbox;
    size_t at = 0;
    while (at < size) {
        const size_t chunk = 1 + data[at] % 64;
        inbox.append(reinterpret_cast<const char*>(data + at), qsizetype(std::min(chunk, size - at)));
        at += chunk;
        HttpRequest request;
        // One chunk may complete several requests, so they are taken until one is incomplete or
        // bad.
        for (;;) {
            const HttpRequest::Parse parsed = HttpRequest::take(inbox, &request);
            if (parsed == HttpRequest::Parse::Bad) {
                inbox.clear();
                break;
            }
            if (parsed == HttpRequest::Parse::Incomplete)
                break;
            (void)request.intParam(QStringLiteral("MODE"));
        }
    }
    return 0;
}
