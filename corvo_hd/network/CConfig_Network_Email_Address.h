#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <array>

class QLineEdit;

namespace corvo {

class CImageButton;

// Whether and when the recorder sends mail, and to whom (up to six addresses).
class CConfig_Network_Email_Address : public ConfigPage
{
    Q_OBJECT
public:
    CConfig_Network_Email_Address(ConfigModel &model, QWidget *parent);

    void RefreshFromModel() override;
    void CommitToModel() override;
    void OnSendMail();
    void OnSchedule();
    void OnTime(bool from);

    CImageButton *sendMail = nullptr, *schedule = nullptr, *from = nullptr, *to = nullptr;
    std::array<QLineEdit *, 6> address{};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void commitAddresses();
};

} // namespace corvo
