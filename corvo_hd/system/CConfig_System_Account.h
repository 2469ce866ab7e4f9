#pragma once

#include "corvo_hd/panel/ConfigPage.h"
#include "corvo_hd/system/AccountRules.h"

#include <array>

namespace corvo {

class CImageButton;

// The recorder's and the network clients' accounts: two administrator and six user slots each, changed
// only through the account dialogs.
class CConfig_System_Account : public ConfigPage
{
    Q_OBJECT
public:
    static constexpr int Rows = 8;

    CConfig_System_Account(ConfigModel &model, QWidget *parent);

    void SetAccountMode(AccountRules::Mode mode);
    AccountRules::Mode mode() const { return m_mode; }

    void OnId(int row);   // 1..8
    void OnPerm(int row);
    void OnDel(int row);

    std::array<CImageButton *, Rows> id{}, perm{}, del{};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showIds();
    QString rowCaption(const char *format, int row) const;
    bool confirmAdmin();

    AccountRules::Mode m_mode = AccountRules::Client;
};

} // namespace corvo
