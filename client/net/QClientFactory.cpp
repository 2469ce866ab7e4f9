/*
 * Keeps one process-wide map from model type to creator function, with a mutex held around each
 * access to it.
 */
#include "client/net/QClientFactory.h"

#include "client/net/QClientSocket.h"

#include <QMutex>
#include <map>

namespace {
struct Registry
{
    QMutex mutex;
    std::map<int, QClientFactory::Creator> creators;
};

Registry &registry()
{
    // Built on the first call, so a registration made during static initialisation already finds
    // the map constructed.
    static Registry r;
    return r;
}
} // namespace

void QClientFactory::Register(int iModelType, Creator creator)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    if (creator)
        r.creators[iModelType] = std::move(creator);
    else
        r.creators.erase(iModelType);
}

void QClientFactory::Unregister(int iModelType)
{
    Register(iModelType, nullptr);
}

bool QClientFactory::IsRegistered(int iModelType)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.creators.count(iModelType) != 0;
}

std::unique_ptr<QClientSocket> QClientFactory::Create(int iModelType)
{
    // The creator is copied under the lock but runs after its release, so a creator that itself
    // uses the factory does not deadlock on the non-recursive mutex.
    Creator creator;
    {
        Registry &r = registry();
        QMutexLocker lock(&r.mutex);
        const auto it = r.creators.find(iModelType);
        if (it == r.creators.end())
            return nullptr;
        creator = it->second;
    }
    return creator();
}
