#pragma once

#include "plumosetup/ui/CDialogSetupBase.h"

#include <functional>
#include <optional>

class CDialogSetupSysSetPwUserCh;
class QLabel;

// One of the recorder's 16 accounts: its password and rights. A typed password is stored only once
// the "Enter password" row has confirmed it with a second masked entry; account 0 (the
// administrator) never gets an empty one.
class CDialogSetupSysSetPwUser : public CDialogSetupBase
{
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    static constexpr int kFirstText = 259;
    static constexpr int kNames = 7392;
    static constexpr int kPasswords = 7904;
    static constexpr int kFieldBytes = 32;
    static constexpr int kRights = 8416;
    static constexpr int kAccounts = 16;
    static constexpr int kPasswordRowId = 1004;
    static constexpr int kChannelRowId = 1005;

    // Asks for the password again (masked); returns the text, or nothing when cancelled. Tests script it.
    using ConfirmFn = std::function<std::optional<QString>(QWidget* parent)>;
    static void SetConfirm(ConfirmFn confirm);
    // Asks a Yes/No question; true for Yes. Tests script it.
    using AskFn = std::function<bool(QWidget* parent, const QString& text)>;
    static void SetAsk(AskFn ask);

    CDialogSetupSysSetPwUser() : CDialogSetupBase(kFirstText) {}
    void ShowUser(int account);
    int Account() const { return m_account; }
    CDialogSetupSysSetPwUserCh* ChannelPage() const { return m_channels; }
    // What the page tells about the password: that a typed one waits for "Enter password", or what its
    // confirmation decided.
    QString LastPasswordNote() const { return m_note; }
    // A password was typed and neither stored nor dropped yet.
    bool HasTypedPassword() const { return m_edited; }
    // The account page is being left (back to the password page, or another account chosen): a typed password
    // not yet confirmed is either confirmed now, if the operator says so, or dropped, and the page says which.
    // With keepUnconfirmed, a password the operator chose to store but did not confirm (a mismatch, a cancelled
    // entry) stays typed with the page's note on why, and false is returned: the caller must not go on as if
    // it were settled.
    bool LeaveAccount(bool keepUnconfirmed = false);

    void RefreshTexts() override;
    void CreateItems() override;
    bool ShowItem(int rowId) override;
    void LoadValues() override;
    void OnItemCommand(int rowId) override;
    void ResizeSubPages(int type, int width, int height) override;
    void OnValueChanged(CControlSetupItem* item, int index) override;
    void OnTextChanged(CControlSetupItem* item) override;

private:
    void confirmPassword();
    void showNote(const QString& note);

    CDialogSetupSysSetPwUserCh* m_channels = nullptr;
    int m_account = 0;
    QString m_pending;
    bool m_edited = false;
    QString m_note;
    QLabel* m_noteLabel = nullptr;
};
