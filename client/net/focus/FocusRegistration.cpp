/*
 * Registers one creator for three device models, each call making a new QClientSocketFocus; it
 * must run before the factory is asked for one.
 */
#include "client/net/focus/FocusRegistration.h"

#include "client/net/ModelType.h"
#include "client/net/QClientFactory.h"
#include "client/net/focus/QClientSocketFocus.h"

void RegisterFocusClient()
{
    for (const int model : {DEVICE_SERIES_MB40NN, DEVICE_SERIES_NVR, DEVICE_SERIES_MC60NN})
        QClientFactory::Register(model, [] { return std::make_unique<QClientSocketFocus>(); });
}
