/*
 * Builds the two parameter sets that steer TransferEngine. Each starts from the defaults in the
 * header, so changing a default there also changes a profile that does not set it.
 */
#include "fastrig_common/TransferProfile.h"

TransferProfile TransferProfile::H264()
{
    TransferProfile p;
    p.program = QStringLiteral("Fastrig_H264");
    p.lineSettings = QStringLiteral("115200,n,8,1");
    p.passwordLength = 8;
    return p;
}

TransferProfile TransferProfile::M4()
{
    TransferProfile p;
    p.program = QStringLiteral("Fastrig_M4");
    p.lineSettings = QStringLiteral("9600,n,8,1");
    p.passwordLength = 6;
    // Built by count, because a literal holding just a zero character would be read as an empty
    // string.
    p.serialTrailer = QByteArray(1, '\0');
    p.writeReadyStatus = 2;
    p.writeReadyStatusText = QStringLiteral("Version Error");
    // With this set, handleRead() skips its test for status 3.
    p.readReadyChecksumOnly = true;
    p.refusalStatusDecimal = false;
    p.languageNames = {{'E', QStringLiteral("English")}, {'K', QStringLiteral("Korean")},
                       {'J', QStringLiteral("Japanese")}, {'S', QStringLiteral("Spain")},
                       {'G', QStringLiteral("German")},  {'F', QStringLiteral("French")},
                       {'P', QStringLiteral("Polish")},  {'R', QStringLiteral("Russian")},
                       {'I', QStringLiteral("Italian")}, {'L', QStringLiteral("Slovak")}};
    return p;
}
