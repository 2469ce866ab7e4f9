#include "hdcorvo/app/ConfigTransfer.h"

#include "corvo_hd/panel/IniFile.h"
#include "hdcorvo/app/ConfigDownload.h"
#include "hdcorvo/app/DeviceConversation.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace {
enum HostCode { SystemLog = 4, Restart = 5, FirmwareUpgrade = 9 };
qint32 i32(const QByteArray &b, int at) { return b.size() >= at + 4 ? qFromLittleEndian<qint32>(b.constData() + at) : -1; }
} // namespace

ConfigTransfer::ConfigTransfer(IDeviceNet &net, DeviceConversation &conversation, IPanelHost &panel, View &view,
                               const QString &workFolder, QObject *parent)
    : QObject(parent)
    , m_net(net)
    , m_conversation(conversation)
    , m_panel(panel)
    , m_view(view)
    , m_workFolder(workFolder)
    , m_ntpServer(QStringLiteral("pool.ntp.org"))
{
    m_logTimer.setSingleShot(true);
    m_logTimer.setInterval(1000);
    connect(&m_logTimer, &QTimer::timeout, this, &ConfigTransfer::openLogViewer);
    connect(&conversation, &DeviceConversation::transferResult, this, &ConfigTransfer::onTransfer);
    connect(&conversation, &DeviceConversation::logFileReceived, this, &ConfigTransfer::onLogFile);
    connect(&conversation, &DeviceConversation::ntpSynced, this, [this] {
        m_downloadedNtp = 1;
        OnOkButton();
    });
}

void ConfigTransfer::missing(const char *exportName)
{
    m_view.showError(tr("Can not found function. '%1'").arg(QString::fromLatin1(exportName)));
}

void ConfigTransfer::StartPanel()
{
    if (!m_panel.CreateConfigDlg(m_view.panelParent(), QPoint(10, 10), m_workFolder)) {
        missing("CreateConfigDlg");
        return;
    }
    m_view.setPanelEnabled(false);
    // The host's offline settings in the work folder, else those beside the program. Only a regular file
    // there counts: anything else at the name (a FIFO would hold the start for ever, a link may name any
    // file) is passed over as if absent, and said once the panel is up.
    const QString own = m_workFolder + QStringLiteral("Default.ini");
    const platform::RegularFile::Status found = IniFile().load(own);
    QString defaults = own;
    platform::RegularFile::Links links = platform::RegularFile::Links::Refused;
    if (found != platform::RegularFile::Status::Ok && !m_programFolder.isEmpty()) {
        // An install may link the file it ships.
        defaults = m_programFolder + QStringLiteral("Default.ini");
        links = platform::RegularFile::Links::Followed;
    }
    LoadConfigFile(defaults, links);
    if (!m_panel.ShowConfigDlg(5))
        missing("ShowConfigDlg");
    if (found != platform::RegularFile::Status::Ok && found != platform::RegularFile::Status::Missing)
        m_view.showMessage(tr("Can not read '%1': %2.")
                               .arg(QDir::toNativeSeparators(own), platform::RegularFile::describe(found)));
}

bool ConfigTransfer::LoadConfigFile(const QString &path, platform::RegularFile::Links links)
{
    IniFile ini;
    const platform::RegularFile::Status read = ini.load(path, links);
    const int model = ConfigDownload::ModelOf(ini) + 100;
    QByteArray storage = m_conversation.storageBlock();
    if (path.endsWith(QLatin1String("Default.ini"), Qt::CaseSensitive)) {
        storage[21] = 0;
        if (!m_panel.LoadConfig(path, m_conversation.dvrInfoBlock(), storage, ConfigDownload::BuiltInLists(), model))
            missing("LoadConfig");
        return true;
    }
    // A downloaded file that cannot be read back as it was written is no configuration to show or send.
    if (read != platform::RegularFile::Status::Ok)
        return false;
    const int ntp = ConfigDownload::Preprocess(ini, storage.at(21), m_net.GetDate(m_conversation.connectionHandle()),
                                               m_net.GetTime(m_conversation.connectionHandle()));
    m_downloadedNtp = ntp;
    if (!ini.save(path))
        return false;
    const std::optional<int> loaded =
        m_panel.LoadConfig(path, m_conversation.dvrInfoBlock(), storage, m_conversation.recorderLists(), model);
    if (!loaded) {
        missing("LoadConfig");
        return true;
    }
    // A panel that did not take the file still shows the offline defaults: nothing of it may be uploaded.
    if (*loaded == 0)
        return false;
    m_downloaded = true;
    m_view.setPanelEnabled(true);
    return true;
}

void ConfigTransfer::onTransfer(const NetEvent &event)
{
    const int kind = i32(event.data, 0);
    const int result = i32(event.data, 8);
    if (kind == 0) {
        onDownload(result, i32(event.data, 4), event.arg3);
    } else if (kind == 1) {
        if (result == 0)
            ApplyConfig();
        else if (result == -1)
            m_view.showMessage(tr("config setting fail - step 1"));
        else if (result == -2)
            m_view.showMessage(tr("config upload Duplicate fail"));
    } else if (kind == 2) {
        if (result != 0) {
            m_view.showMessage(tr("config setting fail - step 2"));
            return;
        }
        m_view.showStatus(tr("Config Setting : Success!!"));
        if (m_closeAfterApply)
            m_conversation.endLink();
    }
}

void ConfigTransfer::downloadFailed()
{
    m_view.hideStatus();
    m_view.showMessage(tr("config download fail..\nRetry Config Program"));
    m_conversation.endLink();
}

void ConfigTransfer::onDownload(int result, int length, int audioChannels)
{
    const int h = m_conversation.connectionHandle();
    const std::span<char> buffer = m_conversation.transferBuffer();
    // A length the buffer cannot hold is as much a failed download as a refusal.
    if (result != 0 || length < 0 || length > ConfigDownload::TransferLimit || size_t(length) > buffer.size())
        return downloadFailed();
    m_view.showStatus(tr("DownLoad Config Data : Please Wait..."));
    const QString path = m_workFolder + QStringLiteral("Download.ini");
    IniFile ini;
    ini.setText(QByteArray(buffer.data(), length));
    ConfigDownload::AddDeviceFacts(ini, m_net, h, audioChannels, m_workFolder);
    if (!ConfigDownload::WriteRaw(path, ini.text()))
        return downloadFailed();
    m_view.showStatus(tr("DownLoad Config Data : Success!!"));
    if (!LoadConfigFile(path))
        return downloadFailed();
    m_view.hideStatus();
}

void ConfigTransfer::OnOkButton()
{
    m_closeAfterApply = true;
    UploadConfig();
}

void ConfigTransfer::OnApplyButton()
{
    m_closeAfterApply = false;
    UploadConfig();
}

void ConfigTransfer::UploadConfig()
{
    // Before the recorder's configuration is in the panel, the working copy holds the offline defaults.
    if (!m_downloaded) {
        m_view.showMessage(tr("Upload File Error!"));
        return;
    }
    const QString path = m_workFolder + QStringLiteral("Upload.ini");
    QFile::remove(path);
    const std::optional<int> saved = m_panel.SaveConfig(path);
    if (!saved)
        missing("SaveConfig");
    // Nothing half-known goes to the recorder: no file, an empty answer, one the buffer cannot hold, or
    // whatever took the file's place at its name (a link to another file, a FIFO).
    using platform::RegularFile;
    QByteArray text;
    if (!saved || *saved == 0
        || RegularFile::read(path, ConfigDownload::TransferLimit, text) != RegularFile::Status::Ok) {
        m_view.showMessage(tr("Upload File Error!"));
        return;
    }
    IniFile ini;
    ini.setText(text);
    const int newFlag = ini.readInt("NTP", "syncFlag", -1);
    const int h = m_conversation.connectionHandle();
    // A request the library refused gets no answer: say so instead of waiting for one.
    if (m_downloadedNtp == 0 && newFlag == 1) {
        if (m_net.SendNTPSync(h, m_ntpServer) < 0)
            return m_view.showMessage(tr("config setting fail - step 1"));
        m_view.showStatus(tr("NTP Sync : Please Wait..."));
    } else {
        if (m_net.SendConfigData(h, text) < 0)
            return m_view.showMessage(tr("config setting fail - step 1"));
        m_view.showStatus(tr("Config Upload : Please Wait..."));
    }
}

void ConfigTransfer::ApplyConfig()
{
    m_view.showStatus(tr("Config Apply : Please Wait..."));
    if (m_net.SendAction(m_conversation.connectionHandle(), m_view.networkChecked() ? 1 : 0) < 0) {
        m_view.hideStatus();
        m_view.showMessage(tr("config setting fail - step 2"));
    }
}

QString ConfigTransfer::logPath(int index) const
{
    return m_workFolder + QStringLiteral("lumolog%1.log").arg(index);
}

void ConfigTransfer::OnConfigHostRequest(int code)
{
    switch (code) {
    case SystemLog:
        // One chain at a time: a second request would delete the files the first is still fetching.
        if (m_logChain)
            return;
        m_logChain = true;
        for (int i = 0; i < 5; ++i)
            QFile::remove(logPath(i));
        // Refused: no file will come, and the next request must be free to start.
        if (m_net.RequestLogData(m_conversation.connectionHandle(), 0, logPath(0)) < 0) {
            m_logChain = false;
            m_view.showMessage(tr("System Log Request Fail!"));
        }
        break;
    case Restart:
        m_conversation.setRestartRequested(true);
        // A refused restart must not turn a later, unrelated disconnect into "System Reboot".
        if (m_net.SendAction(m_conversation.connectionHandle(), 2) < 0) {
            m_conversation.setRestartRequested(false);
            m_view.showMessage(tr("System Reboot Request Fail!"));
        }
        break;
    case FirmwareUpgrade:
        m_view.firmwareUpgrade();
        break;
    default:
        break;
    }
}

void ConfigTransfer::onLogFile(const NetEvent &event)
{
    const int index = i32(event.data, 0);
    const int status = i32(event.data, 4);
    // A refused request for the next file ends the chain as a recorder without it would: with the files
    // that arrived.
    if (status != -1 && index >= 0 && index < 4 && m_net.RequestLogData(event.handle, index + 1, logPath(index + 1)) >= 0)
        return;
    m_logTimer.start();
}

void ConfigTransfer::openLogViewer()
{
    m_logChain = false;
    if (!m_panel.LoadSystemLog(1))
        missing("LoadSystemLog");
}
