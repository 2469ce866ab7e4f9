// Arbitrary recorder bytes, in arbitrary chunks, through the setup client's receive and dispatch.
#include "plumosetup/SetupClientCore.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first input byte picks a chunk of 1 to 200 bytes: 0 gives 1, 199 gives 200 and 200 wraps
    // to 1. The added 1 keeps the step above zero, so the loop below always advances.
    const qsizetype chunk = 1 + data[0] % 200;
    const bool loggedIn = data[1] & 1;
    qint64 now = 0;
    SetupClientCore core([](const QByteArray&) { return true; }, [](const ClientEvent&) {}, [&now] { return now; });
    core.start(QStringLiteral("127.0.0.1"), 9010, QStringLiteral("admin"), QStringLiteral("pw"), "12345678");
    if (loggedIn) {
        QByteArray login(36 + 48, '\0');
        login.replace(0, 4, "PRTC");
        login[4] = 2;
        login[8] = 48;
        login[32 + 8] = 4;
        login[32 + 32] = 0x1F;
        login[32 + 36] = 0x0F;
        login.replace(32 + 48, 4, "ENDP");
        core.receive(login);
    }
    for (size_t pos = 2; pos < size && core.running(); pos += size_t(chunk)) {
        core.receive(QByteArrayView(reinterpret_cast<const char*>(data + pos), std::min<qsizetype>(chunk, qsizetype(size - pos))));
        // The fake clock moves one second per chunk, so a long input also reaches the time limits
        // checked by tick().
        ++now;
        core.tick();
    }
    return 0;
}
