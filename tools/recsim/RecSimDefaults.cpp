/*
 * Each call reads its value afresh from QSecretDefaults and caches nothing; prtcPassword() is
 * factoryPassword() for model type 8.
 */
#include "tools/recsim/RecSimDefaults.h"

#include "client/net/QSecretDefaults.h"

namespace RecSimDefaults {

namespace {
constexpr int kModelTypePrtc = 8;
}

QString prtcPassword()
{
    return factoryPassword(kModelTypePrtc);
}

QString factoryPassword(int modelType)
{
    return QString::fromUtf8(QSecretDefaults().FactoryPassword(modelType));
}

QByteArray prtcLoginConstant()
{
    return QSecretDefaults().PrtcLoginConstant();
}

}
