#include "fastrig_common/TransferProfile.h"

TransferProfile TransferProfile::H264()
{
    TransferProfile p;
    p.program = QStringLiteral("Fastrig_H264");
    p.lineSettings = QStringLiteral("115200,n,8,1");
    p.passwordLength = 8;
    return p;
}
