/*
 * Words a size in gigabytes and a model code as display text; a size of 1536, for example, gives
 * "1.5 TB".
 */
#include "plumosetup/pages/InfoText.h"

namespace InfoText {

QString size(quint32 gigabytes)
{
    if (gigabytes <= 1024)
        return QStringLiteral("%1 GB").arg(gigabytes);
    return QStringLiteral("%1 TB").arg(double(gigabytes) / 1024.0, 0, 'f', 1);
}

QString model(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("4CH DVR");
    case 2:
        return QStringLiteral("8CH DVR");
    case 3:
        return QStringLiteral("16CH DVR");
    default:
        return QString();
    }
}

}
