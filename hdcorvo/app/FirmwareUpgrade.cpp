#include "hdcorvo/app/FirmwareUpgrade.h"

#include "hdcorvo/app/CDlgFirmwareUpgrade.h"
#include "hdcorvo/app/DeviceConversation.h"
#include "hdcorvo/app/FirmwarePackage.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QtEndian>

namespace {
constexpr int AskRepack = 15;
constexpr int SendPackage = 17;
} // namespace

FirmwareUpgrade::FirmwareUpgrade(IDeviceNet &net, DeviceConversation &conversation, CDlgFirmwareUpgrade &progress,
                                 const QString &workFolder, QObject *parent)
    : QObject(parent), m_net(net), m_conversation(conversation), m_progress(progress), m_workFolder(workFolder)
{
    connect(&conversation, &DeviceConversation::firmwareEvent, this, &FirmwareUpgrade::onEvent);
    m_progress.onCancel = [this] {
        // The window waits for the recorder's confirmation; a stop that could not be sent gets none, so
        // the upgrade ends here.
        if (m_net.SendUpgradeStop(m_conversation.connectionHandle()) < 0) {
            message(tr("Firmware Upgrade Cancel"));
            m_progress.SetProgress(-1, 0);
        }
    };
}

void FirmwareUpgrade::fileError()
{
    hideStatus();
    message(tr("Upgrade File Error!"));
}

void FirmwareUpgrade::OnFirmwareUpgradeButton()
{
    const QString chosen = choosePackage();
    if (chosen.isEmpty())
        return;
    showStatus(tr("Firmware Upgrade preparation : Please Wait..."));
    // The user's choice is taken through a link, but only a regular file at its end: a FIFO (the chooser
    // starts in the work folder, open to others) would hold the tool for ever, a device might never end.
    using platform::RegularFile;
    QFile file;
    if (RegularFile::open(chosen, file, RegularFile::Links::Followed) != RegularFile::Status::Ok
        || file.size() > FirmwarePackage::MaxPackageBytes) {
        fileError();
        return;
    }
    m_image.clear();
    const int h = m_conversation.connectionHandle();
    // Below 0 the library could not ask (no login, link down): nothing is sent after it either.
    const int repack = m_net.SendUpgradeData(h, {}, 1, AskRepack);
    if (repack < 0) {
        fileError();
        return;
    }
    if (repack != 1) {
        m_image = file.readAll();
    } else {
        file.close();
        if (!FirmwarePackage::PrepareUpgradeFolders(m_workFolder, chosen, m_extractor)) {
            fileError();
            return;
        }
        const QString repackedPath = FirmwarePackage::RepackUpgradePackage(m_workFolder);
        QFile repacked;
        if (repackedPath.isEmpty() || RegularFile::open(repackedPath, repacked) != RegularFile::Status::Ok
            || repacked.size() > FirmwarePackage::MaxPackageBytes) {
            fileError();
            return;
        }
        m_image = repacked.readAll();
    }
    // Progress is shown only for a package that went out: a refused send has no events to end it.
    if (m_net.SendUpgradeData(h, m_image, int(m_image.size()), SendPackage) < 0) {
        fileError();
        return;
    }
    hideStatus();
    m_progress.SetProgress(0, 0);
}

void FirmwareUpgrade::onEvent(const NetEvent &event)
{
    if (event.data.size() < 9)
        return;
    const qint32 result = qFromLittleEndian<qint32>(event.data.constData());
    const qint32 done = qFromLittleEndian<qint32>(event.data.constData() + 4);
    switch (quint8(event.data[8])) {
    case 0:
        if (result == 0)
            message(tr("Upgrade Success"));
        else if (result == -1)
            message(tr("Upgrade Fail"));
        else if (result == -2)
            message(tr("Upgrade Duplicate Fail"));
        m_progress.SetProgress(-1, 0);
        break;
    case 1:
        m_progress.SetProgress(qMax(0, done), m_image.size());
        break;
    case 2:
        message(tr("Firmware Upgrade Cancel"));
        m_progress.SetProgress(-1, 0);
        break;
    default:
        break;
    }
}
