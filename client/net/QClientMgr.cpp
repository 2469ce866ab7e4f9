#include "client/net/QClientMgr.h"

#include "client/net/DeviceTemplate.h"
#include "client/net/ModelType.h"
#include "client/net/PasswordScramble.h"

QClientMgr::QClientMgr(QObject *parent)
    : QObject(parent)
{
}

QClientMgr::~QClientMgr() = default;

bool QClientMgr::IsSupportLogView(int iModelType)
{
    return iModelType >= DEVICE_SERIES_MB40NN && iModelType <= DEVICE_SERIES_VELMAR;
}

bool QClientMgr::IsSupportRemoteSearch(int iModelType)
{
    return IsKnownModelType(iModelType) && iModelType != DEVICE_SERIES_VISION;
}

bool QClientMgr::GetDefaultDeviceInfo(int iModelType, char *pBuffer, int *piLength)
{
    return DeviceTemplate::GetDefaultDeviceInfo(iModelType, pBuffer, piLength);
}

void QClientMgr::ScramblePassword(const char *in, int key, char *out)
{
    PasswordScramble::Scramble(in, key, out);
}

void QClientMgr::UnscramblePassword(const char *in, int key, char *out)
{
    PasswordScramble::Unscramble(in, key, out);
}
