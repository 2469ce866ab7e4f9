/*
 * Keeps a copy of the setup image and decodes the user names once, when the image is stored, so
 * later lookups only index an array.
 */
#include "client/net/velmar/VelmarSetupImage.h"

#include "client/net/TextField.h"
#include "client/net/velmar/PrtcText.h"

#include <algorithm>
#include <cstring>

void VelmarSetupImage::store(QByteArrayView payload)
{
    // Cleared before copying so that a shorter payload leaves no bytes of the previous image
    // behind it.
    m_image.fill('\0');
    std::memcpy(m_image.data(), payload.data(), std::min<qsizetype>(payload.size(), kImageBytes));
    const auto* image = reinterpret_cast<const uchar*>(m_image.constData());
    for (int i = 0; i < kUsers; ++i) {
        const QString name = PrtcText::readField(image + kUserNamesAt + PrtcText::kFieldBytes * i, PrtcText::kFieldBytes);
        // Cut to 31 bytes, which leaves room for the terminating zero.
        m_names[std::size_t(i)] = TextField::CutUtf8(name.toUtf8(), kNameBytes - 1);
    }
}

QByteArray VelmarSetupImage::userName(int index) const
{
    return index >= 0 && index < kUsers ? m_names[std::size_t(index)] : QByteArray();
}
