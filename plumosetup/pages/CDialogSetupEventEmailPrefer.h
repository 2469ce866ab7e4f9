#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

class CDialogSetupEventEmailPreferTr;
class CDialogSetupEventEmailPreferUser;

// E-mail preferences: transfer cycle, SMTP server, port and SSL, and the way to the transfer
// options and authentication sub-pages. Every row stores what the user chooses.
class CDialogSetupEventEmailPrefer : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    static constexpr int kFirstText = 137;
    static constexpr int kCycle = 12433;
    static constexpr int kServer = 13208;
    static constexpr int kPort = 13206;
    static constexpr int kSsl = 13205;
    static constexpr int kOptionsId = 1004;
    static constexpr int kUserId = 1007;

    CDialogSetupEventEmailPrefer() : CDialogSetupBase(kFirstText) {}
    CDialogSetupBase* SubPage(int rowId) const;

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    void OnTextChanged(CControlSetupItem* item) override;

private:
    CDialogSetupEventEmailPreferTr* m_options = nullptr;
    CDialogSetupEventEmailPreferUser* m_user = nullptr;
};
