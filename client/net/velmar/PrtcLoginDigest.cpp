#include "client/net/velmar/PrtcLoginDigest.h"

#include "client/net/velmar/PrtcText.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstring>

namespace PrtcLoginDigest {

QByteArray input(const QByteArray& loginConstant, const QString& password)
{
    QByteArray bytes(kInputBytes, '\0');
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    std::memcpy(data, loginConstant.constData(), std::min<qsizetype>(loginConstant.size(), kConstantBytes));
    PrtcText::writeField(data + kConstantBytes, password);
    return bytes;
}

QByteArray compute(const QByteArray& loginConstant, const QString& password)
{
    QByteArray in = input(loginConstant, password);
    QByteArray digest = QCryptographicHash::hash(in, QCryptographicHash::Sha256);
    in.fill('\0'); // the input holds the password in clear
    return digest;
}

}
