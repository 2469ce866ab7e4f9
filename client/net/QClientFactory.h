#pragma once

#include <functional>
#include <memory>

class QClientSocket;

// The client classes by model type. Each protocol family registers a creator for its model types when it is
// built into the program, e.g. once at start-up:
//
//     QClientFactory::Register(DEVICE_SERIES_VELMAR, [] { return std::make_unique<QClientSocketVelmar>(); });
//
// (Call it from a function of the family's library, such as RegisterVelmarClient(), that main() and the tests
// call: a static initialiser in a static library may never be linked in.) A model type without a creator has no
// client: QClientMgr::CreateDeviceHandle then returns null.
class QClientFactory
{
public:
    using Creator = std::function<std::unique_ptr<QClientSocket>()>;

    // Replaces any earlier creator of the model type. Thread-safe.
    static void Register(int iModelType, Creator creator);
    static void Unregister(int iModelType);
    static bool IsRegistered(int iModelType);
    // A new client without a parent, or null for a model type without a creator.
    static std::unique_ptr<QClientSocket> Create(int iModelType);
};
