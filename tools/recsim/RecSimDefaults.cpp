#include "tools/recsim/RecSimDefaults.h"

#include "client/net/QSecretDefaults.h"

namespace RecSimDefaults {

namespace {
constexpr int kModelTypePrtc = 8;
}

QString prtcPassword()
{
    return QString::fromUtf8(QSecretDefaults().FactoryPassword(kModelTypePrtc));
}

QByteArray prtcLoginConstant()
{
    return QSecretDefaults().PrtcLoginConstant();
}

}
