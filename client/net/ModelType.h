#pragma once

// The model type names a device's protocol family and selects its client class. It is stored in the device list
// and in the low five bits of the device record's model byte.
enum DEVICE_SERIES : int {
    DEVICE_SERIES_BRENIK = 2,
    DEVICE_SERIES_VISION = 3,
    DEVICE_SERIES_PELLAM = 4,
    DEVICE_SERIES_MB40NN = 5,
    DEVICE_SERIES_NVR = 6,
    DEVICE_SERIES_MC60NN = 7,
    DEVICE_SERIES_VELMAR = 8,
};

constexpr int kModelTypeMask = 0x1F;

// True for the model types that have a client family (2 to 8).
constexpr bool IsKnownModelType(int iModelType)
{
    return iModelType >= DEVICE_SERIES_BRENIK && iModelType <= DEVICE_SERIES_VELMAR;
}
