/*
 * Hands the client factory a maker that builds a new QClientSocketPellam on each call.
 */
#include "client/net/pellam/PellamRegistration.h"

#include "client/net/ModelType.h"
#include "client/net/QClientFactory.h"
#include "client/net/pellam/QClientSocketPellam.h"

void RegisterPellamClient()
{
    QClientFactory::Register(DEVICE_SERIES_PELLAM, [] { return std::make_unique<QClientSocketPellam>(); });
}
