#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

class QLineEdit;

namespace corvo {

class CImageButton;
class IpAddressEdit;

// Which client addresses may connect, the two TCP ports and the remote restart and configuration rights.
class CConfig_Network_Client : public ConfigPage
{
    Q_OBJECT
public:
    CConfig_Network_Client(ConfigModel &model, QWidget *parent);

    void RefreshFromModel() override;
    void CommitToModel() override;
    QString ValidateEdits() const override;
    void OnAccess();
    void OnReboot();
    void OnConfig();

    CImageButton *access = nullptr, *reboot = nullptr, *config = nullptr;
    std::array<IpAddressEdit *, 3> begin{}, end{};
    QLineEdit *tcpPort = nullptr, *webPort = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void enableRanges(bool on);

    // What the page showed when it was last refreshed: SAVE refuses only values edited since.
    int m_shownTcp = 0, m_shownWeb = 0;
    std::array<quint32, 3> m_shownBegin{}, m_shownEnd{};
};

} // namespace corvo
