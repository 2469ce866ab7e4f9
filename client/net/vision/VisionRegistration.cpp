/*
 * Registers a factory function under DEVICE_SERIES_VISION that builds a new QClientSocketVision on
 * each call.
 */
#include "client/net/vision/VisionRegistration.h"

#include "client/net/ModelType.h"
#include "client/net/QClientFactory.h"
#include "client/net/vision/QClientSocketVision.h"

void RegisterVisionClient()
{
    QClientFactory::Register(DEVICE_SERIES_VISION, [] { return std::make_unique<QClientSocketVision>(); });
}
