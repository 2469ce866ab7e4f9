/*
 * Registers a lambda with the client factory that builds a new, separately owned client per call.
 */
#include "client/net/brenik/BrenikRegistration.h"

#include "client/net/ModelType.h"
#include "client/net/QClientFactory.h"
#include "client/net/brenik/QClientSocketBrenik.h"

void RegisterBrenikClient()
{
    QClientFactory::Register(DEVICE_SERIES_BRENIK, [] { return std::make_unique<QClientSocketBrenik>(); });
}
