#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

class QLineEdit;

namespace corvo {

class CImageButton;

// How the recorder sends mail: through an SMTP server (sender, password, server, port) or by itself.
class CConfig_Network_Email_Server : public ConfigPage
{
    Q_OBJECT
public:
    CConfig_Network_Email_Server(ConfigModel &model, QWidget *parent);

    void RefreshFromModel() override;
    void CommitToModel() override;
    void OnMailServer();

    CImageButton *mailServer = nullptr;
    // userName (hidden), userEmail, serverAddr, serverPort, loginID (hidden), loginPwd
    std::array<QLineEdit *, 6> edit{};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<QString *, 6> modelTexts() const;
};

} // namespace corvo
