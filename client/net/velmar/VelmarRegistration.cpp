/*
 * Registers a function that builds a new QClientSocketVelmar, owned by its caller, for the Velmar
 * device series.
 */
#include "client/net/velmar/VelmarRegistration.h"

#include "client/net/ModelType.h"
#include "client/net/QClientFactory.h"
#include "client/net/velmar/QClientSocketVelmar.h"

void RegisterVelmarClient()
{
    QClientFactory::Register(DEVICE_SERIES_VELMAR, [] { return std::make_unique<QClientSocketVelmar>(); });
}
