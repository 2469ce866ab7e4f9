/*
 * Lays out the fixed-size hash input and runs SHA-256 over it in one pass. compute() gets its
 * bytes from input() and returns the raw digest, not hex text, which fits the digest part of the
 * login payload.
 */
#include "client/net/velmar/PrtcLoginDigest.h"

#include "client/net/SHA256.h"
#include "client/net/velmar/PrtcText.h"

#include <algorithm>
#include <cstring>

namespace PrtcLoginDigest {

QByteArray input(const QByteArray& loginConstant, const QString& password)
{
    QByteArray bytes(kInputBytes, '\0');
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    // A shorter constant leaves zeros up to byte 8 and a longer one is cut, so the password field
    // starts at offset 8 either way.
    std::memcpy(data, loginConstant.constData(), std::min<qsizetype>(loginConstant.size(), kConstantBytes));
    PrtcText::writeField(data + kConstantBytes, password);
    return bytes;
}

QByteArray compute(const QByteArray& loginConstant, const QString& password)
{
    QByteArray in = input(loginConstant, password);
    QByteArray digest(32, '\0');
    SHA256 sha;
    SHA256_CTX context;
    sha.Init(&context);
    sha.Update(&context, reinterpret_cast<const unsigned char*>(in.constData()), unsigned(in.size()));
    sha.Final(&context, reinterpret_cast<unsigned char*>(digest.data()));
    // Both hold the password in clear.
    in.fill('\0');
    std::memset(&context, 0, sizeof context);
    return digest;
}

}
