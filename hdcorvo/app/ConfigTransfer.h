#pragma once

#include "hdcorvo/app/IPanelHost.h"
#include "hdcorvo/net/IDeviceNet.h"
#include "platform/RegularFile.h"

#include <QObject>
#include <QTimer>

class DeviceConversation;

// The panel side of the tool: hosting the panel, the configuration download into it, upload and
// apply (with an NTP synchronisation first when the edit switched it on), and the panel's requests
// for the system log and a restart.
class ConfigTransfer : public QObject
{
    Q_OBJECT
public:
    class View
    {
    public:
        virtual ~View() = default;
        virtual void showStatus(const QString &text) = 0;
        virtual void hideStatus() = 0;
        virtual void showMessage(const QString &text) = 0;
        // A message with the caption "error".
        virtual void showError(const QString &text) = 0;
        virtual bool networkChecked() const = 0;
        virtual QWidget *panelParent() = 0;
        // The panel's categories are closed to the operator until the recorder's configuration is in it:
        // what they would save before that are the offline defaults.
        virtual void setPanelEnabled(bool enabled) = 0;
        virtual void firmwareUpgrade() = 0;
    };

    ConfigTransfer(IDeviceNet &net, DeviceConversation &conversation, IPanelHost &panel, View &view,
                   const QString &workFolder, QObject *parent = nullptr);

    // The NTP server the recorder is asked to synchronise with (a setting of the tool).
    void setNtpServer(const QString &host) { m_ntpServer = host; }
    // Where Default.ini is looked for when the work folder has none.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }

    void StartPanel();
    // False when a downloaded file could not be prepared or the panel refused it. Links are followed only for
    // the defaults a program ships beside itself; in the work folder they are refused.
    bool LoadConfigFile(const QString &path,
                        platform::RegularFile::Links links = platform::RegularFile::Links::Refused);
    void OnOkButton();
    void OnApplyButton();
    // A request the panel posted to the tool's window.
    void OnConfigHostRequest(int code);

    int downloadedNtpFlag() const { return m_downloadedNtp; }
    bool closeAfterApply() const { return m_closeAfterApply; }
    // The one-second pause between the last log file and the viewer; exposed for tests.
    QTimer &logTimer() { return m_logTimer; }

private:
    void onTransfer(const NetEvent &event);
    void onDownload(int result, int length, int audioChannels);
    void downloadFailed();
    void UploadConfig();
    void ApplyConfig();
    void onLogFile(const NetEvent &event);
    void openLogViewer();
    void missing(const char *exportName);
    QString logPath(int index) const;

    IDeviceNet &m_net;
    DeviceConversation &m_conversation;
    IPanelHost &m_panel;
    View &m_view;
    QString m_workFolder;
    QString m_programFolder;
    QString m_ntpServer;
    int m_downloadedNtp = 0;
    bool m_closeAfterApply = false;
    bool m_downloaded = false;
    bool m_logChain = false;
    QTimer m_logTimer;
};
