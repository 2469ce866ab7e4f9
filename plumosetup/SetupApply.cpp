/*
 * Sends the edited setup image when a change was seen and the user agrees, and otherwise asks the
 * client for the recorder's setup again.
 */
#include "plumosetup/SetupApply.h"

#include "plumosetup/CClientMgr.h"
#include "plumosetup/CSetupParser.h"

namespace SetupApply {

QString questionText(int language)
{
    switch (language) {
    case 0:
        return QStringLiteral("Settings have been changed. \nDo you want to apply?");
    case 1:
        return QString::fromUtf8("設定が変更になりました。\n適用しますか。");
    case 2:
        return QString::fromUtf8("설정이 변경되었습니다. \n적용하시겠습니까?");
    default:
        return QString();
    }
}

Outcome apply(bool changeSeen, int language, const std::function<bool(const QString&)>& askYes,
              CSetupParser& parser, CClientMgr& client)
{
    if (changeSeen && askYes(questionText(language))) {
        // Sent means only that the image was handed to the client; the recorder's verdict arrives
        // later as CE_SETUP_RESULT.
        client.SendSetupInfo(parser.TakeImageForSend());
        return Outcome::Sent;
    }
    client.RequestSetupInfo();
    return Outcome::Reloaded;
}

}
