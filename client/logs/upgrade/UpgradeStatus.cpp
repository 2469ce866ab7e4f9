/*
 * Turns status codes into the words shown in the table. Text looks up the translation at every
 * call, so it follows the translators installed at that moment, and Dotted adds the progress dots
 * to its result.
 */
#include "client/logs/upgrade/UpgradeStatus.h"

#include <QCoreApplication>

namespace UpgradeStatus {

QString Text(int code)
{
    // The strings stay literals inside the translate calls because lupdate collects them from
    // there.
    switch (code) {
    case VersionCheck: return QCoreApplication::translate("DialogUpgrade", "Version Check");
    case VersionRead: return QCoreApplication::translate("DialogUpgrade", "Version Check Success");
    case UpgradeConnected: return QCoreApplication::translate("DialogUpgrade", "Connected");
    case Transferring: return QCoreApplication::translate("DialogUpgrade", "Transferring files");
    case WritingMemory: return QCoreApplication::translate("DialogUpgrade", "Writing to memory");
    case Success: return QCoreApplication::translate("DialogUpgrade", "Upgrade success");
    case Restarted: return QCoreApplication::translate("DialogUpgrade", "Restarted");
    case WriteError: return QCoreApplication::translate("DialogUpgrade", "Write Error");
    case NotReady: return QCoreApplication::translate("DialogUpgrade", "No Ready Error");
    case SizeError: return QCoreApplication::translate("DialogUpgrade", "Different Size Error");
    case CrcError: return QCoreApplication::translate("DialogUpgrade", "CRC Check Error");
    case AlreadyUpgraded: return QCoreApplication::translate("DialogUpgrade", "Already upgrade Error");
    case ChannelsDiffer: return QCoreApplication::translate("DialogUpgrade", "Different channels Error");
    case FileDiffers: return QCoreApplication::translate("DialogUpgrade", "Different file Error");
    case CannotConnect: return QCoreApplication::translate("DialogUpgrade", "Can not connect");
    case FileTooLarge: return QCoreApplication::translate("DialogUpgrade", "File too large Error");
    // Idle, UpgradeConnecting, Ended and unknown numbers give an empty string.
    default: return {};
    }
}

// Dotted(Transferring, 3) gives "Transferring files..." when no translation is installed; 0 dots
// give the plain text.
QString Dotted(int code, int dots)
{
    return Text(code) + QString(dots, QLatin1Char('.'));
}

} // namespace UpgradeStatus
