#pragma once

#include "hdcorvo/app/DeviceConversation.h"

#include <QDialog>

#include <functional>
#include <memory>

class CDeviceLink;
class CDlgStatusPopup;
class QCheckBox;
class QPushButton;

// HDCorvo's only window, titled "HD_CORVO" (the configuration panel finds its host by that title):
// it connects to one recorder, follows its answers and ends through CloseWithCleanup, whatever the road.
class CDlgNetworkConfig : public QDialog, private DeviceConversation::View
{
    Q_OBJECT
public:
    explicit CDlgNetworkConfig(std::unique_ptr<IDeviceNet> net, QWidget *parent = nullptr);
    ~CDlgNetworkConfig() override;

    // Start-up: words are the command line after the program name (address, port, user), the
    // password comes from standard input, the work folder ends with a separator.
    void OnInitDialog(const QStringList &words, const QString &password, const QString &workFolder);
    void CloseWithCleanup();
    void ShowStatus(bool show, const QString &text, int seconds = 0);

    // Every message box goes through here, so tests can answer them.
    std::function<void(const QString &)> messageBox;

    DeviceConversation &conversation() { return *m_conversation; }
    CDlgStatusPopup &statusPopup() { return *m_status; }
    QString workFolder() const { return m_workFolder; }
    bool ended() const { return m_ended; }

public slots:
    void reject() override;

private:
    void showStatus(const QString &text) override { ShowStatus(true, text); }
    void hideStatus() override { ShowStatus(false, {}); }
    void showMessage(const QString &text) override { messageBox(text); }
    void setFirmwareButtonEnabled(bool enabled) override;
    void disableDialog() override;
    void closeWithCleanup() override { CloseWithCleanup(); }
    void placeStatusPopup();

    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_apply;
    QCheckBox *m_network;
    QPushButton *m_firmware;
    CDlgStatusPopup *m_status;
    std::unique_ptr<CDeviceLink> m_link;
    std::unique_ptr<DeviceConversation> m_conversation;
    QString m_workFolder;
    bool m_waitCursor = false;
    bool m_ended = false;
};
