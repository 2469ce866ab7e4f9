#pragma once

#include "hdcorvo/app/CZipExtractor.h"
#include "hdcorvo/net/IDeviceNet.h"

#include <QObject>

#include <functional>

class CDlgFirmwareUpgrade;
class DeviceConversation;

// The firmware road: choose a package, ask the recorder whether it wants it repacked, send it, and
// follow the recorder's progress and result.
class FirmwareUpgrade : public QObject
{
    Q_OBJECT
public:
    FirmwareUpgrade(IDeviceNet &net, DeviceConversation &conversation, CDlgFirmwareUpgrade &progress,
                    const QString &workFolder, QObject *parent = nullptr);

    // Seams: the package the user picks (empty: cancelled), status and messages of the main window.
    std::function<QString()> choosePackage;
    std::function<void(const QString &)> showStatus;
    std::function<void()> hideStatus;
    std::function<void(const QString &)> message;

    void OnFirmwareUpgradeButton();
    qint64 imageSize() const { return m_image.size(); }
    // The unpacker of repacked packages; tests lower its total limit to keep their archives small.
    CZipExtractor &extractor() { return m_extractor; }

private:
    void onEvent(const NetEvent &event);
    void fileError();

    IDeviceNet &m_net;
    DeviceConversation &m_conversation;
    CDlgFirmwareUpgrade &m_progress;
    QString m_workFolder;
    CZipExtractor m_extractor;
    QByteArray m_image;
};
