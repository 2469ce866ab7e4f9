#pragma once

#include "hdcorvo/app/ConfigTransfer.h"
#include "hdcorvo/app/DeviceConversation.h"

#include <QDialog>

#include <functional>
#include <memory>

class CDeviceLink;
class CDlgFirmwareUpgrade;
class FirmwareUpgrade;
class CDlgStatusPopup;
class QCheckBox;
class QPushButton;

// HDCorvo's only window, titled "HD_CORVO" (the configuration panel finds its host by that title):
// it connects to one recorder, follows its answers and ends through CloseWithCleanup, whatever the road.
class CDlgNetworkConfig : public QDialog, private DeviceConversation::View, private ConfigTransfer::View
{
    Q_OBJECT
public:
    CDlgNetworkConfig(std::unique_ptr<IDeviceNet> net, std::unique_ptr<IPanelHost> panel, QWidget *parent = nullptr);
    ~CDlgNetworkConfig() override;

    // Start-up: words are the command line after the program name (address, port, user), the
    // password comes from standard input, the work folder ends with a separator.
    void OnInitDialog(const QStringList &words, const QString &password, const QString &workFolder);
    void CloseWithCleanup();
    void ShowStatus(bool show, const QString &text, int seconds = 0);

    // Every message box goes through here (caption, text), so tests can answer them.
    std::function<void(const QString &, const QString &)> messageBox;

    DeviceConversation &conversation() { return *m_conversation; }
    ConfigTransfer &transfer() { return *m_transfer; }
    FirmwareUpgrade &firmware() { return *m_firmwareRoad; }
    CDlgFirmwareUpgrade &firmwareDialog() { return *m_firmwareDialog; }
    // The package the firmware road offers (a file dialog; tests answer it).
    std::function<QString()> choosePackage;
    CDlgStatusPopup &statusPopup() { return *m_status; }
    QString workFolder() const { return m_workFolder; }
    bool ended() const { return m_ended; }

public slots:
    void reject() override;

protected:
    bool event(QEvent *event) override;

private:
    void showStatus(const QString &text) override { ShowStatus(true, text); }
    void hideStatus() override { ShowStatus(false, {}); }
    void showMessage(const QString &text) override { messageBox(QStringLiteral("HDCorvo"), text); }
    void showError(const QString &text) override { messageBox(QStringLiteral("error"), text); }
    bool networkChecked() const override;
    QWidget *panelParent() override { return this; }
    void setPanelEnabled(bool enabled) override;
    void firmwareUpgrade() override;
    void setFirmwareButtonEnabled(bool enabled) override;
    void disableDialog() override;
    void endPanelDialogs() override;
    void closePanelCategory();
    enum class Owner { None, Tool, Panel };
    void closeWithCleanup() override { CloseWithCleanup(); }
    void placeStatusPopup();
    void makeConversation(const QString &workFolder);

    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_apply;
    QCheckBox *m_network;
    QPushButton *m_firmware;
    CDlgStatusPopup *m_status;
    std::unique_ptr<CDeviceLink> m_link;
    std::unique_ptr<DeviceConversation> m_conversation;
    std::unique_ptr<IPanelHost> m_panel;
    std::unique_ptr<ConfigTransfer> m_transfer;
    CDlgFirmwareUpgrade *m_firmwareDialog;
    std::unique_ptr<FirmwareUpgrade> m_firmwareRoad;
    QString m_workFolder;
    bool m_waitCursor = false;
    bool m_ended = false;
};
